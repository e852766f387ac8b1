// The signals the terminal back end answers, turned into bytes on a pipe so
// that a wait on the keyboard wakes for them: Ctrl+C, SIGTERM, SIGHUP and
// SIGQUIT end the run, SIGWINCH is a new terminal size, SIGCONT a return
// from suspension (the screen must be drawn again).
#pragma once

#include <string>

namespace ituma::terminal {

struct SignalsSeen {
  bool stop = false;
  bool resized = false;
  bool resumed = false;
};

// Installs the handlers (before curses starts, so that it keeps its own out
// of the way). False, with a reason, if the pipe cannot be made.
bool InstallSignalHandlers(std::string& error);
// Puts back the handlers found at installation and closes the pipe.
void RemoveSignalHandlers();

// The end of the pipe to wait on.
int SignalPipe();
// Empties the pipe and returns the signals seen since the last call.
SignalsSeen TakeSignals();

}  // namespace ituma::terminal
