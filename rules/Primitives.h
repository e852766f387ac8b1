// The game's arithmetic on plain numbers: who has won, when play is over, how
// far a box's seeds reach. Constexpr and inline, so that the rules engine,
// the computer's fast position and the endgame table all count by these.
#pragma once

#include "rules/GameState.h"

namespace ituma {

inline constexpr int kHalfTheSeeds = kTotalSeeds / 2;

// A side has won once it has captured more than half the seeds.
constexpr bool HasWon(int captures) { return captures > kHalfTheSeeds; }
// Half each is a tie.
constexpr bool IsTie(int southCaptures, int northCaptures) {
  return southCaptures == kHalfTheSeeds && northCaptures == kHalfTheSeeds;
}
// Play is over once a side has won or the game is a tie.
constexpr bool PlayIsOver(int southCaptures, int northCaptures) {
  return HasWon(southCaptures) || HasWon(northCaptures) || IsTie(southCaptures, northCaptures);
}

// The boxes that n lifted seeds are sown into: one a seed, and one more for
// every 11 beyond the first 11, since the box they were lifted from is passed
// over on every lap.
constexpr int SowingSteps(int n) { return n + (n - 1) / 11; }

}  // namespace ituma
