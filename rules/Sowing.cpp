// A move in two stages: sown and harvested on trialBoard, then made final.
#include <cassert>

#include "rules/Checks.h"
#include "rules/Rules.h"

namespace ituma {

namespace {

// The i-th box after `box` in sowing order; box 1 follows box 12.
int BoxAfter(int box, int i) { return ((box + i - 1) % kBoxes) + 1; }

}  // namespace

int LastBoxSown(const GameState& g, int box) { return BoxAfter(box, SowingSteps(g.board[box])); }

void SowTrial(GameState& g, int box) {
  assert(box >= 1 && box <= kBoxes && g.board[box] > 0);
  // Start from the board, with no marks.
  for (int b = 1; b <= kBoxes; ++b) {
    g.trialBoard[b] = g.board[b];
    g.harvestMark[b] = 0;
  }
  // Lift the seeds and count the steps.
  const int n = g.trialBoard[box];
  const int steps = SowingSteps(n);
  // Sow one seed a step; every twelfth step lands on the starting box.
  for (int i = 1; i <= steps; ++i) ++g.trialBoard[BoxAfter(box, i)];
}

int HarvestTrial(GameState& g, int box) {
  // The starting box ends empty: its own seeds and those of every lap left.
  g.trialBoard[box] = 0;
  g.southHarvest = 0;
  g.northHarvest = 0;
  // Walk backwards through the opponent's row while boxes hold 2 or 3.
  int harvested = 0;
  int k = LastBoxSown(g, box);
  while (k >= 1 && InSouthRow(k) != InSouthRow(box) && Harvests(g.trialBoard[k])) {
    if (g.sideToMove == Side::South)
      g.southHarvest += g.trialBoard[k];
    else
      g.northHarvest += g.trialBoard[k];
    g.harvestMark[k] = 1;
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
    g.board[b] = g.harvestMark[b] == 1 ? 0 : g.trialBoard[b];
    g.harvestMark[b] = 0;
  }
  g.southCaptures += g.southHarvest;
  g.northCaptures += g.northHarvest;
  g.southHarvest = 0;
  g.northHarvest = 0;
  assert(SeedTotal(g) == kTotalSeeds);
  assert(checks::NoMarks(g) && checks::NoPendingHarvest(g));
}

}  // namespace ituma
