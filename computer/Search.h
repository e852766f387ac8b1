// The computer opponent's choice of a box: a random box, the greedy box, or
// a negamax search with alpha-beta, iterative deepening, move ordering and a
// transposition table, scored by the difference of captures.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "computer/Endgame.h"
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
  int box = 0;  // 1..12
  // For the mover: the final difference of captures where the end is known
  // (exact from the endgame table, or found by the search), else the
  // difference of captures the search expects at its horizon; the harvest
  // for level 2.
  int score = 0;
  bool exact = false;  // the score is the endgame table's
  int depth = 0;       // half-moves searched (0 for levels 1 and 2)
  std::int64_t positions = 0;
};

struct TranspositionTable;

class Player {
 public:
  // Level 5 plays from the endgame table where a position is in it, and
  // searches towards it; without one it searches alone. The first form uses
  // the installed table (InstalledEndgameTable), looked for at level 5's
  // first move.
  Player(int level, Budget budget, std::uint32_t seed);
  Player(int level, Budget budget, std::uint32_t seed, const EndgameTable* endgame);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // A box for the side to move of `p`, whose row is not empty.
  Choice Choose(const Position& p);
  // Every playable box of `p` with its score, as the level sees it (levels
  // 3 to 5 search after each box; level 1 and 2 give the harvest).
  std::vector<Choice> ChooseAmongAll(const Position& p);

 private:
  int level_;
  Budget budget_;
  std::mt19937 rng_;
  const EndgameTable* Endgame();

  const EndgameTable* endgame_;
  bool findInstalled_;  // no table was given: the installed one is still to be looked for
  std::unique_ptr<TranspositionTable> table_;
};

// The fixed-depth search on its own, for tests and the benchmark; its score
// is the search's own, of which CaptureValue gives the difference of
// captures.
Choice SearchToDepth(const Position& p, int depth, const EndgameTable* endgame = nullptr);
int CaptureValue(int score);

}  // namespace ituma::computer
