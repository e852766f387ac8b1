// The computer opponent's choice of a box: a random box, the greedy box, or
// a negamax search with alpha-beta, iterative deepening, move ordering and a
// transposition table, scored by the difference of captures.
#pragma once

#include <cstdint>
#include <memory>
#include <random>

#include "computer/Position.h"

namespace ituma::computer {

inline constexpr int kMinLevel = 1;
inline constexpr int kMaxLevel = 5;

// How long the deepest level may think: a time in seconds, or — where the
// run must give the same game every time — a number of positions.
struct Budget {
  double seconds = 1.0;
  std::int64_t positions = 0;  // > 0: bound by positions instead of time
};

struct Choice {
  int box = 0;    // 1..12
  int score = 0;  // for the mover, at the depth reached
  int depth = 0;  // half-moves searched (0 for levels 1 and 2)
  std::int64_t positions = 0;
};

struct TranspositionTable;

class Player {
 public:
  Player(int level, Budget budget, std::uint32_t seed);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // A box for the side to move of `p`, whose row is not empty.
  Choice Choose(const Position& p);

  int Level() const { return level_; }

 private:
  int level_;
  Budget budget_;
  std::mt19937 rng_;
  std::unique_ptr<TranspositionTable> table_;
};

// The fixed-depth search on its own, for tests and the benchmark.
Choice SearchToDepth(const Position& p, int depth);

}  // namespace ituma::computer
