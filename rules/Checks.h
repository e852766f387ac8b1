// Consistency checks of the game state, used by assert() in debug builds.
#pragma once

#include "rules/Rules.h"

namespace ituma::checks {

inline bool NoMarks(const GameState& g) {
  for (int b = 1; b <= kBoxes; ++b)
    if (g.HarvestMark[b] != 0) return false;
  return true;
}

inline bool NoPendingHarvest(const GameState& g) { return g.SouthHarvest == 0 && g.NorthHarvest == 0; }

// After a tried move: only boxes of the row opposite the mover's are marked,
// each holds 2 or 3 seeds on TrialBoard, and together they are the mover's
// pending harvest; the other side's pending harvest is 0.
inline bool MarksMatchHarvest(const GameState& g) {
  int marked = 0;
  for (int b = 1; b <= kBoxes; ++b) {
    if (g.HarvestMark[b] == 0) continue;
    if (InSouthRow(b) == (g.SideToMove == Side::South)) return false;
    if (g.TrialBoard[b] != 2 && g.TrialBoard[b] != 3) return false;
    marked += g.TrialBoard[b];
  }
  const bool south = g.SideToMove == Side::South;
  return (south ? g.SouthHarvest : g.NorthHarvest) == marked &&
         (south ? g.NorthHarvest : g.SouthHarvest) == 0;
}

}  // namespace ituma::checks
