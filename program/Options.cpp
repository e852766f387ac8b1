/*
 * Turns the command line into an Options value from one table of rules, each giving an option's
 * name, what it takes, the runs it means something in, an option it needs and a function that
 * stores its value. ParseOptions gives the names to ReadCommandLine, which hands back the index of
 * a rule and the text given for it, and the rule's function checks and stores that text. Checks
 * between options follow once the whole line is read, and the kind of run is worked out last, to
 * be held against the options given. The first thing found wrong ends the parse with one message.
 */
#include "program/Options.h"

#include <bitset>
#include <cstddef>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "computer/Levels.h"
#include "editions/Edition.h"
#include "pc/CommandLine.h"
#include "pc/DecimalText.h"
#include "pc/Messages.h"

namespace ituma {
namespace {

// Reads text[at] and text[at + 1] unchecked, so the caller makes sure that both exist. Comparing
// characters refuses signs and blanks. A false return may still have changed value, as with "75"
// against 59.
bool TwoDigits(const std::string& text, std::size_t at, int largest, int& value) {
  const char a = text[at], b = text[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return false;
  value = (a - '0') * 10 + (b - '0');
  return value <= largest;
}

}  // namespace

std::optional<double> ParseTimeOfDay(const std::string& text) {
  int h = 0, m = 0, s = 0;
  // The length is tested first: it is what keeps the colon tests and the TwoDigits calls inside
  // the text. "9:05:00" has seven characters and is refused.
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
  if (!TwoDigits(text, 0, 23, h) || !TwoDigits(text, 3, 59, m) || !TwoDigits(text, 6, 59, s)) {
    return std::nullopt;
  }
  // "12:30:05" gives 43200 + 1800 + 5 = 45005. The largest result is 86399, for "23:59:59";
  // "24:00:00" is refused by the limit on the hours.
  return h * 3600.0 + m * 60.0 + s;
}

namespace {

// The runs an option means something in.
enum RunKind : unsigned {
  // One bit for each kind of run, so that a rule can name several: kPlayerRun is 2 | 4 = 6 and
  // kAnyRun is 7.
  kHeadlessRun = 1u << 0,
  kWindowRun = 1u << 1,
  kTerminalRun = 1u << 2,
  kPlayerRun = kWindowRun | kTerminalRun,  // a person plays, on either
  kAnyRun = kHeadlessRun | kPlayerRun,
};

// kFileName is a value that may not be empty. ParseOptions checks that for all such options,
// before their set is called.
enum class Takes { kNothing, kValue, kFileName };

struct OptionRule {
  std::string_view name;
  Takes takes;
  unsigned runs;           // where it means something
  // Must be empty or the exact name of an option in the table: ParseOptions dereferences what
  // RuleOf finds for it without a test.
  std::string_view needs;  // another option it means nothing without, or empty
  // Stores the value ("" for a flag), or says why it is wrong.
  bool (*set)(Options& o, const std::string& value, const Messages& words, std::string& error);
};

// Returns false so that a setter can end with this call. It adds the hint about the help itself,
// because a setter's message does not pass through the fail of ParseOptions.
bool BadValue(const Messages& words, std::string_view name, const std::string& value,
              std::string_view expected, std::string& error) {
  error = Fill(words.badValue, {name, value, expected}) + std::string(words.tryHelp);
  return false;
}

// Every option once. Adding one is adding its line here, and its field to
// Options.
constexpr OptionRule kOptionRules[] = {
    {"--help",
     Takes::kNothing,
     kAnyRun,
     {},
     [](Options& o, const std::string&, const Messages&, std::string&) { return o.help = true; }},
    {"--version",
     Takes::kNothing,
     kAnyRun,
     {},
     [](Options& o, const std::string&, const Messages&, std::string&) { return o.version = true; }},
    {"--headless",
     Takes::kNothing,
     kHeadlessRun,
     {},
     [](Options& o, const std::string&, const Messages&, std::string&) { return o.headless = true; }},
    {"--window",
     Takes::kNothing,
     kWindowRun,
     {},
     [](Options& o, const std::string&, const Messages&, std::string&) { return o.window = true; }},
    {"--terminal",
     Takes::kNothing,
     kTerminalRun,
     {},
     [](Options& o, const std::string&, const Messages&, std::string&) { return o.terminal = true; }},
    {"--windowed",
     Takes::kNothing,
     kWindowRun,
     {},
     [](Options& o, const std::string&, const Messages&, std::string&) { return o.windowed = true; }},
    {"--scale",
     Takes::kValue,
     kWindowRun,
     {},
     [](Options& o, const std::string& how, const Messages& words, std::string& error) {
       if (how != "sharp" && how != "4:3") return BadValue(words, "--scale", how, words.expectedScale, error);
       o.sharpScale = how == "sharp";
       return true;
     }},
    {"--drawing",
     Takes::kValue,
     kTerminalRun,
     {},
     [](Options& o, const std::string& how, const Messages& words, std::string& error) {
       // CellDrawing::kChosen has no word here: it stays only when the option is not given, which
       // keeps it apart from an explicit "none".
       if (how == "braille") {
         o.drawing = CellDrawing::kBraille;
       } else if (how == "lines") {
         o.drawing = CellDrawing::kLines;
       } else if (how == "ascii") {
         o.drawing = CellDrawing::kAscii;
       } else if (how == "none") {
         o.drawing = CellDrawing::kNone;
       } else {
         return BadValue(words, "--drawing", how, words.expectedDrawing, error);
       }
       return true;
     }},
    {"--no-mouse",
     Takes::kNothing,
     kTerminalRun,
     {},
     [](Options& o, const std::string&, const Messages&, std::string&) {
       o.mouse = false;
       return true;
     }},
    {"--palette",
     Takes::kValue,
     kPlayerRun,
     {},
     [](Options& o, const std::string& which, const Messages& words, std::string& error) {
       if (which != "standard" && which != "high-contrast")
         return BadValue(words, "--palette", which, words.expectedPalette, error);
       o.palette = which == "high-contrast" ? PaletteChoice::kHighContrast : PaletteChoice::kStandard;
       return true;
     }},
    {"--keys", Takes::kValue, kHeadlessRun, "--headless",
     [](Options& o, const std::string& keys, const Messages&, std::string&) {
       o.keys = keys;
       return true;
     }},
    {"--screenshot", Takes::kFileName, kHeadlessRun, "--headless",
     [](Options& o, const std::string& file, const Messages&, std::string&) {
       // Not empty here, so an empty field in Options goes on meaning that no file was asked for.
       o.screenshot = file;
       return true;
     }},
    {"--trace",
     Takes::kFileName,
     kAnyRun,
     {},
     [](Options& o, const std::string& file, const Messages&, std::string&) {
       o.trace = file;
       return true;
     }},
    {"--record",
     Takes::kFileName,
     kAnyRun,
     {},
     [](Options& o, const std::string& file, const Messages&, std::string&) {
       o.record = file;
       return true;
     }},
    {"--start-time", Takes::kValue, kHeadlessRun, "--headless",
     [](Options& o, const std::string& text, const Messages& words, std::string& error) {
       const auto t = ParseTimeOfDay(text);
       if (!t) return BadValue(words, "--start-time", text, words.expectedTime, error);
       o.startTime = *t;
       return true;
     }},
    {"--computer",
     Takes::kValue,
     kAnyRun,
     {},
     [](Options& o, const std::string& side, const Messages& words, std::string& error) {
       // "both" sets the two flags. An unknown word sets neither, and that is how the test below
       // recognises it.
       o.computerSouth = side == "south" || side == "both";
       o.computerNorth = side == "north" || side == "both";
       if (!o.computerSouth && !o.computerNorth)
         return BadValue(words, "--computer", side, words.expectedSide, error);
       return true;
     }},
    {"--level", Takes::kValue, kAnyRun, "--computer",
     [](Options& o, const std::string& text, const Messages& words, std::string& error) {
       // A level in whole digits, without a leading 0.
       int level = 0;
       // At most two characters and no leading 0, so "0", "05" and "100" fail here, and the number
       // built below cannot pass 99.
       bool digits = !text.empty() && text.size() <= 2 && text[0] != '0';
       for (const char c : text) {
         // Also ends the loop at its first step when the test above failed, so a long text is
         // never added up.
         if (!digits || c < '0' || c > '9') {
           digits = false;
           break;
         }
         level = level * 10 + (c - '0');
       }
       if (!digits || level < computer::kMinLevel || level > computer::kMaxLevel)
         return BadValue(
             words, "--level", text,
             Fill(words.expectedLevels, {DecimalText(computer::kMinLevel), DecimalText(computer::kMaxLevel)}),
             error);
       o.level = level;
       return true;
     }},
    {"--join",
     Takes::kValue,
     kPlayerRun,
     {},
     [](Options& o, const std::string& link, const Messages& words, std::string& error) {
       // ParseOptions takes an empty join to mean that no room was asked for, so an empty link has
       // to be refused rather than stored.
       if (link.empty()) return BadValue(words, "--join", link, words.expectedLink, error);
       o.join = link;
       return true;
     }},
};

constexpr std::size_t kOptionCount = std::size(kOptionRules);

// Finds an exact name; the index returned also serves for the bits of given in ParseOptions.
std::optional<std::size_t> RuleOf(std::string_view name) {
  for (std::size_t r = 0; r < kOptionCount; ++r) {
    if (kOptionRules[r].name == name) return r;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  return ParseOptions(args, EnglishEdition().messages, error);
}

// Returns nothing with error filled in, or the options with error left as it was.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, const Messages& words,
                                    std::string& error) {
  Options o;
  // Remembers what was typed, which the values alone cannot tell: "--level 5" stores the default
  // level, yet without --computer it must still be refused.
  std::bitset<kOptionCount> given;
  const auto fail = [&](std::string message) {
    error = std::move(message) + std::string(words.tryHelp);
    return std::nullopt;
  };
  std::vector<OptionSpelling> spellings;
  // Pushed in the table's order, because the index that comes back from ReadCommandLine is used
  // directly on kOptionRules.
  for (const OptionRule& rule : kOptionRules) spellings.push_back({rule.name, rule.takes != Takes::kNothing});
  std::optional<CommandLineFault> fault;
  const bool read = ReadCommandLine(
      args, spellings,
      [&](std::size_t r, const std::string& value) {
        const OptionRule& rule = kOptionRules[r];
        given[r] = true;
        if (rule.takes == Takes::kFileName && value.empty()) {
          error = Fill(words.needsFileName, {rule.name}) + std::string(words.tryHelp);
          return false;
        }
        return rule.set(o, value, words, error);
      },
      fault);
  // These are faults in the form of the line, found by the reader; a value refused by the callback
  // comes out at the test of read below.
  if (fault) {
    const std::string& name = fault->name;
    switch (fault->kind) {
      case CommandLineFault::kUnknownOption:
        return fail(Fill(words.unknownOption, {name}));
      case CommandLineFault::kUnexpectedArgument:
        return fail(Fill(words.unexpectedArgument, {name}));
      case CommandLineFault::kGivenTwice:
        return fail(Fill(words.givenTwice, {name}));
      case CommandLineFault::kTakesNoValue:
        return fail(Fill(words.takesNoValue, {name}));
      case CommandLineFault::kNeedsValue:
        return fail(Fill(words.needsValue, {name}));
    }
  }
  // No fault, so the callback refused a value and has already written the whole message, hint
  // included.
  if (!read) return std::nullopt;
  // Ahead of the checks between options, so "--help --level 3" gives the help although --computer
  // is absent. A bad value, as in "--help --level x", has failed by now.
  if (o.help || o.version) return o;
  for (std::size_t r = 0; r < kOptionCount; ++r) {
    const std::string_view needs = kOptionRules[r].needs;
    // Looks at what was given, not at the order: "--keys" may stand before or after "--headless".
    if (given[r] && !needs.empty() && !given[*RuleOf(needs)]) {
      return fail(Fill(words.needsOption, {kOptionRules[r].name, needs}));
    }
  }
  // Has to come before the run is chosen, where --window would otherwise win without a word.
  if (o.window && o.terminal) return fail(std::string(words.windowOrTerminal));
  if (!o.join.empty()) {
    // The room's game is the server's: what it plays is set when it is made.
    if (given[*RuleOf("--record")]) return fail(Fill(words.meansNothingWith, {"--record", "--join"}));
    // With --join the computer may play one side at most.
    if (o.computerSouth && o.computerNorth) return fail(std::string(words.roomComputerBoth));
  }
  // At most one of the two is set by now, so the message names the one that was given.
  if (o.headless && (o.window || o.terminal)) {
    return fail(Fill(words.headlessWith, {o.window ? "--window" : "--terminal"}));
  }
  // Neither --window nor --terminal: the program chooses where a person
  // plays, so what either of them takes is in order.
  const unsigned run = o.headless   ? kHeadlessRun
                       : o.window   ? kWindowRun
                       : o.terminal ? kTerminalRun
                                    : kPlayerRun;
  // With no kind of run given this says "--terminal", but that is not shown: the rules that
  // exclude kPlayerRun are --headless itself and options that need it, and those were refused
  // above.
  const char* runName = o.headless ? "--headless" : o.window ? "--window" : "--terminal";
  for (std::size_t r = 0; r < kOptionCount; ++r) {
    // "--scale" with "--terminal" gives 2 & 4 = 0 and is refused; "--palette" gives 6 & 4 = 4 and
    // passes. This also refuses "--join" with "--headless".
    if (given[r] && (kOptionRules[r].runs & run) == 0) {
      return fail(Fill(words.meansNothingWith, {kOptionRules[r].name, runName}));
    }
  }
  return o;
}

// The help, in the edition's words: README and the manual pages give the
// same synopsis (a test compares them).
std::string Usage(const std::string& program, const Messages& words) {
  // Built from the same limits that the --level rule tests, so the help and the parser agree when
  // they change.
  const std::string levels = DecimalText(computer::kMinLevel) + ".." + DecimalText(computer::kMaxLevel);
  const std::string lowest = DecimalText(computer::kMinLevel);
  const std::string highest = DecimalText(computer::kMaxLevel);
#ifdef __EMSCRIPTEN__
  // The page takes its options as its parameters, and only these.
  return Fill(words.pageHelp, {program, levels, lowest, highest});
#else
  return Fill(words.help, {program, levels, lowest, highest});
#endif
}

}  // namespace ituma
