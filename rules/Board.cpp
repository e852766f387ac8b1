// The game state's own operations: a new game, passing the turn, the row
// counts, the list of playable boxes and the cursor over it.
#include "rules/Rules.h"

namespace ituma {

void StartGame(GameState& g) {
  for (int b = 1; b <= kBoxes; ++b) {
    g.board[b] = kSeedsPerBox;
    g.harvestMark[b] = 0;
  }
  g.southCaptures = 0;
  g.northCaptures = 0;
  g.southHarvest = 0;
  g.northHarvest = 0;
  // Every turn starts by passing the turn on, so SOUTH moves first.
  g.sideToMove = Side::North;
}

void SwitchSide(GameState& g) { g.sideToMove = g.sideToMove == Side::South ? Side::North : Side::South; }

void CountRowSeeds(GameState& g) {
  g.southRowSeeds = 0;
  g.northRowSeeds = 0;
  for (int b = 1; b <= kBoxesPerRow; ++b) g.southRowSeeds += g.board[b];
  for (int b = kBoxesPerRow + 1; b <= kBoxes; ++b) g.northRowSeeds += g.board[b];
}

void BuildPlayableBoxes(GameState& g) {
  g.playableBoxes.fill(0);
  int count = 0;
  for (int i = 1; i <= kBoxesPerRow; ++i) {
    const int b = g.sideToMove == Side::South ? i : kBoxesPerRow + i;
    if (g.board[b] > 0) g.playableBoxes[++count] = b;
  }
  g.playableCount = count;
}

void NextBox(GameState& g) { g.cursor = (g.cursor % g.playableCount) + 1; }

int SeedTotal(const GameState& g) {
  int total = g.southCaptures + g.northCaptures;
  for (int b = 1; b <= kBoxes; ++b) total += g.board[b];
  return total;
}

}  // namespace ituma
