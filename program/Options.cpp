#include "program/Options.h"

#include <bitset>
#include <cstddef>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "computer/Levels.h"
#include "pc/CommandLine.h"

namespace ituma {
namespace {

bool TwoDigits(const std::string& text, std::size_t at, int largest, int& value) {
  const char a = text[at], b = text[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return false;
  value = (a - '0') * 10 + (b - '0');
  return value <= largest;
}

}  // namespace

std::optional<double> ParseTimeOfDay(const std::string& text) {
  int h = 0, m = 0, s = 0;
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
  if (!TwoDigits(text, 0, 23, h) || !TwoDigits(text, 3, 59, m) || !TwoDigits(text, 6, 59, s)) {
    return std::nullopt;
  }
  return h * 3600.0 + m * 60.0 + s;
}

namespace {

// The runs an option means something in.
enum RunKind : unsigned {
  kHeadlessRun = 1u << 0,
  kWindowRun = 1u << 1,
  kTerminalRun = 1u << 2,
  kPlayerRun = kWindowRun | kTerminalRun,  // a person plays, on either
  kAnyRun = kHeadlessRun | kPlayerRun,
};

enum class Takes { kNothing, kValue, kFileName };

struct OptionRule {
  std::string_view name;
  Takes takes;
  unsigned runs;           // where it means something
  std::string_view needs;  // another option it means nothing without, or empty
  // Stores the value ("" for a flag), or says why it is wrong.
  bool (*set)(Options& o, const std::string& value, std::string& error);
};

bool BadValue(std::string_view name, const std::string& value, const char* expected, std::string& error) {
  error = "bad " + std::string(name) + " '" + value + "': expected " + expected + " (try --help)";
  return false;
}

// Every option once. Adding one is adding its line here, and its field to
// Options.
constexpr OptionRule kOptionRules[] = {
    {"--help",
     Takes::kNothing,
     kAnyRun,
     {},
     [](Options& o, const std::string&, std::string&) { return o.help = true; }},
    {"--version",
     Takes::kNothing,
     kAnyRun,
     {},
     [](Options& o, const std::string&, std::string&) { return o.version = true; }},
    {"--headless",
     Takes::kNothing,
     kHeadlessRun,
     {},
     [](Options& o, const std::string&, std::string&) { return o.headless = true; }},
    {"--window",
     Takes::kNothing,
     kWindowRun,
     {},
     [](Options& o, const std::string&, std::string&) { return o.window = true; }},
    {"--terminal",
     Takes::kNothing,
     kTerminalRun,
     {},
     [](Options& o, const std::string&, std::string&) { return o.terminal = true; }},
    {"--windowed",
     Takes::kNothing,
     kWindowRun,
     {},
     [](Options& o, const std::string&, std::string&) { return o.windowed = true; }},
    {"--scale",
     Takes::kValue,
     kWindowRun,
     {},
     [](Options& o, const std::string& how, std::string& error) {
       if (how != "sharp" && how != "4:3") return BadValue("--scale", how, "sharp or 4:3", error);
       o.sharpScale = how == "sharp";
       return true;
     }},
    {"--drawing",
     Takes::kValue,
     kTerminalRun,
     {},
     [](Options& o, const std::string& how, std::string& error) {
       if (how == "braille") {
         o.drawing = CellDrawing::kBraille;
       } else if (how == "lines") {
         o.drawing = CellDrawing::kLines;
       } else if (how == "ascii") {
         o.drawing = CellDrawing::kAscii;
       } else if (how == "none") {
         o.drawing = CellDrawing::kNone;
       } else {
         return BadValue("--drawing", how, "braille, lines, ascii or none", error);
       }
       return true;
     }},
    {"--no-mouse",
     Takes::kNothing,
     kTerminalRun,
     {},
     [](Options& o, const std::string&, std::string&) {
       o.mouse = false;
       return true;
     }},
    {"--palette",
     Takes::kValue,
     kPlayerRun,
     {},
     [](Options& o, const std::string& which, std::string& error) {
       if (which != "standard" && which != "high-contrast")
         return BadValue("--palette", which, "standard or high-contrast", error);
       o.palette = which == "high-contrast" ? PaletteChoice::kHighContrast : PaletteChoice::kStandard;
       return true;
     }},
    {"--keys", Takes::kValue, kHeadlessRun, "--headless",
     [](Options& o, const std::string& keys, std::string&) {
       o.keys = keys;
       return true;
     }},
    {"--screenshot", Takes::kFileName, kHeadlessRun, "--headless",
     [](Options& o, const std::string& file, std::string&) {
       o.screenshot = file;
       return true;
     }},
    {"--trace",
     Takes::kFileName,
     kAnyRun,
     {},
     [](Options& o, const std::string& file, std::string&) {
       o.trace = file;
       return true;
     }},
    {"--record",
     Takes::kFileName,
     kAnyRun,
     {},
     [](Options& o, const std::string& file, std::string&) {
       o.record = file;
       return true;
     }},
    {"--start-time", Takes::kValue, kHeadlessRun, "--headless",
     [](Options& o, const std::string& text, std::string& error) {
       const auto t = ParseTimeOfDay(text);
       if (!t) return BadValue("--start-time", text, "HH:MM:SS", error);
       o.startTime = *t;
       return true;
     }},
    {"--computer",
     Takes::kValue,
     kAnyRun,
     {},
     [](Options& o, const std::string& side, std::string& error) {
       o.computerSouth = side == "south" || side == "both";
       o.computerNorth = side == "north" || side == "both";
       if (!o.computerSouth && !o.computerNorth)
         return BadValue("--computer", side, "north, south or both", error);
       return true;
     }},
    {"--level", Takes::kValue, kAnyRun, "--computer",
     [](Options& o, const std::string& text, std::string& error) {
       // A level in whole digits, without a leading 0.
       int level = 0;
       bool digits = !text.empty() && text.size() <= 2 && text[0] != '0';
       for (const char c : text) {
         if (!digits || c < '0' || c > '9') {
           digits = false;
           break;
         }
         level = level * 10 + (c - '0');
       }
       if (!digits || level < computer::kMinLevel || level > computer::kMaxLevel)
         return BadValue(
             "--level", text,
             (std::to_string(computer::kMinLevel) + " to " + std::to_string(computer::kMaxLevel)).c_str(),
             error);
       o.level = level;
       return true;
     }},
    {"--join",
     Takes::kValue,
     kPlayerRun,
     {},
     [](Options& o, const std::string& link, std::string& error) {
       if (link.empty()) return BadValue("--join", link, "a room's link or a server's address", error);
       o.join = link;
       return true;
     }},
};

constexpr std::size_t kOptionCount = std::size(kOptionRules);

std::optional<std::size_t> RuleOf(std::string_view name) {
  for (std::size_t r = 0; r < kOptionCount; ++r) {
    if (kOptionRules[r].name == name) return r;
  }
  return std::nullopt;
}

std::string Quoted(std::string_view name) { return "option '" + std::string(name) + "'"; }

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  std::bitset<kOptionCount> given;
  const auto fail = [&](std::string message) {
    error = std::move(message) + " (try --help)";
    return std::nullopt;
  };
  std::vector<OptionSpelling> spellings;
  for (const OptionRule& rule : kOptionRules) spellings.push_back({rule.name, rule.takes != Takes::kNothing});
  std::optional<CommandLineFault> fault;
  const bool read = ReadCommandLine(
      args, spellings,
      [&](std::size_t r, const std::string& value) {
        const OptionRule& rule = kOptionRules[r];
        given[r] = true;
        if (rule.takes == Takes::kFileName && value.empty()) {
          error = Quoted(rule.name) + " needs a file name (try --help)";
          return false;
        }
        return rule.set(o, value, error);
      },
      fault);
  if (fault) {
    const std::string& name = fault->name;
    switch (fault->kind) {
      case CommandLineFault::kUnknownOption:
        return fail("unknown option '" + name + "'");
      case CommandLineFault::kUnexpectedArgument:
        return fail("unexpected argument '" + name + "'");
      case CommandLineFault::kGivenTwice:
        return fail(Quoted(name) + " is given twice");
      case CommandLineFault::kTakesNoValue:
        return fail(Quoted(name) + " takes no value");
      case CommandLineFault::kNeedsValue:
        return fail(Quoted(name) + " needs a value");
    }
  }
  if (!read) return std::nullopt;
  if (o.help || o.version) return o;
  for (std::size_t r = 0; r < kOptionCount; ++r) {
    const std::string_view needs = kOptionRules[r].needs;
    if (given[r] && !needs.empty() && !given[*RuleOf(needs)]) {
      return fail(Quoted(kOptionRules[r].name) + " needs " + std::string(needs));
    }
  }
  if (o.window && o.terminal) return fail("choose one of --window and --terminal");
  if (!o.join.empty()) {
    // The room's game is the server's: what it plays is set when it is made.
    if (given[*RuleOf("--record")]) return fail("option '--record' means nothing with --join");
    if (o.computerSouth && o.computerNorth) return fail("a room's computer plays north or south, not both");
  }
  if (o.headless && (o.window || o.terminal)) {
    return fail(std::string("--headless cannot be used with ") + (o.window ? "--window" : "--terminal"));
  }
  // Neither --window nor --terminal: the program chooses where a person
  // plays, so what either of them takes is in order.
  const unsigned run = o.headless   ? kHeadlessRun
                       : o.window   ? kWindowRun
                       : o.terminal ? kTerminalRun
                                    : kPlayerRun;
  const char* runName = o.headless ? "--headless" : o.window ? "--window" : "--terminal";
  for (std::size_t r = 0; r < kOptionCount; ++r) {
    if (given[r] && (kOptionRules[r].runs & run) == 0) {
      return fail(Quoted(kOptionRules[r].name) + " means nothing with " + runName);
    }
  }
  return o;
}

// The synopsis: README and the manual pages give the same (a test compares
// them).
std::string Usage(const std::string& program) {
  const std::string levels = std::to_string(computer::kMinLevel) + ".." + std::to_string(computer::kMaxLevel);
  const std::string lowest = std::to_string(computer::kMinLevel);
  const std::string highest = std::to_string(computer::kMaxLevel);
#ifdef __EMSCRIPTEN__
  // The page takes its options as its parameters, and only these.
  return "Usage: " + program + ".html?computer=north|south|both&level=" + levels + "&scale=sharp|4:3\n" +
         "       &palette=standard|high-contrast, or ?help, or ?version\n"
         "\n"
         "Plays ITUMA, the African sowing game for two players at one keyboard.\n"
         "\n"
         "  ?computer=SIDE      the computer plays north, south or both (a demonstration)\n"
         "  ?level=N            the computer's strength, " +
         lowest + " (a beginner) to " + highest + " (strongest,\n" +
         "                      the default)\n"
         "  ?scale=sharp        show the picture at the largest whole-number scale\n"
         "                      (square pixels) rather than at 4:3 (?scale=4:3, the\n"
         "                      default)\n"
         "  ?palette=high-contrast  colours that stand out from black by 7:1 or more\n"
         "  ?version            show the version\n"
         "  ?help               show this help\n"
         "\n"
         "Alt+B reads the whole screen out to a screen reader; what changes is read\n"
         "out as it changes.\n";
#endif
  const std::string more = "\n       " + std::string(program.size() + 1, ' ');
  return "Usage: " + program + " [--window | --terminal] [--windowed] [--scale sharp|4:3]" + more +
         "[--computer north|south|both [--level " + levels + "]]" + more +
         "[--drawing braille|lines|ascii|none]" + more + "[--palette standard|high-contrast] [--no-mouse]" +
         more + "[--trace FILE] [--record FILE] [--join LINK]\n" + "       " + program +
         " --headless [--keys TOKENS|@FILE] [--start-time HH:MM:SS]" + more + "[--screenshot FILE.png]" +
         more + "[--computer north|south|both [--level " + levels + "]]" + more +
         "[--trace FILE] [--record FILE]\n" + "       " + program + " --help | --version\n" +
         "\n"
         "Plays ITUMA, the African sowing game for two players at one keyboard.\n"
         "\n"
         "  --window            play in a window (the default when there is a display)\n"
         "  --terminal          play in this terminal\n"
         "  --windowed          start the window as a window rather than full-screen\n"
         "                      (F11 or Alt+Enter switches while it plays; its close\n"
         "                      button or Alt+F4 ends the program)\n"
         "  --scale sharp       show the picture at the largest whole-number scale\n"
         "                      (square pixels) rather than at 4:3 (--scale 4:3, the\n"
         "                      default)\n"
         "  --drawing HOW       how the terminal shows the boxes and rings: braille (the\n"
         "                      default in UTF-8), lines, ascii, or none (blank, for a\n"
         "                      screen reader)\n"
         "  --palette high-contrast  colours that stand out from black by 7:1 or more\n"
         "                      (--palette standard, the default: the PC's)\n"
         "  --no-mouse          the terminal leaves the mouse to itself (to select text)\n"
         "                      instead of reporting its presses to the game\n"
         "  --computer SIDE     the computer plays north, south or both (a demonstration)\n"
         "  --level N           the computer's strength, " +
         lowest + " (a beginner) to " + highest + " (strongest,\n" +
         "                      the default)\n"
         "  --headless          play the keys of --keys with a virtual timer, then print\n"
         "                      the screen's text, its colours and a footer\n"
         "  --keys TOKENS       the keys, separated by blanks: SPACE ENTER ESC UP DOWN\n"
         "                      LEFT RIGHT HOME END PGUP PGDN INS DEL F1..F10 or one\n"
         "                      character; +S waits S seconds before the next key;\n"
         "                      ~KEY types KEY ahead; CLICK:X,Y presses the pointer\n"
         "                      on pixel X,Y of the 640x350 picture; @FILE reads the\n"
         "                      tokens from FILE\n"
         "  --start-time T      the virtual time of day to start at (default 12:00:00)\n"
         "  --screenshot FILE   write the final picture as a PNG\n"
         "  --trace FILE        write one line per display, key, timer and sound call\n"
         "  --record FILE       write every key read, with its moment, as a key script\n"
         "                      that --headless --keys @FILE plays again (its first line\n"
         "                      gives the options)\n"
         "  --join LINK         play in a room of a server, with the other player on a\n"
         "                      device of their own: LINK is the room's link\n"
         "                      (http://HOST:PORT/en.html?room=CODE); the server's address\n"
         "                      alone (http://HOST:PORT) makes a room and shows its link\n"
         "  --version           print the version\n"
         "  --help              print this help\n"
         "\n"
         "Each option may be given once, and only where it means something: --windowed\n"
         "and --scale in the window, --drawing and --no-mouse in the terminal, --palette\n"
         "and --join in either, --keys, --start-time and --screenshot in a headless run.\n"
         "A value may also follow its option after '=': --level=3.\n";
}

}  // namespace ituma
