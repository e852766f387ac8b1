// One turn of the player to move: the turn line, the offered box, the forced
// box or the free choice, the tried move and its confirmation.
#include "match/Dialogue.h"

#include <cstddef>
#include <string>

#include "match/ComputerSide.h"
#include "match/Prompt.h"
#include "rules/Rules.h"
#include "screens/Screens.h"

namespace ituma {
namespace {

// Where a question of the turn leads.
enum class Step { Committed, Abandoned, Refused, NextBox };

// The real board, no harvest shown.
void ShowRealBoard(Program& p) {
  GameState& g = p.game;
  g.harvestMark.fill(0);
  ShowBoard(p.io, p.ed, g, g.board, /*harvestShown=*/false);
}

// The box under the cursor is offered.
void OfferBox(Program& p) {
  GameState& g = p.game;
  g.chosenBox = g.playableBoxes[static_cast<std::size_t>(g.cursor)];
  p.screen.ShowOffer(g);
}

// The chosen box's move is tried on the trial board and shown, its harvest
// with it; the clocks refresh before the sowing and before the harvest.
void TryMove(Program& p) {
  GameState& g = p.game;
  p.clocks.UpdateClocks();
  SowTrial(g, g.chosenBox);
  p.clocks.UpdateClocks();
  const int harvested = HarvestTrial(g, g.chosenBox);
  p.screen.ShowTrial(g, harvested);
}

void CommitMove(Program& p) {
  p.clocks.UpdateClocks();
  CommitTrial(p.game);
}

Step Confirm(Program& p, bool showBoxLine);

// The single playable box can only be accepted.
Step ForcedBox(Program& p) {
  const Edition& ed = p.ed;
  GameState& g = p.game;
  p.screen.ShowBoxLine(g, BoxLine::Forced);
  for (;;) {
    p.screen.ShowQuestion(Question::ForcedBox);
    const std::string key = AskKey(p, Question::ForcedBox);
    if (IsEscape(key)) return Step::Abandoned;
    if (IsLetterOrEnter(key, ed.yes)) {
      TryMove(p);
      // An edition that asks a second confirmation asks it under the box
      // line still standing.
      if (ed.forcedBoxSecondConfirmation) return Confirm(p, /*showBoxLine=*/false);
      p.screen.ClearForcedBox(/*holdHarvest=*/g.southHarvest + g.northHarvest != 0);
      CommitMove(p);
      return Step::Committed;
    }
    p.screen.ShowHint(Question::ForcedBox, g.sideToMove);
  }
}

// SPACE steps through the playable boxes, ENTER tries one.
Step FreeChoice(Program& p) {
  GameState& g = p.game;
  for (;;) {
    const std::string key = AskKey(p, Question::FreeChoice);
    if (IsEscape(key)) return Step::Abandoned;
    if (keys::kSpace.Is(key)) {
      NextBox(g);
      return Step::NextBox;
    }
    if (keys::kEnter.Is(key)) {
      TryMove(p);
      return Confirm(p, /*showBoxLine=*/true);
    }
    p.screen.ShowHint(Question::FreeChoice, g.sideToMove);
  }
}

// The tried move made final, refused, or the game abandoned.
Step Confirm(Program& p, bool showBoxLine) {
  const Edition& ed = p.ed;
  for (;;) {
    if (showBoxLine) p.screen.ShowBoxLine(p.game, BoxLine::Chosen);
    showBoxLine = true;
    p.screen.ShowQuestion(Question::Confirmation);
    const std::string key = AskKey(p, Question::Confirmation);
    if (IsEscape(key)) return Step::Abandoned;
    if (IsLetterOrEnter(key, ed.yes)) {
      p.screen.ClearCommittedMove();
      CommitMove(p);
      return Step::Committed;
    }
    if (IsLetter(key, ed.no)) {
      p.screen.ClearRefusedMove();
      return Step::Refused;
    }
    p.screen.ShowHint(Question::Confirmation, p.game.sideToMove);
  }
}

}  // namespace

MoveResult EnterMove(Program& p) {
  GameState& g = p.game;
  p.screen.ShowTurn(g.sideToMove);
  g.cursor = 1;
  for (;;) {
    ShowRealBoard(p);
    Step step;
    do {
      OfferBox(p);
      step = ClassifyTurn(g) == TurnKind::ForcedBox ? ForcedBox(p) : FreeChoice(p);
    } while (step == Step::NextBox);
    if (step == Step::Committed) return MoveResult::Committed;
    if (step == Step::Abandoned) return MoveResult::Abandoned;
    // Refused: the real board again, the same box offered.
  }
}

}  // namespace ituma
