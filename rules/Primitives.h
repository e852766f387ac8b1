// The game's arithmetic on plain numbers: who has won, when play is over,
// which counts are harvested, how far a box's seeds reach. Constexpr and inline, so that the rules engine,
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

// With `seeds` on the board and play going on, the fewest a side can have
// captured: the other side holds the rest, and at most half of all.
constexpr int FewestCapturesInPlay(int seeds) { return kTotalSeeds - kHalfTheSeeds - seeds; }

// A sowing that ends in the opponent's row harvests the box it ended in
// while that box holds two or three seeds, then each box before it in that
// row that does too.
constexpr bool Harvests(int count) { return count == 2 || count == 3; }

// The boxes that n lifted seeds are sown into: one a seed, and one more for
// every 11 beyond the first 11, since the box they were lifted from is passed
// over on every lap.
constexpr int SowingSteps(int n) { return n + (n - 1) / 11; }

}  // namespace ituma
