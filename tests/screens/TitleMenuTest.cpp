// The title sequence, step by step, and the menu worked with SPACE and
// ENTER.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screens/ScreenChecks.h"
#include "tests/screens/TraceCalls.h"
#include "tests/support/HeadlessRun.h"

namespace ituma::test {
namespace {

// Runs the program headless on a string of keys and checks either the screen it ends on or the
// order of its traced service calls. The title's tests build the whole list of calls an edition
// should make and compare it with the trace one by one; the menu's tests send keys and look at the
// highlight, the tone count and the next screen. Calls and Between need a run made with tracing
// on. Colours are decimal in the trace but single hex digits in the screen checks, so 14 in one is
// 'e' in the other.
HeadlessResult Traced(const Edition& ed, const std::string& keys) {
  HeadlessOptions options;
  options.trace = true;
  return RunHeadless(ed, keys, options);
}

std::string Box(const Rect& r, int colour) {
  return "box " + std::to_string(r.x1) + " " + std::to_string(r.y1) + " " + std::to_string(r.x2) + " " +
         std::to_string(r.y2) + " " + std::to_string(colour);
}

Call Print(int row, int column, int colour, std::string text) {
  return {"print " + std::to_string(row) + " " + std::to_string(column) + " " + std::to_string(colour),
          std::move(text)};
}

// A logo line: only its place, colour and width are fixed.
Call GlyphLineAt(int row, int column, int colour, std::size_t width) {
  return Print(row, column, colour, std::string(width, '?'));
}

// Place and colour sit in the head, which must be equal in every case. An expected text starting
// with '?' accepts any mix of '*' and spaces of the same length, so a width of 28 takes 28 such
// characters and no other count.
bool Matches(const Call& expected, const Call& actual) {
  if (expected.head != actual.head) return false;
  if (expected.text.empty() || expected.text[0] != '?') return expected.text == actual.text;
  return actual.text.size() == expected.text.size() &&
         actual.text.find_first_not_of("* ") == std::string::npos;
}

struct TitleCase {
  const char* name;
  const Edition& ed;
  Rect noticeBox, versionBox;
  int noticeColumn;
  std::array<int, 3> pieceColumns;
  Call version;
  // True if the version is printed before the three coloured pieces of the notice, false if after
  // them; the trace comparison depends on this order.
  bool versionFirst;
  Rect labelBox;
  // One entry for each printed character; a gap in the label has no entry because no call is made
  // for it.
  std::vector<LabelLetter> label;
};

std::vector<Call> ExpectedTitle(const TitleCase& c) {
  const std::string notice = Utf8(c.ed.notice);
  std::vector<Call> calls = {
      {"mode", ""}, {"clear", ""}, {Box(c.noticeBox, 13), ""}, {Box(c.versionBox, 13), ""}};
  calls.push_back(Print(23, c.noticeColumn, 14, notice));
  // The pieces overprint part of the notice in other colours, so each column is the notice's
  // column plus the substring's offset: in English 54 + 4 = 58, 54 + 7 = 61 and 54 + 9 = 63.
  const std::vector<Call> pieces = {Print(23, c.pieceColumns[0], 11, notice.substr(4, 3)),
                                    Print(23, c.pieceColumns[1], 15, notice.substr(7, 2)),
                                    Print(23, c.pieceColumns[2], 12, notice.substr(9, 3))};
  if (c.versionFirst) calls.push_back(c.version);
  calls.insert(calls.end(), pieces.begin(), pieces.end());
  if (!c.versionFirst) calls.push_back(c.version);
  const Call pause{"pause 5", ""};
  calls.push_back(pause);
  for (int row = 5; row <= 14; ++row) calls.push_back(GlyphLineAt(row, 1, 14, 28));
  calls.push_back(pause);
  calls.push_back(GlyphLineAt(7, 24, 13, 3));
  // Each row starts one column further right, from 25 on row 8 to 31 on row 14. From row 11 on,
  // the line reaches column 44, where the next stroke begins, so the later print decides what
  // those cells show and the strokes cannot change places.
  for (int row = 8; row <= 14; ++row) calls.push_back(GlyphLineAt(row, 17 + row, 13, 17));
  calls.push_back(pause);
  for (int row = 8; row <= 14; ++row) calls.push_back(GlyphLineAt(row, 44, 13, 9));
  calls.push_back(pause);
  calls.push_back(Print(7, 48, 14, "/"));
  calls.push_back(pause);
  for (int row = 3; row <= 14; ++row) calls.push_back(GlyphLineAt(row, 55, 13, 9));
  calls.push_back(pause);
  // These lines start at column 59, inside the stroke before them (columns 55-63), and paint over
  // its right part.
  for (int row = 8; row <= 14; ++row) calls.push_back(GlyphLineAt(row, 59, 13, row == 14 ? 14 : 9));
  calls.push_back(pause);
  calls.push_back(Print(7, 63, 14, "/"));
  calls.push_back(pause);
  calls.push_back({Box(c.labelBox, 13), ""});
  for (const LabelLetter& l : c.label)
    calls.push_back(Print(23, l.column, l.colour, std::string(1, l.character)));
  calls.push_back(pause);
  // The menu's double frame, inner box first, follows the ninth pause with no pause between the
  // two boxes.
  calls.push_back({Box({265, 263, 350, 309}, 14), ""});
  calls.push_back({Box({261, 260, 354, 312}, 13), ""});
  return calls;
}

TEST(Title, EveryStepInOrderInItsColour) {
  const std::vector<TitleCase> cases = {
      {"English",
       EnglishEdition(),
       {419, 304, 567, 325},
       {567, 304, 622, 325},
       54,
       {58, 61, 63},
       Print(23, 73, 15, "V.1.9"),
       false,
       {42, 304, 172, 325},
       {{7, 'E', 11},
        {8, 'G', 15},
        {9, 'A', 12},
        {11, '-', 7},
        {13, '1', 15},
        {14, '6', 15},
        {16, 'c', 10},
        {17, 'o', 11},
        {18, 'l', 9},
        {19, 'o', 12},
        {20, 'r', 13},
        {21, 's', 14}}},
      {"French",
       FrenchEdition(),
       {435, 304, 583, 325},
       {583, 304, 639, 325},
       56,
       {60, 63, 65},
       Print(23, 75, 15, "V.1.6"),
       true,
       {42, 304, 188, 325},
       {{7, 'E', 11},
        {8, 'G', 15},
        {9, 'A', 12},
        {11, '-', 7},
        {13, '1', 14},
        {14, '6', 14},
        {16, 'c', 10},
        {17, 'o', 11},
        {18, 'u', 9},
        {19, 'l', 12},
        {20, 'e', 13},
        {21, 'u', 14},
        {22, 'r', 15},
        {23, 's', 3}}},
  };
  for (const TitleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const HeadlessResult r = Traced(c.ed, "");
    // The first menu item is printed at row 20, column 35, so the slice ends just before the
    // menu's own drawing.
    const std::vector<Call> actual = Between(Calls(r), "mode", "print 20 35");
    const std::vector<Call> expected = ExpectedTitle(c);
    // Must stop the test on a mismatch, as the loop below indexes both lists with the same
    // counter.
    ASSERT_EQ(actual.size(), expected.size()) << ::testing::PrintToString(actual);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_TRUE(Matches(expected[i], actual[i]))
          << "call " << i << ": " << actual[i] << ", expected " << expected[i];
    }
    // The fixed offsets in ExpectedTitle count bytes of this text.
    EXPECT_EQ(Utf8(c.ed.notice).size(), 17u);
  }
}

TEST(Title, LastsItsNinePausesAndLeavesTheNoticeAndLabelUp) {
  const HeadlessResult r = RunHeadless(EnglishEdition(), "");
  // Nine pauses of five units each from the start at 43200; a unit of 0.2 seconds would give
  // 43209. The run may end up to one timer tick, about 55 ms, before that but not after it.
  const double end = 43200.0 + 9 * 5 * r.Footer("pause-unit");
  EXPECT_LE(r.Footer("time"), end);
  EXPECT_GT(r.Footer("time"), end - 1.0 / 18.2);
  // The name pieces lie over the notice's characters 5-12.
  ExpectTexts(r, {{23, 54, "(c) ", 'e'},
                  {23, 58, "L.M", 'b'},
                  {23, 61, "AK", 'f'},
                  {23, 63, "OWE", 'c'},
                  {23, 66, " 1989", 'e'},
                  {23, 73, "V.1.9", 'f'},
                  {23, 7, "E", 'b'},
                  {23, 8, "G", 'f'},
                  {23, 9, "A", 'c'},
                  {23, 11, "-", '7'},
                  {23, 13, "16", 'f'},
                  {23, 16, "c", 'a'},
                  {23, 17, "o", 'b'},
                  {23, 18, "l", '9'},
                  {23, 19, "o", 'c'},
                  {23, 20, "r", 'd'},
                  {23, 21, "s", 'e'}});
  // The label's gaps are never printed.
  for (int column : {10, 12, 15}) EXPECT_EQ(r.ColourAt(23, column), '.') << column;
}

// The items with the highlight on `selected` (1..3).
std::vector<ExpectedText> Items(int selected) {
  // Every item is padded to nine characters, so it fills columns 35-43 and wipes whatever was
  // printed there before, the hint included.
  return {{20, 35, "Play     ", selected == 1 ? 'f' : '7'},
          {21, 35, "  Rules  ", selected == 2 ? 'f' : '7'},
          {22, 35, "      End", selected == 3 ? 'f' : '7'}};
}

TEST(Menu, SpaceMovesTheHighlightRoundTheThreeItems) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"", 1}, {"SPACE", 2}, {"SPACE SPACE", 3}, {"SPACE SPACE SPACE", 1}, {"SPACE SPACE SPACE SPACE", 2}};
  for (const auto& [keys, selected] : cases) {
    SCOPED_TRACE(keys);
    const HeadlessResult r = RunHeadless(EnglishEdition(), keys);
    ExpectTexts(r, Items(selected));
    EXPECT_EQ(r.Footer("tones"), 0);
  }
}

// Keys the menu does not know leave the selection alone: after SPACE UP, ENTER still opens the
// rules, the second item.
TEST(Menu, EnterTakesTheSelectedItem) {
  const std::string board = "SOUTH'S TURN...";
  const std::string rules = "RULES OF ITUMA (African game)";
  const std::string farewell = "Hit any key to go back to system";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ENTER", board},
      {"SPACE ENTER", rules},
      {"SPACE SPACE ENTER", farewell},
      {"SPACE SPACE SPACE ENTER", board},
      {"x ENTER", board},
      {"SPACE UP ENTER", rules},
      {"SPACE SPACE 7 ENTER", farewell},
  };
  for (const auto& [keys, screen] : cases) {
    SCOPED_TRACE(keys);
    const HeadlessResult r = RunHeadless(EnglishEdition(), keys);
    EXPECT_TRUE(r.Contains(screen)) << r.Screen();
  }
}

TEST(Menu, WrongKeyGivesToneAndHintThenTheSameItems) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"x", 1}, {"7", 1}, {"N", 1}, {"ESC", 1}, {"UP", 1}, {"F1", 1}, {"SPACE DEL", 2}, {"SPACE SPACE y", 3}};
  for (const auto& [keys, selected] : cases) {
    SCOPED_TRACE(keys);
    const HeadlessResult r = Traced(EnglishEdition(), keys);
    EXPECT_EQ(r.Footer("tones"), 1);
    // SPACE sounds no tone, so the slice starts at the wrong key even in a case such as SPACE DEL,
    // and it ends before the next key read.
    const std::vector<Call> after = Between(Calls(r), "tone", "key");
    const std::vector<Call> expected = {{"tone 330 1", ""},
                                        Print(20, 35, 12, "    Press"),
                                        Print(21, 35, 12, "SPACE, or"),
                                        Print(22, 35, 12, "ENTER!   "),
                                        {"pause 5", ""},
                                        Print(20, 35, selected == 1 ? 15 : 7, "Play     "),
                                        Print(21, 35, selected == 2 ? 15 : 7, "  Rules  "),
                                        Print(22, 35, selected == 3 ? 15 : 7, "      End")};
    // Compares texts exactly, without the '?' pattern, so the padding of hint and items counts
    // too.
    EXPECT_EQ(after, expected);
    ExpectTexts(r, Items(selected));
  }
}

// A '~' marks a key typed before the menu waits for one. In the last case only the first SPACE
// counts, which leaves item 2 selected; had the other two counted, three steps would have come
// round to item 1 and ENTER would have opened the board.
TEST(Menu, KeysTypedBeforeItsWaitNeverReachIt) {
  struct Case {
    std::string keys;
    std::string screen;  // on the screen at the end
    int tones;
  };
  const std::vector<Case> cases = {
      {"~ENTER ~SPACE", "Play     ", 0},                   // typed during the title
      {"~x ~SPACE ENTER", "SOUTH'S TURN...", 0},           // a wrong key typed during the title
      {"x ~SPACE ENTER", "SOUTH'S TURN...", 1},            // typed while the hint is up
      {"SPACE ~SPACE ~SPACE ENTER", "RULES OF ITUMA", 0},  // typed as the highlight moves
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const HeadlessResult r = RunHeadless(EnglishEdition(), c.keys);
    EXPECT_TRUE(r.Contains(c.screen)) << r.Screen();
    EXPECT_EQ(r.Footer("tones"), c.tones);
  }
  // The text "Play" is on the screen whichever item is lit, so the highlight is checked
  // separately.
  ExpectTexts(RunHeadless(EnglishEdition(), "~ENTER ~SPACE"), Items(1));
}

}  // namespace
}  // namespace ituma::test
