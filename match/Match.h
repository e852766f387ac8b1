// The program's flow: the title and menu, the games one after another, each
// a loop of turns, and the end of the program.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "editions/Edition.h"
#include "match/Clocks.h"
#include "match/ComputerSide.h"
#include "pc/Services.h"
#include "rules/GameState.h"
#include "screens/DialogueScreen.h"

namespace ituma {

// Test seams, unreachable from the command line.
struct MatchHooks {
  // Applied right after StartGame of the first game: a chosen position.
  std::function<void(GameState&)> startPosition;
  // > 0: the positions the headless run's deepest search may look at in a
  // move, instead of its usual budget (a quicker game for the tests).
  std::int64_t searchPositions = 0;
};

// Everything one run of the program works on.
struct Program {
  Program(Services& services, const Edition& edition)
      : io(services), ed(edition), clocks(io, ed, game), screen(io, ed, clocks) {}
  Services& io;
  const Edition& ed;
  GameState game;
  Clocks clocks;
  DialogueScreen screen;  // the message rows under the board
  MatchHooks hooks;
  std::unique_ptr<ComputerSide> computer;  // the sides the computer plays, if any
};

// The whole program. Returns when the program has ended (EndProgram) or the
// back end stopped the run.
void Main(Program& p);

enum class Answer { PlayAgain, Stop };
Answer PlayMatch(Program& p);
enum class GameEnd { Over, Abandoned };
GameEnd TurnLoop(Program& p);

}  // namespace ituma
