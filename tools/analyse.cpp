// Reads positions, one a line, and prints the box the computer plays in
// each with its value for the side to move, and whether the value is exact
// (the endgame table's) or a search's estimate.
// Input:  S|N b1 b2 ... b12 south north   (side to move, the boxes 1..12,
//         SOUTH's and NORTH's captures)
// Output: box value exact|searched        (with --all: every playable box)
// Usage: ituma_analyse [--level L] [--positions P] [--all]
//
// What it could not do is said: a read or write error, or a shortage of
// memory, is one line on standard error and status 1.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "computer/Player.h"
#include "pc/CommandLine.h"
#include "platform/headless/KeyScript.h"
#include "tools/WholeNumber.h"

using namespace ituma;
using namespace ituma::computer;

namespace {

const char* gProgram = "ituma_analyse";

// No position needs more: a longer line is refused as it is read, without
// being kept.
constexpr std::size_t kLongestLine = 4096;
// How much of a refused line its error quotes.
constexpr std::size_t kQuoted = 100;
constexpr long long kMostPositions = 1'000'000'000'000;

// After a wrong command line's reason, as tools say how they are used.
int Usage() {
  std::fprintf(stderr, "usage: %s [--level %d..%d] [--positions P] [--all] < positions (try --help)\n",
               gProgram, kMinLevel, kMaxLevel);
  return 2;
}

std::string Help() {
  char text[2048];
  std::snprintf(text, sizeof text,
                "Usage: %s [--level %d..%d] [--positions P] [--all] < positions\n"
                "\n"
                "Reads positions of ITUMA, one a line (S or N to move, the seeds of boxes 1\n"
                "to 12, then SOUTH's and NORTH's captures), and prints for each the box the\n"
                "computer plays, the value for the side to move, and exact (the endgame\n"
                "table's) or searched.\n"
                "\n"
                "  --level N       the computer's strength, %d (a beginner) to %d (the\n"
                "                  strongest, the default)\n"
                "  --positions P   the search's budget for each line, 1 to %lld\n"
                "                  positions (default 2000000)\n"
                "  --all           every box the side to move can play, each with its value\n"
                "  --version       print the version\n"
                "  --help          print this help\n",
                gProgram, kMinLevel, kMaxLevel, kMinLevel, kMaxLevel, kMostPositions);
  return text;
}

void Say(const std::string& message) { std::fprintf(stderr, "%s: %s\n", gProgram, message.c_str()); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The words of a line, split at blanks; every other byte (a NUL among them)
// belongs to a word.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    const std::size_t start = at;
    while (at < line.size() && !IsBlank(line[at])) ++at;
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

// A position from a line, or the reason it is not one.
bool Parse(std::string_view line, Position& p, std::string& why) {
  const auto words = Words(line);
  if (words.empty() || (words[0] != "S" && words[0] != "N")) {
    why = "the side to move must be S or N";
    return false;
  }
  p.toMove = words[0] == "S" ? Side::South : Side::North;
  constexpr std::size_t kNumbers = kBoxes + 2;
  if (words.size() < 1 + kNumbers) {
    why = "it needs 12 box counts and 2 captures";
    return false;
  }
  int numbers[kNumbers];
  for (std::size_t i = 0; i < kNumbers; ++i) {
    const std::string_view word = words[1 + i];
    const std::string text(word);
    const auto v = text.size() == word.size() && text.find('\0') == std::string::npos
                       ? tools::WholeNumber(text.c_str(), 0, kTotalSeeds)
                       : std::nullopt;
    if (!v) {
      why = QuoteToken(word) + " is not a count from 0 to " + std::to_string(kTotalSeeds);
      return false;
    }
    numbers[i] = static_cast<int>(*v);
  }
  if (words.size() > 1 + kNumbers) {
    why = QuoteToken(words[1 + kNumbers]) + " is one number too many";
    return false;
  }
  int total = 0;
  for (int i = 0; i < kBoxes; ++i) {
    p.box[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(numbers[i]);
    total += numbers[i];
  }
  p.southCaptures = static_cast<std::int8_t>(numbers[kBoxes]);
  p.northCaptures = static_cast<std::int8_t>(numbers[kBoxes + 1]);
  total += numbers[kBoxes] + numbers[kBoxes + 1];
  if (total != kTotalSeeds) {
    why = "its seeds add up to " + std::to_string(total) + ", not " + std::to_string(kTotalSeeds);
    return false;
  }
  if (PlayIsOver(p.southCaptures, p.northCaptures)) {
    why = "the game is over there";
    return false;
  }
  if (Starved(p)) {
    why = "the side to move has no seed (famine): there is no box to play";
    return false;
  }
  return true;
}

// Standard input, line by line, each kept up to kLongestLine bytes (the
// rest of a longer one is read and dropped). A UTF-8 byte order mark at the
// start is skipped.
class LineReader {
 public:
  enum class Got { kLine, kEnd, kFailed };
  // The next line in `line`, without its line break; `longer` tells that
  // it was cut. kFailed with errno's reason in `why`.
  Got Next(std::string& line, bool& longer, std::string& why) {
    line.clear();
    longer = false;
    bool any = false;
    for (;;) {
      if (at_ == size_) {
        if (ended_) return any ? Got::kLine : Got::kEnd;
        const ssize_t n = read(STDIN_FILENO, buffer_, sizeof buffer_);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
          why = std::strerror(errno);
          return Got::kFailed;
        }
        at_ = 0;
        size_ = static_cast<std::size_t>(n);
        ended_ = n == 0;
        if (first_ && size_ >= 3 && std::memcmp(buffer_, "\xEF\xBB\xBF", 3) == 0) at_ = 3;
        first_ = false;
        continue;
      }
      any = true;
      const char* start = buffer_ + at_;
      const auto* end = static_cast<const char*>(std::memchr(start, '\n', size_ - at_));
      const std::size_t length = end ? static_cast<std::size_t>(end - start) : size_ - at_;
      const std::size_t room = kLongestLine - std::min(line.size(), kLongestLine);
      line.append(start, std::min(length, room));
      longer = longer || length > room;
      at_ += length + (end ? 1 : 0);
      if (end) return Got::kLine;
    }
  }

 private:
  char buffer_[65536];
  std::size_t at_ = 0, size_ = 0;
  bool ended_ = false, first_ = true;
};

// Standard output, every write checked; the first failure's reason kept.
class Output {
 public:
  bool Write(const std::string& text) {
    if (!failure_.empty()) return false;
    wrote_ = true;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) Fail();
    return failure_.empty();
  }
  // Closes standard output, where a file system may report the last
  // failure. One that was closed before the start and got nothing is none.
  bool Close() {
    errno = 0;
    if (std::fclose(stdout) != 0 && failure_.empty() && (wrote_ || errno != EBADF)) Fail();
    return failure_.empty();
  }
  const std::string& Failure() const { return failure_; }

 private:
  void Fail() { failure_ = errno != 0 ? std::strerror(errno) : "the write failed"; }
  std::string failure_;
  bool wrote_ = false;
};

std::string Answer(const Choice& c) {
  return std::to_string(c.box) + " " + std::to_string(c.score) + " " + (c.exact ? "exact" : "searched");
}

int Analyse(int level, long long positions, bool all) {
  LineReader in;
  Output out;
  std::string line, why;
  bool longer = false;
  long long number = 0;
  int bad = 0;
  for (;;) {
    const LineReader::Got got = in.Next(line, longer, why);
    if (got == LineReader::Got::kFailed) {
      Say("cannot read standard input: " + why);
      out.Close();
      return 1;
    }
    if (got == LineReader::Got::kEnd) break;
    ++number;
    if (!longer && line.find_first_not_of(" \t\r") == std::string::npos) continue;
    Position p;
    std::string reason;
    if (longer) reason = "longer than " + std::to_string(kLongestLine) + " bytes, which no position is";
    if (reason.empty() && Parse(line, p, reason)) {
      // A new player for every line: the answer depends on the line alone.
      Player player(level, Budget{0.0, positions});
      std::string answer;
      if (all) {
        for (const Choice& c : player.ChooseAmongAll(p)) answer += (answer.empty() ? "" : "  ") + Answer(c);
      } else {
        answer = Answer(player.Choose(p));
      }
      if (!out.Write(answer + "\n")) break;
      continue;
    }
    std::fprintf(stderr, "line %lld: %s: %s\n", number, QuoteToken(line, kQuoted).c_str(), reason.c_str());
    ++bad;
    if (!out.Write("error\n")) break;
  }
  if (!out.Close()) {
    Say("write error: " + out.Failure());
    return 1;
  }
  return bad == 0 ? 0 : 1;
}

// --help and --version: their text on standard output, checked.
int Print(const std::string& text) {
  Output out;
  if (!out.Write(text) || !out.Close()) {
    Say("write error: " + out.Failure());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A file past the size limit (ulimit -f) is a failed write, said.
  std::signal(SIGXFSZ, SIG_IGN);
  int level = kMaxLevel;
  long long positions = 2000000;
  bool all = false;
  bool help = false, version = false;
  enum { kLevel, kPositions, kAll, kHelp, kVersion };
  const std::vector<OptionSpelling> spellings = {
      {"--level", true}, {"--positions", true}, {"--all", false}, {"--help", false}, {"--version", false}};
  std::optional<CommandLineFault> fault;
  const bool read = ReadCommandLine(
      std::vector<std::string>(argv + 1, argv + argc), spellings,
      [&](std::size_t option, const std::string& value) {
        switch (option) {
          case kLevel:
            if (const auto v = tools::WholeNumber(value.c_str(), kMinLevel, kMaxLevel)) {
              level = static_cast<int>(*v);
              return true;
            }
            Say("--level takes a whole number from " + std::to_string(kMinLevel) + " to " +
                std::to_string(kMaxLevel) + ", not " + QuoteToken(value));
            return false;
          case kPositions:
            if (const auto v = tools::WholeNumber(value.c_str(), 1, kMostPositions)) {
              positions = *v;
              return true;
            }
            Say("--positions takes a whole number from 1 to " + std::to_string(kMostPositions) + ", not " +
                QuoteToken(value));
            return false;
          case kAll:
            return all = true;
          case kHelp:
            return help = true;
          default:
            return version = true;
        }
      },
      fault);
  if (fault) {
    const std::string& name = fault->name;
    switch (fault->kind) {
      case CommandLineFault::kUnknownOption:
        Say("unknown option " + QuoteToken(name));
        break;
      case CommandLineFault::kUnexpectedArgument:
        Say("unexpected argument " + QuoteToken(name));
        break;
      case CommandLineFault::kGivenTwice:
        Say("option " + QuoteToken(name) + " is given twice");
        break;
      case CommandLineFault::kTakesNoValue:
        Say("option " + QuoteToken(name) + " takes no value");
        break;
      case CommandLineFault::kNeedsValue:
        Say(name + " needs a value");
        break;
    }
  }
  if (!read) return Usage();
  if (help || version) return Print(help ? Help() : std::string(gProgram) + " V." ITUMA_VERSION "\n");
  try {
    return Analyse(level, positions, all);
  } catch (const std::bad_alloc&) {
    Say("out of memory");
    return 1;
  }
}
