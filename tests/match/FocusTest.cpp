// Where the eye is at each wait of a game: on the lit menu item, on the
// offered box's count, just after the question or the hint being shown, in
// both editions. The trace's focus lines say where the screens put it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/match/Fixtures.h"

namespace ituma::test {
namespace {

struct Focus {
  int row = 0, column = 0;
};

int CodePoints(const std::string& utf8) {
  int n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// The last focus of the run, or none.
Focus LastFocus(const HeadlessResult& r) {
  Focus focus;
  for (const std::string& line : r.trace) {
    int row = 0, column = 0;
    if (std::sscanf(line.c_str(), "%*f focus %d %d", &row, &column) == 2) focus = {row, column};
  }
  return focus;
}

HeadlessOptions Start() { return Traced(); }
// Only SOUTH's F can be played: a forced box.
HeadlessOptions Forced() { return From({{6, 1}, {7, 1}, {10, 4}}, 21, 21); }
// SOUTH has nothing: famine.
HeadlessOptions Starving() { return From({{7, 4}, {9, 6}}, 14, 24); }
// SOUTH's E harvests NORTH's last seeds and wins.
HeadlessOptions Winning() { return From({{1, 1}, {5, 2}, {7, 1}, {10, 1}}, 23, 20); }

struct Case {
  const char* what;
  bool french;
  HeadlessOptions (*options)();
  const char* keys;
  // The text the eye is on (it begins at the focus) or, for a question,
  // the text that ends just before it.
  std::string on, after;
};

TEST(Focus, IsWhereTheEyeIsAtEachWait) {
  const Case cases[] = {
      {"the menu's first item", false, Start, "", "Play", ""},
      {"the menu's second item", false, Start, "SPACE", "Rules", ""},
      {"the menu's third item", false, Start, "SPACE SPACE", "End", ""},
      {"the French menu", true, Start, "SPACE", "R\u00E8gles", ""},
      {"the rules page's last line", false, Start, "SPACE ENTER", "", "y to start the game"},
      {"the offered box", false, Start, "ENTER", "4", ""},
      {"the next box offered", false, Start, "ENTER SPACE", "4", ""},
      {"the confirmation", false, Start, "ENTER ENTER", "", "OK? (Y/n)"},
      {"the French confirmation", true, Start, "ENTER ENTER", "", "OK? (O/n)"},
      {"a refused move's box offered again", false, Start, "ENTER ENTER n", "4", ""},
      {"a forced box", false, Forced, "ENTER", "", "OK? (Y)"},
      {"the famine", false, Starving, "ENTER", "", "OK? (Y)"},
      {"play again after a result", false, Winning, "ENTER SPACE ENTER y", "", "OR STOP? (P/s)"},
      {"play again after an abandon", false, Start, "ENTER ESC", "", "OR STOP? (P/s)"},
      {"the French play again", true, Start, "ENTER ESC", "", "(R/a)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HeadlessResult r = RunHeadless(c.french ? FrenchEdition() : EnglishEdition(), c.keys, c.options());
    ASSERT_EQ(r.status, 0) << r.err;
    const Focus focus = LastFocus(r);
    ASSERT_GT(focus.row, 0) << r.Screen();
    if (!c.on.empty()) {
      EXPECT_EQ(r.TextAt(focus.row, focus.column, CodePoints(c.on)), c.on) << r.Screen();
    } else {
      const int length = CodePoints(c.after);
      EXPECT_EQ(r.TextAt(focus.row, focus.column - length, length), c.after) << r.Screen();
      EXPECT_EQ(r.TextAt(focus.row, focus.column, 1), " ");
    }
  }
}

// The offered count is the white one.
TEST(Focus, TheOfferedBoxIsTheWhiteCount) {
  for (const char* keys : {"ENTER", "ENTER SPACE", "ENTER SPACE SPACE SPACE"}) {
    const HeadlessResult r = RunHeadless(EnglishEdition(), keys, Traced());
    const Focus focus = LastFocus(r);
    EXPECT_EQ(r.ColourAt(focus.row, focus.column), 'f') << keys;
  }
}

// A wrong key's hint has the eye while it stands; then the eye goes back.
TEST(Focus, FollowsTheHintAndComesBack) {
  const HeadlessResult r = RunHeadless(EnglishEdition(), "ENTER ENTER x", Traced());
  std::vector<std::string> focuses;
  for (const std::string& line : r.trace) {
    if (line.find(" focus ") != std::string::npos) focuses.push_back(line.substr(line.find(" focus ") + 7));
  }
  ASSERT_GE(focuses.size(), 3u);
  EXPECT_EQ(focuses[focuses.size() - 1], focuses[focuses.size() - 3]) << "back at the question";
  const std::string hint = focuses[focuses.size() - 2];
  int row = 0, column = 0;
  ASSERT_EQ(std::sscanf(hint.c_str(), "%d %d", &row, &column), 2);
  EXPECT_EQ(row, 23);
}

}  // namespace
}  // namespace ituma::test
