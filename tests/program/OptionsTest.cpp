// The command line as the program reads it: each option once, only in a run
// it means something in, its value after a blank or after '='.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/Options.h"

namespace ituma {
namespace {

// Feeds argument lists straight to ParseOptions and looks at the result or at the error text it
// fills in. The refusals form one table, covering repeated options, bad or missing values, and
// options that clash with the chosen place or lack one they need. The tests after it take the
// accepted side, including options given before a place to play is chosen. No program is started
// and no file is opened here, so names such as "t" and "r" are plain values.
TEST(OptionsTest, RefusedWithTheReason) {
  const struct {
    // The arguments alone, without the program's name in front.
    std::vector<std::string> args;
    // The whole message, compared exactly, so a change of wording in the parser must be made here
    // too.
    const char* error;
  } cases[] = {
      {{"--keys", "A", "--keys", "B"}, "option '--keys' is given twice (try --help)"},
      {{"--headless", "--headless"}, "option '--headless' is given twice (try --help)"},
      {{"--headless", "--trace", "t", "--trace=u"}, "option '--trace' is given twice (try --help)"},
      {{"--headless", "--windowed"}, "option '--windowed' means nothing with --headless (try --help)"},
      {{"--headless", "--scale", "sharp"}, "option '--scale' means nothing with --headless (try --help)"},
      {{"--terminal", "--windowed"}, "option '--windowed' means nothing with --terminal (try --help)"},
      {{"--terminal", "--scale", "4:3"}, "option '--scale' means nothing with --terminal (try --help)"},
      {{"--windowed", "--keys", "A"}, "option '--keys' needs --headless (try --help)"},
      {{"--window", "--drawing", "ascii"}, "option '--drawing' means nothing with --window (try --help)"},
      {{"--window", "--no-mouse"}, "option '--no-mouse' means nothing with --window (try --help)"},
      {{"--headless", "--no-mouse"}, "option '--no-mouse' means nothing with --headless (try --help)"},
      {{"--no-mouse=yes"}, "option '--no-mouse' takes no value (try --help)"},
      {{"--drawing", "dots"}, "bad --drawing 'dots': expected braille, lines, ascii or none (try --help)"},
      {{"--headless", "--palette", "high-contrast"},
       "option '--palette' means nothing with --headless (try --help)"},
      {{"--palette=loud"}, "bad --palette 'loud': expected standard or high-contrast (try --help)"},
      {{"--headless", "--level=3"}, "option '--level' needs --computer (try --help)"},
      {{"--computer", "north", "--level", "22222222222"},
       "bad --level '22222222222': expected 1 to 5 (try --help)"},
      {{"--computer", "north", "--level", "1x"}, "bad --level '1x': expected 1 to 5 (try --help)"},
      {{"--headless", "--screenshot="}, "option '--screenshot' needs a file name (try --help)"},
      {{"--record", ""}, "option '--record' needs a file name (try --help)"},
      {{"--headless=yes"}, "option '--headless' takes no value (try --help)"},
      {{"--headless", "--keys"}, "option '--keys' needs a value (try --help)"},
      {{"--window", "--terminal"}, "choose one of --window and --terminal (try --help)"},
      {{"--terminal", "--headless"}, "--headless cannot be used with --terminal (try --help)"},
      {{"--headless", "--join", "http://127.0.0.1:8080"},
       "option '--join' means nothing with --headless (try --help)"},
      {{"--terminal", "--join="}, "bad --join '': expected a room's link or a server's address (try --help)"},
      {{"--join", "http://h:1", "--record", "r"}, "option '--record' means nothing with --join (try --help)"},
      {{"--join", "http://h:1", "--computer", "both"},
       "a room's computer plays north or south, not both (try --help)"},
  };
  for (const auto& c : cases) {
    std::string error;
    // Expectations and not assertions, so one failing case does not hide the rest. The expected
    // message labels the case, as the table has no other name for it.
    EXPECT_FALSE(ParseOptions(c.args, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

TEST(OptionsTest, AValueAfterEqualsIsTheSameAsAfterABlank) {
  std::string error;
  // The value of --keys contains a blank of its own. It arrives as one argument, so what follows
  // the '=' must be taken whole, giving "ENTER y" and not "ENTER".
  const auto joined = ParseOptions({"--headless", "--keys=ENTER y", "--computer=north", "--level=3"}, error);
  // Both results are checked before use, because the comparisons below dereference them.
  ASSERT_TRUE(joined) << error;
  const auto apart =
      ParseOptions({"--headless", "--keys", "ENTER y", "--computer", "north", "--level", "3"}, error);
  ASSERT_TRUE(apart) << error;
  EXPECT_EQ(joined->keys, "ENTER y");
  // Comparing the two forms with each other, after one was compared with the literal, ties both to
  // the same value.
  EXPECT_EQ(joined->keys, apart->keys);
  EXPECT_TRUE(joined->computerNorth && apart->computerNorth);
  // The level is stored as a number, so the text "3" has become 3 in both forms.
  EXPECT_EQ(joined->level, 3);
  EXPECT_EQ(apart->level, 3);
}

// With neither --window nor --terminal given, a window is still possible, so its options are
// accepted. The same --windowed and --scale are refused once --terminal or --headless rules the
// window out.
TEST(OptionsTest, TheWindowsOptionsWhileThePlaceIsStillToChoose) {
  std::string error;
  const auto o = ParseOptions({"--windowed", "--scale", "sharp", "--trace", "t", "--record", "r"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->windowed && o->sharpScale);
  // Naming the window outright keeps them valid, here with the other scale value and the '=' form.
  EXPECT_TRUE(ParseOptions({"--window", "--windowed", "--scale=4:3"}, error)) << error;
  // --help lifts the check on combinations: --headless with --windowed is an error without it.
  EXPECT_TRUE(ParseOptions({"--help", "--headless", "--windowed"}, error)) << error;
}

// The two options differ in reach. --drawing concerns the terminal and is refused with --window,
// while --palette is accepted with a window too and refused with --headless.
TEST(OptionsTest, DrawingAndPaletteForWhereAPersonPlays) {
  std::string error;
  // No place is chosen here, so both options must pass and their words must turn into the matching
  // enum values.
  const auto o = ParseOptions({"--drawing", "none", "--palette", "high-contrast"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->drawing, CellDrawing::kNone);
  EXPECT_EQ(o->palette, PaletteChoice::kHighContrast);
  EXPECT_TRUE(ParseOptions({"--terminal", "--drawing=lines"}, error)) << error;
  EXPECT_TRUE(ParseOptions({"--window", "--palette", "standard"}, error)) << error;
}

TEST(OptionsTest, NoMouseForTheTerminal) {
  std::string error;
  const auto plain = ParseOptions({"--terminal"}, error);
  ASSERT_TRUE(plain) << error;
  // The mouse is on unless --no-mouse turns it off, so the plain run is checked first; without it,
  // a field that was false from the start would pass the check below.
  EXPECT_TRUE(plain->mouse);
  const auto o = ParseOptions({"--terminal", "--no-mouse"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_FALSE(o->mouse);
  EXPECT_TRUE(ParseOptions({"--no-mouse"}, error)) << error;  // the terminal may yet be chosen
}

}  // namespace
}  // namespace ituma
