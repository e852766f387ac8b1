// Consistency checks of the game state, used by assert() in debug builds.
#pragma once

#include "rules/Rules.h"

namespace ituma::checks {

inline bool NoMarks(const GameState& g) {
  for (int b = 1; b <= kBoxes; ++b)
    if (g.harvestMark[b] != 0) return false;
  return true;
}

inline bool NoPendingHarvest(const GameState& g) { return g.southHarvest == 0 && g.northHarvest == 0; }

// After a tried move: only boxes of the row opposite the mover's are marked,
// each holds 2 or 3 seeds on trialBoard, and together they are the mover's
// pending harvest; the other side's pending harvest is 0.
inline bool MarksMatchHarvest(const GameState& g) {
  int marked = 0;
  for (int b = 1; b <= kBoxes; ++b) {
    if (g.harvestMark[b] == 0) continue;
    if (InSouthRow(b) == (g.sideToMove == Side::South)) return false;
    if (g.trialBoard[b] != 2 && g.trialBoard[b] != 3) return false;
    marked += g.trialBoard[b];
  }
  const bool south = g.sideToMove == Side::South;
  return (south ? g.southHarvest : g.northHarvest) == marked &&
         (south ? g.northHarvest : g.southHarvest) == 0;
}

}  // namespace ituma::checks
