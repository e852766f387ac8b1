// The famine: the mover's row is empty, so he takes every seed left on the
// board once he has confirmed it.
#include "match/ComputerSide.h"
#include "match/Dialogue.h"
#include "match/Prompt.h"
#include "rules/Rules.h"

namespace ituma {

FamineResult TakeAll(Program& p) {
  GameState& g = p.game;
  // Every box marked, the opponent's row pending for the mover, and shown.
  MarkFamine(g);
  p.screen.ShowFamine(g);
  // The confirmation, until a valid key.
  for (;;) {
    p.clocks.UpdateClocks();
    p.screen.ShowQuestion(Question::Famine);
    const std::string key = AskKey(p, Question::Famine);
    if (IsEscape(key)) return FamineResult::Abandoned;
    if (IsLetterOrEnter(key, p.ed.yes)) {
      p.screen.ClearFamineQuestion();
      break;
    }
    p.screen.ShowHint(Question::Famine, g.sideToMove);
  }
  // The seeds to the mover, the board emptied.
  CommitFamine(g);
  return FamineResult::Taken;
}

}  // namespace ituma
