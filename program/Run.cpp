// One run: the options, the back end, the program itself, and in a headless
// run the dump and the screenshot at the end. Shared with the browser build,
// so it writes through text sinks, never streams.
#include "program/Run.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "match/ComputerSide.h"
#include "pc/Cp437.h"
#include "pc/Trace.h"
#include "platform/FrontEnds.h"
#include "program/HeadlessRun.h"
#include "program/Options.h"
#include "program/OutputFile.h"
#include "program/PageRoom.h"
#include "program/SameFile.h"

#ifndef __EMSCRIPTEN__
#include <unistd.h>

#include "pc/KeyRecorder.h"
#include "program/PlayRoom.h"
#include "program/RoomClient.h"
#include "program/RoomLink.h"
#include "program/SeatTokens.h"
#endif

namespace ituma {
namespace {

// A fraction of a second's thinking, the same on every machine.
constexpr std::int64_t kHeadlessSearchPositions = 1'000'000;

std::string ProgramName(const Edition& ed) { return std::string(ed.programName.View()); }

// "NAME: MESSAGE", one line.
void Say(TextSink& err, const std::string& name, const std::string& message) {
  err.Write(name + ": " + message + "\n");
}

#ifndef __EMSCRIPTEN__
bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

bool OnTerminal() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }
#endif

// The front end a person plays on: the one asked for, else the browser's,
// else a window if there is a display, else this terminal.
std::unique_ptr<Backend> MakeFrontEnd(const Options& o, const Edition& ed, std::string& error) {
  FrontEndOptions front;
  front.title = "ITUMA " + Cp437ToUtf8(std::string(ed.version.View()));
#ifndef __EMSCRIPTEN__
  // The window's title says how to switch full-screen (the browser keeps F11
  // for itself).
  front.title += " \u2014 " + Cp437ToUtf8(std::string(ed.fullScreenKeys.View()));
#endif
  front.windowed = o.windowed;
  front.sharpScale = o.sharpScale;
  front.drawing = o.drawing;
  front.mouse = o.mouse;
  front.tooSmall = Cp437ToUtf8(std::string(ed.terminalTooSmall.View()));
  front.palette = o.palette;
  front.messages = &ed.messages;
  if (o.window) return MakeWindowBackend(front, error);
  if (o.terminal) return MakeTerminalBackend(front, error);
#ifdef __EMSCRIPTEN__
  return MakeWebBackend(front, error);
#else
  std::string windowError;
  if (HasDisplay()) {
    if (auto window = MakeWindowBackend(front, windowError)) return window;
  }
  if (OnTerminal()) return MakeTerminalBackend(front, error);
  error = windowError.empty() ? std::string(ed.messages.noDisplayNoTerminal)
                              : Fill(ed.messages.noTerminalInstead, {windowError});
  return nullptr;
#endif
}

// The computer's settings. A headless run must give the same game every
// time, so there the strongest level's search is bounded by positions, not
// by time (the other levels have their own bounds, and their imperfect moves
// are drawn from the position).
ComputerSettings ComputerFor(const Options& o, const MatchHooks& hooks) {
  ComputerSettings settings;
  settings.south = o.computerSouth;
  settings.north = o.computerNorth;
  settings.level = o.level;
  if (o.headless) {
    settings.budget.positions = hooks.searchPositions > 0 ? hooks.searchPositions : kHeadlessSearchPositions;
  } else {
    settings.budget.seconds = 1.0;
  }
  return settings;
}

// SIGPIPE ignored for as long as it lives, when `ignore`; its disposition
// then put back.
class IgnoredBrokenPipe {
 public:
  explicit IgnoredBrokenPipe(bool ignore) {
#ifndef __EMSCRIPTEN__
    if (ignore) previous_ = std::signal(SIGPIPE, SIG_IGN);
#else
    (void)ignore;
#endif
  }
  ~IgnoredBrokenPipe() {
#ifndef __EMSCRIPTEN__
    if (previous_ != SIG_ERR) std::signal(SIGPIPE, previous_);
#endif
  }
  IgnoredBrokenPipe(const IgnoredBrokenPipe&) = delete;
  IgnoredBrokenPipe& operator=(const IgnoredBrokenPipe&) = delete;

 private:
#ifndef __EMSCRIPTEN__
  void (*previous_)(int) = SIG_ERR;
#endif
};

#ifndef __EMSCRIPTEN__
// The edition's short name, as rooms and pages name it: "en" of "ituma_en".
std::string EditionName(const Edition& ed) {
  const std::string name = ProgramName(ed);
  return name.substr(name.rfind('_') + 1);
}

std::string_view EditionInWords(const Messages& words, const std::string& edition) {
  return edition == "fr" ? words.frenchEdition : words.englishEdition;
}

// A seat in the room of --join, before the front end opens: a link that
// is wrong is status 2, a server that cannot be reached or refuses 1. With
// a room made here, `link` is the one to send the other player.
std::unique_ptr<RoomClient> JoinRoom(const Options& o, const Edition& ed, std::string& link,
                                     std::string& error, int& status) {
  const Messages& words = ed.messages;
  status = 2;
  const auto room = ParseRoomLink(o.join, words, error);
  if (!room) {
    error = Fill(words.badJoin, {o.join, error});
    return nullptr;
  }
  const std::string edition = EditionName(ed);
  if (!room->edition.empty() && room->edition != edition) {
    error = Fill(words.otherEdition, {EditionInWords(words, room->edition), EditionInWords(words, edition),
                                      "ituma_" + room->edition});
    return nullptr;
  }
  std::string hello = "hello 1 " + edition;
  if (room->code.empty()) {
    hello += " new";
    if (o.computerSouth || o.computerNorth) {
      hello += o.computerSouth ? " computer=south" : " computer=north";
      hello += " level=" + std::to_string(o.level);
    }
  } else {
    if (o.computerSouth || o.computerNorth) {
      error = std::string(words.computerWhenJoining);
      return nullptr;
    }
    hello += " join " + room->code;
    // The seat this device held in the room, if it held one: taken back.
    if (const std::string token = KeptToken(SeatTokensFile(), room->code); !token.empty())
      hello += " " + token;
  }
  status = 1;
  auto client = RoomClient::Join(*room, hello, words, error);
  if (!client) {
    error = Fill(words.cannotJoin, {error});
    return nullptr;
  }
  if (client->Seat() != "watch") KeepToken(SeatTokensFile(), client->Code(), client->Token());
  if (room->code.empty()) link = PageLink(*room, edition, client->Code());
  return client;
}
#endif

// The status that the stop a back end has seen gives the run, where no
// wait of the game's is left to end it: its next wait ends the run.
int StatusOfTheStop(Backend& backend) {
  try {
    backend.Sleep(0);
  } catch (const RunStopped& stopped) {
    return stopped.status;
  }
  return 0;
}

int RunProgram(const Options& o, const Edition& ed, TextSink& out, TextSink& err, const MatchHooks* hooks) {
  const std::string name = ProgramName(ed);
  std::string error;
  // The scripted keys and the files to write are checked first; a front end
  // opens only once they are in order, and the files are made only once it
  // has: a run refused before it begins leaves nothing behind.
  std::unique_ptr<Backend> backend;
  if (o.headless && !(backend = MakeHeadlessBackend(o, ed.messages, error))) {
    Say(err, name, error);
    return 2;
  }
  OutputFile traceFile(ed.messages, ed.messages.traceFile, o.trace);
  OutputFile recordFile(ed.messages, ed.messages.recordFile, o.record);
  OutputFile* const outputs[] = {o.trace.empty() ? nullptr : &traceFile,
                                 o.record.empty() ? nullptr : &recordFile};
  for (OutputFile* file : outputs) {
    if (file && !file->CanWrite(error)) {
      Say(err, name, error);
      return 1;
    }
  }
  if (o.headless && !CanWriteScreenshot(o, ed.messages, error)) {
    Say(err, name, error);
    return 1;
  }
  for (OutputFile* file : outputs) {
    if (file && file->OpensBeforeTheFrontEnd() && !file->Open(error)) {
      Say(err, name, error);
      return 1;
    }
  }
#ifndef __EMSCRIPTEN__
  // The room is joined before the front end opens, so that a refusal is
  // said on a terminal left as it was; the link of a room made here stays
  // on standard output, where the program was started.
  std::unique_ptr<RoomClient> room;
  std::string roomLink;
  if (!o.join.empty()) {
    int status = 0;
    if (!(room = JoinRoom(o, ed, roomLink, error, status))) {
      Say(err, name, error);
      return status;
    }
    if (!roomLink.empty()) {
      out.Write(Cp437ToUtf8(std::string(ed.roomLinkSend.View())) + " " + roomLink + "\n");
      out.Flush();
    }
  }
#endif
  if (!o.headless && !(backend = MakeFrontEnd(o, ed, error))) {
    Say(err, name, error);
    return 2;
  }
  for (OutputFile* file : outputs) {
    if (file && !file->IsOpen() && !file->Open(error)) {
      backend.reset();  // the terminal and the desktop back first
      Say(err, name, error);
      return 1;
    }
  }
  // A reader of a FIFO or a pipe that goes away makes the next write fail,
  // said at the end, instead of a signal that would end the run with no
  // word said and the terminal or the desktop not given back.
  const IgnoredBrokenPipe ignoredBrokenPipe(true);
#ifndef __EMSCRIPTEN__
  // The page has no files (its run refuses --record): the browser build
  // carries no recorder, whose every call would be one more that may wait.
  KeyRecorder* recorder = nullptr;
  if (recordFile.IsOpen()) {
    auto recording = std::make_unique<KeyRecorder>(std::move(backend), recordFile, name, o.record);
    recorder = recording.get();
    backend = std::move(recording);
  }
#endif
  // A FIFO that takes no more waits on the back end, which ends the wait
  // for a signal.
  for (OutputFile* file : outputs) {
    if (file) file->WaitWith(backend.get());
  }

  std::vector<std::string> failures;
  int stoppedStatus = 0;
  {
    std::optional<Trace> trace;
    if (traceFile.IsOpen()) trace.emplace(traceFile);
    // The screen's picture is a quarter of a megabyte: it lives on the heap,
    // where a shortage of memory is an exception said plainly, not a stack
    // that cannot grow.
    auto io = std::make_unique<Services>(*backend, trace ? &*trace : nullptr);
    Program p(*io, ed);
    if (hooks) p.hooks = *hooks;
    if (o.computerSouth || o.computerNorth)
      p.computer = std::make_unique<ComputerSide>(ComputerFor(o, p.hooks));
    try {
#ifndef __EMSCRIPTEN__
      if (room) {
        const std::string lost = PlayRoom(*room, *io, *backend, ed, roomLink);
        failures.push_back(Fill(ed.messages.leftTheRoom, {lost}));
      } else {
        Main(p);
      }
#else
      // A page opened with ?room= shows the room's game instead of its own.
      if (auto pageRoom = o.join.empty() ? nullptr : MakePageRoom()) {
        PlayPageRoom(*pageRoom, *io, *backend);
      } else {
        Main(p);
      }
#endif
    } catch (const ProgramEnded&) {
    } catch (const RunStopped& stopped) {
      stoppedStatus = stopped.status;
    }
#ifndef __EMSCRIPTEN__
    if (recorder) recorder->Finish();
#endif
    if (o.headless && !EndHeadlessRun(o, p, out, ed.messages, error)) failures.push_back(error);
  }
  // The last of the outputs is written while the front end is still up,
  // so that a FIFO that takes no more still waits where a signal or the
  // player's ESC ends the wait; a signal's status is then the run's.
  if (stoppedStatus == 0) {
    for (OutputFile* file : outputs) {
      if (file) file->Flush();
    }
    for (OutputFile* file : outputs) {
      if (file && file->GivenUp() && !file->GivenUpByThePlayer()) stoppedStatus = StatusOfTheStop(*backend);
    }
  }
#ifndef __EMSCRIPTEN__
  room.reset();  // the seat left (its token takes it back), the connection closed
#endif
  // Once the back end is gone, what a FIFO cannot take after a signal is
  // given up at once: the signal has ended the run already.
  for (OutputFile* file : outputs) {
    if (file) file->WaitWith(nullptr, stoppedStatus != 0);
  }
  backend.reset();  // the terminal and the desktop are given back before any message
  if (!traceFile.Close(error)) failures.push_back(error);
  if (!recordFile.Close(error)) failures.push_back(error);
  for (const auto& failure : failures) Say(err, name, failure);
  for (OutputFile* file : outputs) {
    if (file && file->GivenUp()) Say(err, name, file->GivenUpMessage());
  }
  // A write given up by the player is a failed write; after a signal: its
  // status, once the front end has been given back.
  if (!failures.empty()) return 1;
  for (OutputFile* file : outputs) {
    if (file && file->GivenUpByThePlayer()) return 1;
  }
  return stoppedStatus;
}

}  // namespace

int Run(const std::vector<std::string>& args, const Edition& ed, TextSink& out, TextSink& err,
        const MatchHooks* hooks) {
  const std::string name = ProgramName(ed);
  try {
    std::string error;
    const auto options = ParseOptions(args, ed.messages, error);
    if (!options) {
      Say(err, name, error);
      return 2;
    }
    int status = 0;
    if (options->help) {
      out.Write(Usage(name, ed.messages));
    } else if (options->version) {
      out.Write(name + " " + Cp437ToUtf8(std::string(ed.version.View())) + "\n");
    } else if (const std::string twice =
                   SameFileNamedTwice(*options, ed.messages, options->headless ? out.Descriptor() : -1);
               !twice.empty()) {
      Say(err, name, twice);
      return 2;
    } else {
      status = RunProgram(*options, ed, out, err, hooks);
    }
    // What standard output could not take is lost: a failed write there is
    // never a success.
    out.Flush();
    if (const std::string failure = out.Failure(); !failure.empty()) {
      Say(err, name, Fill(ed.messages.writeError, {failure}));
      return 1;
    }
    return status;
  } catch (const std::bad_alloc&) {
    // Said once the front end, on the way out, has given the terminal back.
    Say(err, name, std::string(ed.messages.outOfMemory));
    return 1;
  } catch (const std::exception& e) {
    Say(err, name, e.what());
    return 1;
  } catch (...) {
    Say(err, name, std::string(ed.messages.unexpectedError));
    return 1;
  }
}

}  // namespace ituma
