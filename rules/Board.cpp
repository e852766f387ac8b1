// The game state's own operations: a new game, passing the turn, the row
// counts, the list of playable boxes and the cursor over it.
#include "rules/Rules.h"

namespace ituma {

void StartGame(GameState& g) {
  for (int b = 1; b <= kBoxes; ++b) {
    g.Board[b] = kSeedsPerBox;
    g.HarvestMark[b] = 0;
  }
  g.SouthCaptures = 0;
  g.NorthCaptures = 0;
  g.SouthHarvest = 0;
  g.NorthHarvest = 0;
  // Every turn starts by passing the turn on, so SOUTH moves first.
  g.SideToMove = Side::North;
}

void SwitchSide(GameState& g) { g.SideToMove = g.SideToMove == Side::South ? Side::North : Side::South; }

void CountRowSeeds(GameState& g) {
  g.SouthRowSeeds = 0;
  g.NorthRowSeeds = 0;
  for (int b = 1; b <= 6; ++b) g.SouthRowSeeds += g.Board[b];
  for (int b = 7; b <= 12; ++b) g.NorthRowSeeds += g.Board[b];
}

void BuildPlayableBoxes(GameState& g) {
  g.PlayableBoxes.fill(0);
  int count = 0;
  for (int i = 1; i <= 6; ++i) {
    const int b = g.SideToMove == Side::South ? i : 6 + i;
    if (g.Board[b] > 0) g.PlayableBoxes[++count] = b;
  }
  g.PlayableCount = count;
}

void NextBox(GameState& g) { g.Cursor = (g.Cursor % g.PlayableCount) + 1; }

int SeedTotal(const GameState& g) {
  int total = g.SouthCaptures + g.NorthCaptures;
  for (int b = 1; b <= kBoxes; ++b) total += g.Board[b];
  return total;
}

}  // namespace ituma
