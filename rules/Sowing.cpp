// A move in two stages: sown and harvested on TrialBoard, then made final.
#include <cassert>

#include "rules/Checks.h"
#include "rules/Rules.h"

namespace ituma {

namespace {

// The i-th box after `box` in sowing order; box 1 follows box 12.
int BoxAfter(int box, int i) { return ((box + i - 1) % kBoxes) + 1; }

}  // namespace

int LastBoxSown(const GameState& g, int box) { return BoxAfter(box, SowingSteps(g.Board[box])); }

void SowTrial(GameState& g, int box) {
  assert(box >= 1 && box <= kBoxes && g.Board[box] > 0);
  // Start from the board, with no marks.
  for (int b = 1; b <= kBoxes; ++b) {
    g.TrialBoard[b] = g.Board[b];
    g.HarvestMark[b] = 0;
  }
  // Lift the seeds and count the steps.
  const int n = g.TrialBoard[box];
  const int steps = SowingSteps(n);
  // Sow one seed a step; every twelfth step lands on the starting box.
  for (int i = 1; i <= steps; ++i) ++g.TrialBoard[BoxAfter(box, i)];
}

int HarvestTrial(GameState& g, int box) {
  // The starting box ends empty: its own seeds and those of every lap left.
  g.TrialBoard[box] = 0;
  g.SouthHarvest = 0;
  g.NorthHarvest = 0;
  // Walk backwards through the opponent's row while boxes hold 2 or 3.
  int harvested = 0;
  int k = LastBoxSown(g, box);
  while (k >= 1 && InSouthRow(k) != InSouthRow(box) && (g.TrialBoard[k] == 2 || g.TrialBoard[k] == 3)) {
    if (g.SideToMove == Side::South)
      g.SouthHarvest += g.TrialBoard[k];
    else
      g.NorthHarvest += g.TrialBoard[k];
    g.HarvestMark[k] = 1;
    k = k - 1;
    ++harvested;
  }
  assert(checks::MarksMatchHarvest(g));
  return harvested;
}

void CommitTrial(GameState& g) {
  assert(checks::MarksMatchHarvest(g));
  // The harvested boxes are emptied, the others take their trial counts.
  for (int b = 1; b <= kBoxes; ++b) {
    g.Board[b] = g.HarvestMark[b] == 1 ? 0 : g.TrialBoard[b];
    g.HarvestMark[b] = 0;
  }
  g.SouthCaptures += g.SouthHarvest;
  g.NorthCaptures += g.NorthHarvest;
  g.SouthHarvest = 0;
  g.NorthHarvest = 0;
  assert(SeedTotal(g) == kTotalSeeds);
  assert(checks::NoMarks(g) && checks::NoPendingHarvest(g));
}

}  // namespace ituma
