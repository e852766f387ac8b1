// The end of play, its outcome, the kind of turn, and the famine.
#include <cassert>

#include "rules/Checks.h"
#include "rules/Rules.h"

namespace ituma {

bool CheckEndOfPlay(const GameState& g) { return PlayIsOver(g.southCaptures, g.northCaptures); }

Outcome GameOutcome(const GameState& g) {
  if (HasWon(g.southCaptures)) return Outcome::SouthWon;
  if (HasWon(g.northCaptures)) return Outcome::NorthWon;
  return Outcome::Tie;
}

TurnKind ClassifyTurn(const GameState& g) {
  if (g.playableCount == 0) return TurnKind::Famine;
  if (g.playableCount == 1) return TurnKind::ForcedBox;
  return TurnKind::FreeChoice;
}

void MarkFamine(GameState& g) {
  // The mover's row is empty: every seed left lies in the opponent's row.
  assert((g.sideToMove == Side::South ? g.southRowSeeds : g.northRowSeeds) == 0);
  for (int b = 1; b <= kBoxes; ++b) g.harvestMark[b] = 1;
  if (g.sideToMove == Side::South)
    g.southHarvest = g.northRowSeeds;
  else
    g.northHarvest = g.southRowSeeds;
}

void CommitFamine(GameState& g) {
  if (g.sideToMove == Side::South)
    g.southCaptures += g.northRowSeeds;
  else
    g.northCaptures += g.southRowSeeds;
  for (int b = 1; b <= kBoxes; ++b) g.board[b] = 0;
  assert(SeedTotal(g) == kTotalSeeds);
}

}  // namespace ituma
