// The program's flow: title and menu once, then games one after another,
// each a loop of turns, and the end of the program.
#include <utility>

#include "match/Dialogue.h"
#include "match/Match.h"
#include "match/Results.h"
#include "rules/Rules.h"
#include "screens/Screens.h"

namespace ituma {
namespace {

// The farewell page where the edition has one; otherwise the program ends
// at once, leaving the screen as it is.
[[noreturn]] void EndOfRun(Program& p) {
  if (p.ed.farewellScreen) FarewellScreen(p.io, p.ed);
  p.io.EndProgram();
}

}  // namespace

void Main(Program& p) {
  TitleScreen(p.io, p.ed);
  const MenuChoice choice = MainMenu(p.io, p.ed);
  if (choice == MenuChoice::End) EndOfRun(p);
  if (choice == MenuChoice::Rules) RulesPage(p.io, p.ed);  // then a game
  while (PlayMatch(p) == Answer::PlayAgain) {
  }
  EndOfRun(p);
}

Answer PlayMatch(Program& p) {
  GameState& g = p.game;
  DrawBoardScreen(p.io, p.ed, p.clocks);
  StartGame(g);
  // A chosen position applies to the first game only.
  if (const auto startPosition = std::exchange(p.hooks.startPosition, nullptr)) startPosition(g);
  const GameEnd end = TurnLoop(p);
  return end == GameEnd::Over ? AnnounceResult(p) : AbandonGame(p);
}

GameEnd TurnLoop(Program& p) {
  GameState& g = p.game;
  // Each turn: the board as the last one left it, with no harvest on show;
  // the turn passed on; the end of play; then the mover's famine or move.
  for (;;) {
    ShowBoard(p.io, p.ed, g, g.board, /*harvestShown=*/false);
    SwitchSide(g);
    if (CheckEndOfPlay(g)) return GameEnd::Over;
    CountRowSeeds(g);
    BuildPlayableBoxes(g);
    if (ClassifyTurn(g) == TurnKind::Famine) {
      if (TakeAll(p) == FamineResult::Abandoned) return GameEnd::Abandoned;
      continue;
    }
    if (EnterMove(p) == MoveResult::Abandoned) return GameEnd::Abandoned;
  }
}

}  // namespace ituma
