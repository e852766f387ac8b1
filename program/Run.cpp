// One run: the options, the back end, the program itself, and in a headless
// run the dump and the screenshot at the end.
#include "program/Run.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <random>

#include "match/ComputerSide.h"
#include "platform/FrontEnds.h"
#include "platform/Trace.h"
#include "platform/headless/Dump.h"
#include "platform/headless/Headless.h"
#include "platform/headless/KeyScript.h"
#include "platform/headless/Png.h"
#include "program/Options.h"

#ifndef __EMSCRIPTEN__
#include <unistd.h>
#endif

namespace ituma {
namespace {

// A fraction of a second's thinking, the same on every machine.
constexpr std::int64_t kHeadlessSearchPositions = 1'000'000;

std::string ProgramName(const Edition& ed) { return std::string(ed.programName.View()); }

bool ReadFile(const std::string& path, std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  text.clear();
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

// The headless back end over the keys of the command line, or nullptr with
// the reason in `error`.
std::unique_ptr<Backend> MakeHeadlessBackend(const Options& o, std::string& error) {
  std::string tokens = o.keys;
  if (!tokens.empty() && tokens[0] == '@') {
    const std::string path = tokens.substr(1);
    if (!ReadFile(path, tokens)) {
      error = "cannot read the keys file '" + path + "'";
      return nullptr;
    }
  }
  auto script = ParseKeyScript(tokens, error);
  if (!script) return nullptr;
  return std::make_unique<HeadlessBackend>(std::move(*script), o.startTime);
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
  front.windowed = o.windowed;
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
  error = windowError.empty() ? "no display and no terminal to play on (try --headless, see --help)"
                              : windowError + ", and no terminal to play on instead";
  return nullptr;
#endif
}

// The computer's settings. A headless run must give the same game every
// time, so there its deepest search is bounded by positions, not by time, and
// its random level draws from a fixed seed.
ComputerSettings ComputerFor(const Options& o) {
  ComputerSettings settings;
  settings.south = o.computerSouth;
  settings.north = o.computerNorth;
  settings.level = o.level;
  if (o.headless) {
    settings.budget.positions = kHeadlessSearchPositions;
    settings.seed = 1;
  } else {
    settings.budget.seconds = 1.0;
    settings.seed = std::random_device{}();
  }
  return settings;
}

int RunProgram(const Options& o, const Edition& ed, std::ostream& out, std::ostream& err,
               const MatchHooks* hooks) {
  const std::string name = ProgramName(ed);
  std::string error;
  // The scripted keys are checked first, then the trace file; a front end
  // opens only once both are in order.
  std::unique_ptr<Backend> backend;
  if (o.headless && !(backend = MakeHeadlessBackend(o, error))) {
    err << name << ": " << error << '\n';
    return 2;
  }
  std::ofstream traceFile;
  std::optional<Trace> trace;
  if (!o.trace.empty()) {
    traceFile.open(o.trace, std::ios::binary | std::ios::trunc);
    if (!traceFile) {
      err << name << ": cannot write the trace file '" << o.trace << "'\n";
      return 1;
    }
    trace.emplace(traceFile);
  }
  if (!o.headless && !(backend = MakeFrontEnd(o, ed, error))) {
    err << name << ": " << error << '\n';
    return 2;
  }

  Services io(*backend, trace ? &*trace : nullptr);
  Program p(io, ed);
  if (hooks) p.hooks = *hooks;
  if (o.computerSouth || o.computerNorth) p.computer = std::make_unique<ComputerSide>(ComputerFor(o));
  try {
    Main(p);
  } catch (const ProgramEnded&) {
  } catch (const RunStopped&) {
  }
  traceFile.close();

  if (!o.headless) return 0;
  DumpFooter footer;
  footer.time = io.ReadTimer();
  footer.tones = io.TonesStarted();
  footer.pauseUnit = kPauseUnit;
  footer.ended = io.Ended();
  footer.southClock = p.clocks.SouthClock;
  footer.northClock = p.clocks.NorthClock;
  WriteDump(out, io.frame(), footer);
  out.flush();
  if (!o.screenshot.empty() && !WritePng(o.screenshot, io.frame(), error)) {
    err << name << ": " << error << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int Run(const std::vector<std::string>& args, const Edition& ed, std::ostream& out, std::ostream& err,
        const MatchHooks* hooks) {
  const std::string name = ProgramName(ed);
  try {
    std::string error;
    const auto options = ParseOptions(args, error);
    if (!options) {
      err << name << ": " << error << '\n';
      return 2;
    }
    if (options->help) {
      out << Usage(name);
      return 0;
    }
    if (options->version) {
      out << Cp437ToUtf8(std::string(ed.version.View())) << '\n';
      return 0;
    }
    return RunProgram(*options, ed, out, err, hooks);
  } catch (const std::exception& e) {
    err << name << ": " << e.what() << '\n';
    return 1;
  } catch (...) {
    err << name << ": stopped by an unexpected error\n";
    return 1;
  }
}

}  // namespace ituma
