/*
 * Turns the keys option into a scripted back end and, once the run is over, turns the program's
 * state into a text dump and an optional picture. Keys given directly and keys read from a file
 * meet in ParseKeyScript, so both obey the same syntax. Failures come back as nullptr or false
 * with the reason in `error`.
 */
#include "program/HeadlessRun.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <utility>

#include "pc/TimerTicks.h"
#include "platform/headless/Dump.h"
#include "platform/headless/Headless.h"
#include "platform/headless/KeyScript.h"
#include "platform/headless/Png.h"

namespace ituma {
namespace {

// The text of a keys file, read up to one byte past the bound so that a
// larger file (or an endless one, a device) is known as such.
enum class Read { kOk, kFailed, kTooLarge };
Read ReadKeysFile(const std::string& path, const Messages& words, std::string& text, std::string& reason) {
  // Cleared so that a failure which leaves errno at 0 is told apart and gets the general wording
  // instead of a stale reason.
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    reason = errno != 0 ? std::string(std::strerror(errno)) : std::string(words.keysCannotBeOpened);
    return Read::kFailed;
  }
  text.clear();
  char buffer[65536];
  std::size_t n = 0;
  // The size test must come first: it keeps the subtraction at 1 or more. With exactly
  // kLargestKeysFile bytes held, one more is asked for; getting it ends the loop and means too
  // large.
  while (text.size() <= kLargestKeysFile &&
         (n = std::fread(buffer, 1, std::min(sizeof buffer, kLargestKeysFile + 1 - text.size()), file)) > 0) {
    text.append(buffer, n);
  }
  // Both are taken before fclose, which ends the stream's life and may change errno.
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed) {
    reason = error != 0 ? std::string(std::strerror(error)) : std::string(words.keysCannotBeRead);
    return Read::kFailed;
  }
  return text.size() > kLargestKeysFile ? Read::kTooLarge : Read::kOk;
}

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend(const Options& o, const Messages& words, std::string& error) {
  std::string tokens = o.keys;
  if (!tokens.empty() && tokens[0] == '@') {
    const std::string path = tokens.substr(1);
    std::string text, reason;
    switch (ReadKeysFile(path, words, text, reason)) {
      case Read::kOk:
        break;
      case Read::kFailed:
        error = Fill(words.cannotReadKeys, {QuoteToken(path, 4096), reason});
        return nullptr;
      case Read::kTooLarge:
        // The shift turns bytes into whole mebibytes: 2097152 would be told as 2.
        error = Fill(words.keysTooLarge, {QuoteToken(path, 4096), std::to_string(kLargestKeysFile >> 20)});
        return nullptr;
    }
    tokens = KeyFileTokens(text);
  }
  auto script = ParseKeyScript(tokens, words, error);
  if (!script) return nullptr;
  return std::make_unique<HeadlessBackend>(std::move(*script), o.startTime);
}

bool CanWriteScreenshot(const Options& o, const Messages& words, std::string& error) {
  return o.screenshot.empty() || CanWritePng(o.screenshot, words, error);
}

DumpFooter FooterOf(const Program& p) {
  DumpFooter footer;
  footer.time = TicksToSeconds(p.io.ReadTimer());
  footer.tones = p.io.TonesStarted();
  footer.pauseUnit = kPauseUnit;
  footer.ended = p.io.Ended();
  footer.southClock = TicksToSeconds(p.clocks.southClock);
  footer.northClock = TicksToSeconds(p.clocks.northClock);
  return footer;
}

bool EndHeadlessRun(const Options& o, Program& p, TextSink& out, const Messages& words, std::string& error) {
  std::ostringstream dump;
  WriteDump(dump, p.io.frame(), FooterOf(p));
  // The dump goes out before the picture is tried, so a failed screenshot doesn't cost the dump.
  out.Write(dump.str());
  out.Flush();
  return o.screenshot.empty() || WritePng(o.screenshot, p.io.frame(), words, error);
}

}  // namespace ituma
