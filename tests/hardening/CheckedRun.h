// The whole program played in-process on a headless key script, as Run does
// it, with the game and the screen checked at every key the program reads:
// the seeds add up to 48 in the state and on the screen, every count, cursor
// and box number is in range, nothing reached outside the text grid or the
// picture, the clocks only go forward and show what they hold, and every
// finished game shows the result its captures call for. The fuzzer and the
// soak test share it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editions/Edition.h"

namespace ituma::hardening {

enum class Ending {
  ProgramEnded,  // EndProgram, after the edition's own way out
  ScriptRanOut,  // every scripted key read, the last wait over
  Returned,      // Main came back without either: a fault
  StoppedAtFault,
};

struct CheckedRun {
  Ending ending = Ending::Returned;
  std::vector<std::string> faults;  // empty when every check held
  int keysRead = 0;
  int gamesWon = 0;  // results announced, by winner
  int gamesTied = 0;
  int gamesAbandoned = 0;
  std::string dump;            // what the headless run prints at its end
  std::size_t traceLines = 0;  // with RunSetup::trace
};

// How a checked run is set up besides its keys.
struct RunSetup {
  double startTime = 43200.0;  // seconds since midnight
  // The sides the computer plays, its level, and its deepest level's
  // thinking in positions per move (a few thousand keep a run fast).
  bool computerSouth = false;
  bool computerNorth = false;
  int level = 5;
  std::int64_t positions = 2000;
  bool trace = false;  // every service call traced, into memory
};

// `tokens` as for --keys (they must parse); `startTime` in seconds since
// midnight. With `stopAtFirstFault` the run ends at the first fault found.
CheckedRun PlayChecked(const Edition& ed, const std::string& tokens, double startTime = 43200.0,
                       bool stopAtFirstFault = true);
CheckedRun PlayChecked(const Edition& ed, const std::string& tokens, const RunSetup& setup,
                       bool stopAtFirstFault = true);

// Every fault of `run` and its ending, one a line, for a failure message.
std::string Describe(const CheckedRun& run);

}  // namespace ituma::hardening
