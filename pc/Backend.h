// The seam between the program and the machine it runs on. A back end shows
// the frame, hands over keys, keeps time and sounds the tone; the window, the
// terminal, the browser and the headless run each implement it. Nothing above
// the platform layer knows which one runs.
#pragma once

#include <cerrno>
#include <cstdint>
#include <string>

#ifndef __EMSCRIPTEN__
#include <poll.h>
#endif

#include "pc/Frame.h"
#include "pc/Presses.h"
#include "pc/TimerTicks.h"

namespace ituma {

inline constexpr double kSecondsPerDay = 86400.0;

// Thrown by a back end to end the run from inside a wait: the window was
// closed, a signal arrived, or the headless script ran out of keys. The
// program's entry point catches it; every scope on the way unwinds normally.
struct RunStopped {
  // The program's exit status once the front end has been given back: 0,
  // or after a signal the status the shell's convention gives it.
  int status = 0;
};

// How a wait for a file to take more ended (Backend::WaitToWrite).
enum class WriteWait {
  kWritable,   // it takes more: the write goes on
  kSignalled,  // a signal ended the run
  kAbandoned,  // the player ended the run: ESC, or the window closed
};

// The window's module implements this interface too (WindowModule.h): the
// build names the module's entry point for a hash of this header and the
// others the program and the module share, so that a module built before a
// change to any of them is refused rather than called.
class Backend {
 public:
  virtual ~Backend() = default;

  // Shows the frame; frame.dirty says what changed since the last call (the
  // caller clears it afterwards). Called before every wait, so drawing is
  // batched.
  virtual void Show(const Frame& frame) = 0;

  // A key text: "" when no key is waiting, one character, or two (character
  // 0 and the PC scan code) for a key without a character. Never waits.
  virtual std::string PollKey() = 0;

  // A key already pressed and waiting, or "". Unlike PollKey it never counts
  // as the program waiting for a key: the headless run presses its next
  // scripted key only while the program waits, not while it plays itself.
  virtual std::string PollTypedKey() { return PollKey(); }

  // Sleeps until a key is waiting or Now() reaches `deadline` (+infinity:
  // no deadline). Returns early on spurious wake-ups; callers poll again.
  virtual void WaitForKey(double deadline) = 0;

  // WaitForKey with the deadline in whole nanoseconds, on NowNanoseconds()'s
  // scale. The clocks' waits use it, so that their deadline is exact.
  virtual void WaitForKeyUntil(std::int64_t deadline) {
    WaitForKey(static_cast<double>(deadline) / static_cast<double>(kNanosecondsPerSecond));
  }

  // Makes the WaitForKey in progress return early, or the next one if none
  // is: the one call a back end takes from any thread, so that work done
  // apart (a search, a connection) can rouse the thread that waits here.
  // Wake-ups do not add up: one wait returns for any number of them.
  virtual void Wake() {}

  // Sleeps until `fd`, a file the run writes as it goes that could not take
  // more (a FIFO whose reader is slow, a device), can take more; or until
  // the machine ends the run (a signal), or the player does (ESC, the
  // window's close): what was left to write is then given up, so that the
  // run ends however full the file is, and the back end's next wait ends
  // the run. Other keys pressed meanwhile are kept for the game, as keys
  // typed ahead. A back end without signals or keys of its own sleeps on
  // the file alone: a signal ends it as it would any program.
  virtual WriteWait WaitToWrite(int fd) {
#ifndef __EMSCRIPTEN__
    pollfd writable{fd, POLLOUT, 0};
    while (poll(&writable, 1, -1) < 0 && errno == EINTR) {
    }
#else
    (void)fd;
#endif
    return WriteWait::kWritable;
  }

  // Whether WaitForKey sleeps in the machine and Wake rouses it from another
  // thread, so that the program may work apart while it waits here. Not
  // where time is a counter the waits advance (the headless run, whose runs
  // must come out the same every time) nor where there is no other thread
  // (the browser).
  virtual bool WakesFromOtherThreads() const { return false; }

  // What a press of the pointer means from now on (nullptr: nothing): the
  // key wait declares it while it waits. A back end that reads a pointer
  // gives a press's keys through its key buffer (PressedKeys).
  virtual void MeanPresses(const PressMeaning* /*meaning*/) {}

  // Sleeps for `seconds` without reading keys; keys pressed meanwhile are
  // kept for the next PollKey.
  virtual void Sleep(double seconds) = 0;

  // Exact seconds since midnight of the day the program started, taken from
  // a monotonic clock: it never jumps back and is not wrapped at midnight
  // (the services wrap it for ReadTimer).
  virtual double Now() const = 0;

  // Now() in whole nanoseconds. A back end that keeps its time in them gives
  // them back exactly: a double's seconds lose the nanoseconds after about
  // three months (2^23 s), and a timer read from them would stop there.
  virtual std::int64_t NowNanoseconds() const { return ToNanoseconds(Now()); }

  // Starts a square-wave tone of `hz` for `ticks` clock ticks and returns at
  // once; a new tone replaces one still playing.
  virtual void Tone(int hz, int ticks) = 0;

  // The program has ended by itself (EndProgram).
  virtual void Ended() {}

#ifndef __EMSCRIPTEN__
  // A line of news for the player, in UTF-8, beside the game's screen and
  // never over what it shows (a room's: whose turn it is, who has left);
  // "" takes it away. A back end with no place for it ignores it. (The
  // browser's page says a room's news itself.)
  virtual void Tell(const std::string& /*news*/) {}
#endif

  // The computer at the keyboard begins to answer a question (it thinks
  // and pauses meanwhile), then answers it with `key`: its own key, or
  // (`typed`) the key typed meanwhile that it read last, which cuts its turn
  // short. Only a recorder of the keys listens; a back end ignores them.
  virtual void ComputerAnswerBegins() {}
  virtual void ComputerAnswered(const std::string& /*key*/, bool /*typed*/) {}
};

}  // namespace ituma
