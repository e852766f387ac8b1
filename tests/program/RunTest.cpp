// The whole program run in-process through the headless runner: what the
// first screen shows, how options reach the run, and the run's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <string>

#include "editions/Edition.h"
#include "tests/support/HeadlessRun.h"

namespace ituma {
namespace {

using test::HeadlessOptions;
using test::RunHeadless;

TEST(RunTest, EmptyScriptStopsAtTheMenuWithTheEditionsTexts) {
  const struct {
    const Edition& ed;
    const char* version;
    const char* play;
    const char* rules;
  } cases[] = {{EnglishEdition(), "V.1.9", "Play     ", "  Rules  "},
               {FrenchEdition(), "V.1.6", "Jeu      ", "  R\xC3\xA8gles "}};
  for (const auto& c : cases) {
    const auto r = RunHeadless(c.ed, "");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.TextAt(c.ed.versionAt.row, c.ed.versionAt.column, 5), c.version) << r.Screen();
    EXPECT_EQ(r.TextAt(20, 35, 9), c.play);
    EXPECT_EQ(r.TextAt(21, 35, 9), c.rules) << "columns count characters, not bytes";
    EXPECT_EQ(r.ColourAt(20, 35), 'f') << "the first item is highlighted";
    EXPECT_EQ(r.ColourAt(21, 35), '7');
    EXPECT_EQ(r.ColourAt(1, 1), '.');
    EXPECT_EQ(r.footer.at("ended"), "no");
    EXPECT_EQ(r.Footer("tones"), 0);
    EXPECT_EQ(r.Footer("pause-unit"), 0.2);
    EXPECT_EQ(r.Footer("south-clock"), 0);
    // The title builds up over nine pauses of five units: 9 s, read in
    // whole clock ticks.
    EXPECT_LE(r.Footer("time"), 43209.0);
    EXPECT_GT(r.Footer("time"), 43209.0 - 1 / 18.2065);
  }
}

TEST(RunTest, TraceAndPictureOfTheRun) {
  HeadlessOptions options;
  options.trace = true;
  options.screenshot = true;
  const auto r = RunHeadless(EnglishEdition(), "", options);
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_FALSE(r.trace.empty());
  EXPECT_EQ(r.trace.front(), "43200.00 mode");
  EXPECT_NE(std::find(r.trace.begin(), r.trace.end(), "43200.00 pause 5"), r.trace.end());
  ASSERT_EQ(r.pixels.size(), 640u * 350u);
  // "Play" at row 20, column 35 in white: its cell holds only white and black.
  int white = 0;
  for (int y = 19 * 14; y < 20 * 14; ++y) {
    for (int x = 34 * 8; x < 35 * 8; ++x) {
      ASSERT_TRUE(r.Pixel(x, y) == 15 || r.Pixel(x, y) == 0) << x << "," << y;
      white += r.Pixel(x, y) == 15;
    }
  }
  EXPECT_GT(white, 10);
  EXPECT_EQ(r.Pixel(640, 0), -1);
}

TEST(RunTest, EveryTraceLineHasOneOfTheKnownShapes) {
  // Play, a key typed ahead that the board's wait throws away, a wrong key,
  // ESC, stop, and the farewell's key: every kind of line, and an end.
  HeadlessOptions options;
  options.trace = true;
  const auto r = RunHeadless(EnglishEdition(), "ENTER ~x +1 z ESC s ENTER ENTER", options);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string t = R"(\d+\.\d\d )", n = R"( -?\d+)";
  const struct {
    const char* kind;
    std::regex shape;
  } kinds[] = {
      {"print", std::regex(t + "print" + n + n + n + R"( "([^"\\]|\\["\\])*")")},
      {"mode", std::regex(t + "mode")},
      {"clear", std::regex(t + "clear")},
      {"box", std::regex(t + "box" + n + n + n + n + n)},
      {"ellipse", std::regex(t + "ellipse" + n + n + n + n + R"( [0-9.e+-]+)")},
      {"tone", std::regex(t + "tone" + n + n)},
      {"pause", std::regex(t + "pause" + n)},
      {"key", std::regex(t + "key [A-Z0-9]+|" + t + "key [!-~]")},
      {"end", std::regex(t + "end")},
      {"focus", std::regex(t + "focus" + n + n)},
  };
  std::map<std::string, int> seen;
  for (const auto& line : r.trace) {
    int matches = 0;
    for (const auto& k : kinds) {
      if (std::regex_match(line, k.shape)) {
        ++matches;
        ++seen[k.kind];
      }
    }
    EXPECT_EQ(matches, 1) << line;
  }
  for (const auto& k : kinds) EXPECT_GT(seen[k.kind], 0) << k.kind;
  EXPECT_EQ(r.trace.back(), "43213.00 end");
  // The key typed ahead is traced when the wait throws it away.
  EXPECT_NE(std::find(r.trace.begin(), r.trace.end(), "43209.50 key x"), r.trace.end());
}

TEST(RunTest, StartTimeSetsTheVirtualClockAndItWrapsAtMidnight) {
  HeadlessOptions options;
  options.startTime = "23:59:55";
  options.trace = true;
  const auto r = RunHeadless(EnglishEdition(), "", options);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.trace.front(), "86395.00 mode");
  EXPECT_NEAR(r.Footer("time"), 4.0, 0.06) << "9 s after 23:59:55";
  EXPECT_EQ(r.trace.back().rfind("4.00 ", 0), 0u) << r.trace.back();
}

TEST(RunTest, EndingTheProgramEndsTheRun) {
  // End from the menu: the English edition says farewell and waits for a
  // key, the French one ends at once.
  const auto en = RunHeadless(EnglishEdition(), "SPACE SPACE ENTER x");
  EXPECT_EQ(en.status, 0) << en.err;
  EXPECT_EQ(en.footer.at("ended"), "yes");
  const auto fr = RunHeadless(FrenchEdition(), "SPACE SPACE ENTER");
  EXPECT_EQ(fr.status, 0) << fr.err;
  EXPECT_EQ(fr.footer.at("ended"), "yes");
}

TEST(RunTest, HooksReachTheGame) {
  HeadlessOptions options;
  int calls = 0;
  options.hooks.startPosition = [&calls](GameState&) { ++calls; };
  const auto r = RunHeadless(EnglishEdition(), "ENTER", options);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(calls, 1);
}

// The computer plays NORTH; SOUTH's tried move is made final with y, and
// sixteen keys are typed ahead at that instant: the fifteenth fills the
// keyboard buffer, so the ESC after it never reaches the game.
TEST(RunTest, TheSixteenthKeyTypedAheadIsLost) {
  HeadlessOptions options;
  options.extraArgs = {"--computer", "north"};
  std::string keys = "ENTER ENTER y";
  for (int i = 0; i < 15; ++i) keys += " ~a";
  const auto full = RunHeadless(EnglishEdition(), keys + " ~ESC", options);
  const auto without = RunHeadless(EnglishEdition(), keys, options);
  EXPECT_EQ(full.status, 0) << full.err;
  EXPECT_EQ(full.out, without.out) << "the ESC was read";
  EXPECT_EQ(full.out.find("PLAY AGAIN"), std::string::npos) << full.out;
}

TEST(RunTest, BadInputIsRefusedBeforeAnythingRuns) {
  const struct {
    const char* keys;
    std::vector<std::string> extra;
    int status;
    const char* named;
  } cases[] = {
      {"ENTER BOGUS", {}, 2, "'BOGUS'"},
      {"@/nonexistent/keys.txt", {}, 2, "/nonexistent/keys.txt"},
      {"", {"--start-time", "24:00:00"}, 2, "'24:00:00'"},
      {"", {"--start-time", "9:00:00"}, 2, "'9:00:00'"},
      {"", {"--frobnicate"}, 2, "'--frobnicate'"},
      {"", {"--drawing", "wavy"}, 2, "'wavy'"},
      {"", {"--drawing", "ascii"}, 2, "'--drawing' means nothing with --headless"},
      {"", {"--palette", "loud"}, 2, "'loud'"},
      {"", {"--palette", "high-contrast"}, 2, "'--palette' means nothing with --headless"},
      {"", {"--trace", "/nonexistent/dir/trace.txt"}, 1, "/nonexistent/dir/trace.txt"},
  };
  for (const auto& c : cases) {
    HeadlessOptions options;
    options.extraArgs = c.extra;
    const auto r = RunHeadless(EnglishEdition(), c.keys, options);
    EXPECT_EQ(r.status, c.status) << c.keys;
    EXPECT_TRUE(r.out.empty()) << c.keys << ": nothing ran";
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_EQ(r.err.rfind("ituma_en: ", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
  }
}

}  // namespace
}  // namespace ituma
