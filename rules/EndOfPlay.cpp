// The end of play, its outcome, the kind of turn, and the famine.
#include <cassert>

#include "rules/Checks.h"
#include "rules/Rules.h"

namespace ituma {

bool CheckEndOfPlay(const GameState& g) { return PlayIsOver(g.SouthCaptures, g.NorthCaptures); }

Outcome GameOutcome(const GameState& g) {
  if (HasWon(g.SouthCaptures)) return Outcome::SouthWon;
  if (HasWon(g.NorthCaptures)) return Outcome::NorthWon;
  return Outcome::Tie;
}

TurnKind ClassifyTurn(const GameState& g) {
  if (g.PlayableCount == 0) return TurnKind::Famine;
  if (g.PlayableCount == 1) return TurnKind::ForcedBox;
  return TurnKind::FreeChoice;
}

void MarkFamine(GameState& g) {
  // The mover's row is empty: every seed left lies in the opponent's row.
  assert((g.SideToMove == Side::South ? g.SouthRowSeeds : g.NorthRowSeeds) == 0);
  for (int b = 1; b <= kBoxes; ++b) g.HarvestMark[b] = 1;
  if (g.SideToMove == Side::South)
    g.SouthHarvest = g.NorthRowSeeds;
  else
    g.NorthHarvest = g.SouthRowSeeds;
}

void CommitFamine(GameState& g) {
  if (g.SideToMove == Side::South)
    g.SouthCaptures += g.NorthRowSeeds;
  else
    g.NorthCaptures += g.SouthRowSeeds;
  for (int b = 1; b <= kBoxes; ++b) g.Board[b] = 0;
  assert(SeedTotal(g) == kTotalSeeds);
}

}  // namespace ituma
