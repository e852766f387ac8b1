// The computer's search: a negamax search with alpha-beta, iterative
// deepening, move ordering and a transposition table, scored by the
// difference of captures; what it answers (a Choice) and how long it may
// think (a Budget).
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "computer/Endgame.h"
#include "computer/Position.h"
#include "computer/TranspositionTable.h"

namespace ituma::computer {

// What a search calls every thousand positions or so. Where the program has
// no thread apart for the search (the browser), it hands the page its turn
// there, so that the page answers while the computer thinks.
class Pacer {
 public:
  virtual void Pace() = 0;

 protected:
  ~Pacer() = default;
};

// How long the deepest level may think: a time in seconds, or — where the
// run must give the same game every time — a number of positions.
struct Budget {
  double seconds = 1.0;
  std::int64_t positions = 0;  // > 0: bound by positions instead of time
  // Set from another thread: the search is given up within a thousand
  // positions or so (its result then means nothing). Null: never.
  const std::atomic<bool>* abandon = nullptr;
  Pacer* pacer = nullptr;  // called as the budget is looked at
};

struct Choice {
  int box = 0;  // 1..12
  // For the mover: the final difference of captures where the end is known
  // (exact from the endgame table, or found by the search), else the
  // difference of captures the search expects at its horizon.
  int score = 0;
  bool exact = false;  // the score is the endgame table's
  int depth = 0;       // half-moves searched
  std::int64_t positions = 0;
};

inline constexpr int kDeepest = 64;

// Deepens one half-move at a time up to `maxDepth`; with a budget
// (`bounded`), the last completed depth's move stands when it runs out.
Choice Deepen(TranspositionTable& table, const EndgameTable* endgame, const Position& p, int maxDepth,
              Budget budget, bool bounded);

// Every playable box of `p`, in the order the search tries them, with the
// search's score after it, deepening up to `maxDepth` within `positions`
// (0: no bound); the last completed depth's scores stand. `abandon` and
// `pacer`, where given, act as Budget's do.
std::vector<Choice> ScoreEveryBox(TranspositionTable& table, const EndgameTable* endgame, const Position& p,
                                  int maxDepth, std::int64_t positions,
                                  const std::atomic<bool>* abandon = nullptr, Pacer* pacer = nullptr);

std::vector<int> PlayableBoxes(const Position& p);
// The position's Zobrist hash.
std::uint64_t Hash(const Position& p);

// The fixed-depth search on its own, for tests and the benchmark; its score
// is the search's own, of which CaptureValue gives the difference of
// captures.
Choice SearchToDepth(const Position& p, int depth, const EndgameTable* endgame = nullptr);
int CaptureValue(int score);

}  // namespace ituma::computer
