// The display calls read back from their lines: every kind of call made on
// traced services and replayed into fresh ones gives the same frame; junk
// with a display call's word is refused and changes nothing; other lines
// are left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "pc/DisplayCalls.h"
#include "pc/Services.h"
#include "pc/Trace.h"
#include "tests/pc/FakeBackend.h"

namespace ituma {
namespace {

// Checks that a trace can stand in for the screen it was taken from. Calls on one Services are
// written as text by its Trace, cut into lines here, stripped of their time by WithoutTime and
// handed to ReplayDisplayCall, which draws them on a second Services; SameFrame then compares the
// two pictures. A table of single lines pins down which are applied, refused, left alone or taken
// as the end. The remaining tests hold the two helpers to their rules: ReadDecimal must agree with
// strtod to the bit, and WithoutTime must cut nothing but a well-formed time.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The focus is compared by row and column, the two numbers that a focus line such as "focus 23 40"
// carries; the text given to SetFocus has no place there. The cursor is not compared either, so a
// test that cares about it must check it apart.
bool SameFrame(const Frame& a, const Frame& b) {
  return a.pixels == b.pixels && a.cells == b.cells && a.focus.row == b.focus.row &&
         a.focus.column == b.focus.column;
}

// The calls of each kind, made on traced services, then their lines
// replayed one by one into fresh services after each call.
TEST(DisplayCalls, EveryKindOfCallRebuildsTheFrame) {
  test::FakeBackend original, copy;
  std::ostringstream traceText;
  Trace trace(traceText);
  Services io(original, &trace);
  // The replica gets no trace of its own, so replaying does not add to the text being read.
  Services replica(copy);
  // Counts the lines already replayed and outlives each check. The whole trace is split again
  // every time, but the replica receives just the lines added since the last check, in order, and
  // so builds on the same earlier state as the original.
  std::size_t replayed = 0;
  const auto check = [&](const char* what) {
    const std::vector<std::string> lines = Lines(traceText.str());
    for (; replayed < lines.size(); ++replayed) {
      const Replayed result = ReplayDisplayCall(replica, WithoutTime(lines[replayed]));
      // Asks for "not refused" rather than "applied", since a line that is no display call may
      // stand in a trace and comes back as Other.
      EXPECT_NE(result, Replayed::Refused) << what << ": " << lines[replayed];
    }
    EXPECT_TRUE(SameFrame(io.frame(), replica.frame())) << what;
  };
  io.SetGraphicsScreen();
  check("mode");
  PrintAt(io, 3, 5, 14, "plain");
  check("a print");
  PrintAt(io, 4, 1, 12, "quotes \" and \\ backslashes \\\" \"\\");
  check("quotes and backslashes");
  // These are single bytes of the PC's character set, while a line holds UTF-8: a bare \xff inside
  // the quotes is refused in the table below. Each character must therefore survive the way to
  // UTF-8 and back.
  PrintAt(io, 5, 1, 15, "\x82\x8a\x88\x85\x93 \x01\x02\x1f\x7f\xdb\xff");
  check("accents, the PC's glyphs and character 255");
  // From column 70 a row of 80 has 11 cells left, and the text has 33 characters. The line holds
  // just the starting place, so the replica has to wrap it in the same way by itself.
  PrintAt(io, 6, 70, 3, "past the row's end, onto the next");
  check("a print that wraps");
  PrintAt(io, 24, 1, 7, "scrolls the rows up");
  // 70 dashes and 24 more characters make 94, more than the 80 cells of the last row, so the text
  // runs past the bottom of the screen.
  PrintAt(io, 25, 1, 9, std::string(70, '-') + " and wraps at the bottom");
  check("prints that scroll");
  io.DrawBox(10, 10, 200, 100, 4);
  io.DrawBox(12, 12, 198, 98, 4);
  check("two boxes, one inside the other");
  io.DrawEllipse(320, 175, 40, 10, 0.65);
  io.DrawEllipse(320, 175, 44, 10, 0.7);
  // One third has no short decimal form. The trace must write enough digits, 0.3333333333333333,
  // for the reader to get the same double back, or the replica could draw a slightly different
  // ring.
  io.DrawEllipse(100, 300, 30, 2, 1.0 / 3);
  check("rings and a ring around one");
  io.DrawBox(-20, 340, 700, 400, 7);
  io.DrawEllipse(630, 5, 30, 13, 0.5);
  check("drawing outside the picture");
  io.SetFocus(6, 12, "A 4");
  check("the focus");
  io.Tone(440, 3);
  io.Tone(1200, 1);
  check("tones");
  io.ClearScreen();
  check("clear");
  PrintAt(io, 1, 1, 10, "after the clear");
  check("a print after a clear");

  // Tones leave no mark on the frame, so the checks above cannot see a lost one; the back ends'
  // own lists are compared instead. The sizes must match first, because the loop indexes both
  // lists by the copy's size.
  ASSERT_EQ(copy.tones.size(), original.tones.size());
  for (std::size_t i = 0; i < copy.tones.size(); ++i) {
    EXPECT_EQ(copy.tones[i].hz, original.tones[i].hz);
    EXPECT_EQ(copy.tones[i].ticks, original.tones[i].ticks);
  }
}

struct LineCase {
  const char* name;
  // A std::string rather than a C string, because the PrintNul case has a zero byte in the middle
  // and gives its length, 17, to keep what follows it.
  std::string line;
  Replayed result;
};

// GoogleTest finds this by its name and argument type and uses it to show a parameter, in place of
// a dump of the struct's bytes.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name << ": " << c.line; }

class EachLine : public ::testing::TestWithParam<LineCase> {};

// A refused or ignored line draws, sounds and moves nothing.
TEST_P(EachLine, ReadsAsItShould) {
  test::FakeBackend backend;
  Services io(backend);
  io.SetGraphicsScreen();
  PrintAt(io, 2, 2, 7, "before");
  // A copy, not a reference, so that it keeps the picture from before the line is replayed.
  const Frame before = io.frame();
  const Replayed result = ReplayDisplayCall(io, GetParam().line);
  EXPECT_EQ(result, GetParam().result);
  if (result != Replayed::Applied) {
    EXPECT_TRUE(SameFrame(io.frame(), before));
    EXPECT_TRUE(backend.tones.empty());
    // Printing on row 2 leaves the cursor on row 3. SameFrame does not look at the cursor, so this
    // catches a line that moves it and is then turned down.
    EXPECT_EQ(io.CursorRow(), 3);
  }
}

// The first word decides between Refused and Other: "print" with bad arguments is refused, while
// "printer", "Print" or "print" followed by a tab is somebody else's line. Limits are tried from
// both sides where it matters: a box coordinate of 1048576 is applied and 1048577 refused. A line
// still bearing its time is Other, which is why callers strip it with WithoutTime first.
const LineCase kLines[] = {
    {"Print", R"(print 1 1 7 "a")", Replayed::Applied},
    {"PrintEscapes", R"(print 1 1 7 "\"\\")", Replayed::Applied},
    {"PrintEmpty", R"(print 1 1 7 "")", Replayed::Applied},
    {"PrintNegative", R"(print -3 -4 7 "off the grid")", Replayed::Applied},
    {"BoxHuge", "box -1048576 0 1048576 349 15", Replayed::Applied},
    {"EllipseExponent", "ellipse 10 10 5 3 1e-05", Replayed::Applied},
    {"Mode", "mode", Replayed::Applied},
    {"Tone", "tone 440 3", Replayed::Applied},
    {"Focus", "focus 23 40", Replayed::Applied},
    {"End", "end", Replayed::End},

    {"PrintUnterminated", R"(print 1 1 7 "open)", Replayed::Refused},
    {"PrintEscapedEnd", R"(print 1 1 7 "open\")", Replayed::Refused},
    {"PrintOtherEscape", R"(print 1 1 7 "a\nb")", Replayed::Refused},
    {"PrintAfterText", R"(print 1 1 7 "a" more)", Replayed::Refused},
    {"PrintUnquoted", "print 1 1 7 a", Replayed::Refused},
    {"PrintNoText", "print 1 1 7", Replayed::Refused},
    {"PrintBareWord", "print", Replayed::Refused},
    {"PrintColumnZero", R"(print 1 0 7 "a")", Replayed::Refused},
    {"PrintColour16", R"(print 1 1 16 "a")", Replayed::Refused},
    {"PrintColourNegative", R"(print 1 1 -1 "a")", Replayed::Refused},
    {"PrintTwoBlanks", R"(print  1 1 7 "a")", Replayed::Refused},

    {"PrintNotCodePage", "print 1 1 7 \"\xe2\x98\x83\"", Replayed::Refused},
    {"PrintNotUtf8", "print 1 1 7 \"\xff\xfe\"", Replayed::Refused},
    {"PrintTornUtf8", "print 1 1 7 \"\xc3\"", Replayed::Refused},
    {"PrintNul", std::string("print 1 1 7 \"a\0b\"", 17), Replayed::Refused},
    {"PrintTooLong", "print 1 1 7 \"" + std::string(kLongestPrint + 1, 'x') + "\"", Replayed::Refused},
    {"BoxShort", "box 1 2 3 4", Replayed::Refused},
    {"BoxLong", "box 1 2 3 4 5 6", Replayed::Refused},
    {"BoxTooFar", "box 1048577 0 0 0 1", Replayed::Refused},
    {"BoxOverflow", "box 99999999999999999999 0 0 0 1", Replayed::Refused},
    {"BoxTrailingBlank", "box 1 2 3 4 5 ", Replayed::Refused},
    {"BoxPlus", "box +1 2 3 4 5", Replayed::Refused},
    {"BoxMinusAlone", "box - 2 3 4 5", Replayed::Refused},
    {"BoxFraction", "box 1.5 2 3 4 5", Replayed::Refused},
    {"EllipseNan", "ellipse 1 1 1 1 nan", Replayed::Refused},
    {"EllipseInfinite", "ellipse 1 1 1 1 inf", Replayed::Refused},
    {"EllipseHugeAspect", "ellipse 1 1 1 1 1e400", Replayed::Refused},
    {"EllipseLargeAspect", "ellipse 1 1 100 1 1000.5", Replayed::Refused},
    {"EllipseBarePoint", "ellipse 1 1 1 1 .5", Replayed::Refused},
    {"EllipsePointLast", "ellipse 1 1 1 1 5.", Replayed::Refused},
    {"EllipseComma", "ellipse 1 1 1 1 0,65", Replayed::Refused},
    {"EllipseNoAspect", "ellipse 1 1 1 1", Replayed::Refused},
    {"ToneShort", "tone 440", Replayed::Refused},
    {"FocusLetters", "focus a b", Replayed::Refused},
    {"ModeArgument", "mode x", Replayed::Refused},
    {"ClearBlank", "clear ", Replayed::Refused},
    {"EndArgument", "end now", Replayed::Refused},

    {"Empty", "", Replayed::Other},
    {"Pause", "pause 5", Replayed::Other},
    {"Key", "key ENTER", Replayed::Other},
    {"Event", "waiting north", Replayed::Other},
    {"Room", "room 0123456789abcdef", Replayed::Other},
    {"LongerWord", R"(printer 1 1 7 "a")", Replayed::Other},
    {"CapitalWord", R"(Print 1 1 7 "a")", Replayed::Other},
    {"WithTime", R"(43200.00 print 1 1 7 "a")", Replayed::Other},
    {"Blank", " ", Replayed::Other},
    {"TabAfterWord", "print\t1 1 7 \"a\"", Replayed::Other},
};

// The case's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lines, EachLine, ::testing::ValuesIn(kLines),
                         [](const ::testing::TestParamInfo<LineCase>& param) { return param.param.name; });

// The aspect is read to the same double as C's strtod reads it: the
// numbers the trace writes, the halfway cases between two doubles, and
// random ones of every length and place that reads.
TEST(DisplayCalls, ReadDecimalReadsAsStrtod) {
  const auto same = [](const std::string& text) {
    const std::optional<double> read = ReadDecimal(text);
    ASSERT_TRUE(read.has_value()) << text;
    const double expected = std::strtod(text.c_str(), nullptr);
    // Comparing bytes tells -0 from 0, which == would take as equal.
    EXPECT_EQ(std::memcmp(&*read, &expected, sizeof expected), 0)
        << text << ": " << FormatShortest(*read) << " instead of " << FormatShortest(expected);
  };
  // 9007199254740993 is 2^53 + 1, midway between the doubles ending in 992 and 994, and goes to
  // 992, whose significand is even; 9007199254740995 goes up to 996 by the same rule.
  // 4503599627370496.5 falls to 496, but with .51 it is past the middle and rises to 497.
  for (const char* text :
       {"0", "-0", "0.0", "1", "-2", "1000", "0.65", "0.7", "0.3333333333333333", "1e-05", "1E+2", "1e0",
        "000.0650", "0.1", "0.2", "0.30000000000000004", "123.456e-2", "1e19", "1844674407370955161e1",
        // halfway between two doubles (ties to even), and just past it
        "9007199254740993", "9007199254740995", "9007199254740992.5", "4503599627370496.5",
        "4503599627370497.5", "4503599627370496.51", "2251799813685248.25", "2251799813685248.75",
        "2251799813685248.125", "9999999999999999999e-27", "1e-27", "4.9406564584124654e-10",
        "8.98846567431158e-1"})
    same(text);
  // A fixed seed, so a failing number comes up again on the next run.
  std::mt19937_64 random(37);
  for (int i = 0; i < 20000; ++i) {
    // A double the trace may write, from 1e-10 to 1000...
    const double value = std::ldexp(0.5 + 0.5 * std::generate_canonical<double, 53>(random),
                                    std::uniform_int_distribution<int>(-33, 10)(random));
    // The fraction lies in [0.5, 1) and the exponent runs from -33 to 10, so the values go from
    // 2^-34, about 5.8e-11, to just below 1024. Seventeen digits are enough for any double, so the
    // smallest of them reach the 27th decimal place, as "1e-27" does.
    same(FormatShortest(value));
    // ...and digits of every count, with the point anywhere among them.
    const int count = std::uniform_int_distribution<int>(1, kMostSignificantDigits)(random);
    // The first digit is not 0, so that `count` is the true number of significant digits.
    std::string digits = std::to_string(std::uniform_int_distribution<int>(1, 9)(random));
    while (static_cast<int>(digits.size()) < count) digits += static_cast<char>('0' + random() % 10);
    // At most count - 1 places, which leaves a digit before the point, as ".5" does not read; with
    // no places the point is left out, as "5." does not read either.
    const int places = std::uniform_int_distribution<int>(0, std::min(count - 1, kMostPlaces))(random);
    same(digits.substr(0, digits.size() - places) +
         (places ? "." + digits.substr(digits.size() - places) : ""));
    same(digits + "e-" + std::to_string(std::uniform_int_distribution<int>(0, kMostPlaces)(random)));
  }
}

// What is not a number, and numbers past the digits, the places or the
// whole numbers that read; the edges themselves read.
TEST(DisplayCalls, ReadDecimalRefusesWhatIsNotOneItReads) {
  // The last text is 18446744073709551620, just over 2^64 - 1 = 18446744073709551615; its
  // neighbour 1844674407370955161e1, ending in 610, is among those that read above.
  std::vector<std::string> texts = {"",
                                    "-",
                                    ".",
                                    ".5",
                                    "5.",
                                    "+1",
                                    "1e",
                                    "1e+",
                                    "0x10",
                                    "1,5",
                                    " 1",
                                    "1 ",
                                    "1e20",
                                    "inf",
                                    "nan",
                                    "1e10000",
                                    "1844674407370955162e1"};
  texts.push_back(std::string(kMostSignificantDigits + 1, '7'));
  texts.push_back("1e-" + std::to_string(kMostPlaces + 1));
  texts.push_back("0." + std::string(kMostPlaces + 1, '1'));
  for (const std::string& text : texts) EXPECT_FALSE(ReadDecimal(text).has_value()) << '"' << text << '"';
  EXPECT_TRUE(ReadDecimal("1e-" + std::to_string(kMostPlaces)).has_value());
  // Zeros before the first other digit do not count as significant, so this number has one
  // significant digit however many places it fills.
  EXPECT_TRUE(ReadDecimal("0." + std::string(kMostPlaces - 1, '0') + "1").has_value());
  EXPECT_TRUE(ReadDecimal(std::string(kMostSignificantDigits, '7') + "e-27").has_value());
}

// A time is digits, a point, digits and then a blank. With any of these missing, as in "43200
// mode", ".50 mode" or "43200.50" alone, the line comes back whole.
TEST(DisplayCalls, WithoutTimeTakesOnlyALeadingTime) {
  const struct {
    std::string_view line, rest;
  } cases[] = {
      {"43200.50 print 1 1 7 \"a b\"", "print 1 1 7 \"a b\""},
      {"0.00 mode", "mode"},
      {"86399.99 end", "end"},
      {"mode", "mode"},
      {"43200 mode", "43200 mode"},
      {".50 mode", ".50 mode"},
      {"43200. mode", "43200. mode"},
      {"43200.50", "43200.50"},
      {"43200.50x mode", "43200.50x mode"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WithoutTime(c.line), c.rest) << c.line;
}

}  // namespace
}  // namespace ituma
