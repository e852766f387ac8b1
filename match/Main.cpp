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
  TitleScreen(p.io, p.ed);                                 // 1
  const MenuChoice choice = MainMenu(p.io, p.ed);          // 2
  if (choice == MenuChoice::End) EndOfRun(p);              // 3: End
  if (choice == MenuChoice::Rules) RulesPage(p.io, p.ed);  // 3: Rules, then a game
  while (PlayMatch(p) == Answer::PlayAgain) {              // 3, 4
  }
  EndOfRun(p);  // 5
}

Answer PlayMatch(Program& p) {
  GameState& g = p.game;
  DrawBoardScreen(p.io, p.ed, p.clocks);  // 1
  StartGame(g);                           // 2
  // A chosen position applies to the first game only.
  if (const auto startPosition = std::exchange(p.hooks.startPosition, nullptr)) startPosition(g);
  const GameEnd end = TurnLoop(p);                                   // 3
  return end == GameEnd::Over ? AnnounceResult(p) : AbandonGame(p);  // 4
}

GameEnd TurnLoop(Program& p) {
  GameState& g = p.game;
  for (;;) {
    g.HarvestShown = false;  // 1
    ShowBoard(p.io, p.ed, g, g.Board);
    SwitchSide(g);                                // 2
    if (CheckEndOfPlay(g)) return GameEnd::Over;  // 3
    CountRowSeeds(g);                             // 4
    BuildPlayableBoxes(g);
    if (ClassifyTurn(g) == TurnKind::Famine) {  // 5
      if (TakeAll(p) == FamineResult::Abandoned) return GameEnd::Abandoned;
      continue;
    }
    if (EnterMove(p) == MoveResult::Abandoned) return GameEnd::Abandoned;  // 6
  }
}

}  // namespace ituma
