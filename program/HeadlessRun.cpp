#include "program/HeadlessRun.h"

#include <cstdio>
#include <sstream>
#include <utility>

#include "platform/TimerTicks.h"
#include "platform/headless/Dump.h"
#include "platform/headless/Headless.h"
#include "platform/headless/KeyScript.h"
#include "platform/headless/Png.h"

namespace ituma {
namespace {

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

}  // namespace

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

bool EndHeadlessRun(const Options& o, Program& p, TextSink& out, std::string& error) {
  DumpFooter footer;
  footer.time = TicksToSeconds(p.io.ReadTimer());
  footer.tones = p.io.TonesStarted();
  footer.pauseUnit = kPauseUnit;
  footer.ended = p.io.Ended();
  footer.southClock = TicksToSeconds(p.clocks.SouthClock);
  footer.northClock = TicksToSeconds(p.clocks.NorthClock);
  std::ostringstream dump;
  WriteDump(dump, p.io.frame(), footer);
  out.Write(dump.str());
  out.Flush();
  return o.screenshot.empty() || WritePng(o.screenshot, p.io.frame(), error);
}

}  // namespace ituma
