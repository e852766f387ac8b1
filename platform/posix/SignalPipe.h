// The signals a front end answers, each turned into a byte on a pipe so that
// a wait on the keyboard or on events wakes for it at once. SIGINT, SIGTERM,
// SIGHUP and SIGQUIT end the run; a terminal also hears SIGWINCH (a new
// size) and SIGCONT (back from suspension: its modes and screen were lost).
// The handlers only record the signal and write the byte.
#pragma once

#include <string>

namespace ituma::posix {

struct SignalsSeen {
  int stop = 0;  // the first signal that ends the run, once one came; else 0
  bool resized = false;
  bool resumed = false;
};

class SignalPipe {
 public:
  enum class Listen { kStopSignals, kTerminalSignals };

  // Installs the handlers, keeping those found to put back. One pipe at a
  // time: the signals are the process's.
  explicit SignalPipe(Listen listen);
  ~SignalPipe();
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;

  // False, with the reason, if the pipe could not be made (and no handler
  // was installed).
  bool Ready(std::string& error) const;

  // The end of the pipe to wait on.
  int Fd() const;
  // Empties the pipe and returns what came since the last call; a stop
  // signal, once seen, is reported by every later call too.
  SignalsSeen Take();
  // The stop signal seen so far, or 0, without touching the pipe.
  int Stop() const;

 private:
  Listen listen_;
  int error_ = 0;
};

// The exit status of a run ended by `signal`, once the front end has given
// the terminal or the desktop back: the shell's convention, 128 + its number.
constexpr int ExitStatusAfterSignal(int signal) { return 128 + signal; }

}  // namespace ituma::posix
