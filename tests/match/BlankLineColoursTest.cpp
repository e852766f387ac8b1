// The colour of every erasing blank line: each is printed in the colour that
// the last colour change set, which for most is 7 (a clock refresh or the
// board's redraw came just before), for the turn line 14, and after the
// play-again hint 12. Nothing shows on the screen, but the dump and the trace
// record it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editions/Edition.h"
#include "tests/match/Fixtures.h"

namespace ituma::test {
namespace {

// SOUTH's only box D harvests NORTH's one seed in box d.
HeadlessOptions Forced() { return From({{6, 1}, {7, 1}, {10, 4}}, 21, 21); }
// SOUTH has nothing and takes NORTH's 10 seeds: 24 each, a tie.
HeadlessOptions Famine() { return From({{7, 4}, {9, 6}}, 14, 24); }

// The colour of the first blank line printed at (row, column) after the
// trace lines `after` (found one after the other), or -1.
int BlankLineColour(const std::vector<TraceLine>& lines, const std::vector<std::string>& after, int row,
                    int column, int length) {
  int from = 0;
  for (const std::string& line : after) {
    from = Find(lines, line, from);
    if (from < 0) return -1;
  }
  const std::string head = "print " + std::to_string(row) + " " + std::to_string(column) + " ";
  const std::string tail = " \"" + Blanks(length) + "\"";
  for (std::size_t i = static_cast<std::size_t>(from); i < lines.size(); ++i) {
    const std::string& w = lines[i].what;
    if (w.size() > head.size() + tail.size() && w.rfind(head, 0) == 0 &&
        w.compare(w.size() - tail.size(), tail.size(), tail) == 0) {
      return std::stoi(w.substr(head.size()));
    }
  }
  return -1;
}

TEST(BlankLines, TakeTheColourSetLast) {
  struct Case {
    const char* where;
    bool french;
    const char* keys;
    std::function<HeadlessOptions()> options;
    std::vector<std::string> after;  // trace lines before the erasing, in their order
    int row, column, colour;
  };
  const Case cases[] = {
      {"the turn line", false, "ENTER", Traced, {"clear"}, 19, 33, 14},
      {"after a wrong key's hint", false, "ENTER x", Traced, {"key x"}, 21, 29, 7},
      {"the tried move made final", false, "ENTER ENTER y", Traced, {"key y"}, 19, 31, 7},
      {"the tried move made final", false, "ENTER ENTER y", Traced, {"key y"}, 23, 25, 7},
      {"the tried move made final", false, "ENTER ENTER y", Traced, {"key y"}, 21, 25, 7},
      {"the tried move refused", false, "ENTER ENTER n", Traced, {"key n"}, 21, 32, 7},
      {"the tried move refused", false, "ENTER ENTER n", Traced, {"key n"}, 23, 30, 7},
      {"the forced box accepted", false, "ENTER y", Forced, {"key y"}, 23, 25, 7},
      {"the forced box played", false, "ENTER y", Forced, {"key y"}, 19, 31, 7},
      {"the forced box played", false, "ENTER y", Forced, {"key y"}, 21, 25, 7},
      {"the famine announced", false, "ENTER", Famine, {"clear"}, 19, 32, 7},
      {"the famine confirmed", false, "ENTER y", Famine, {"key y"}, 23, 31, 7},
      {"the result", false, "ENTER y", Famine, {"key y"}, 19, 18, 7},
      {"the result", false, "ENTER y", Famine, {"key y"}, 21, 18, 7},
      {"the result", false, "ENTER y", Famine, {"key y"}, 23, 4, 7},
      {"a game abandoned", false, "ENTER ESC", Traced, {"key ESC"}, 19, 18, 7},
      {"a game abandoned", false, "ENTER ESC", Traced, {"key ESC"}, 23, 4, 7},
      {"play again", false, "ENTER ESC p", Traced, {"key p"}, 23, 25, 7},
      {"the play-again question's wrong key", false, "ENTER ESC x", Traced, {"key x"}, 23, 20, 7},
      // After the hint in colour 12 the abandoned game's rows are cleared again.
      {"after the play-again hint", false, "ENTER ESC x", Traced, {"key x", "pause 5"}, 19, 18, 12},
      {"after the play-again hint", false, "ENTER ESC x", Traced, {"key x", "pause 5"}, 20, 20, 12},
      {"after the play-again hint", false, "ENTER ESC x", Traced, {"key x", "pause 5"}, 21, 20, 12},
      {"after the play-again hint", false, "ENTER ESC x", Traced, {"key x", "pause 5"}, 22, 20, 12},
      {"after the play-again hint", false, "ENTER ESC x", Traced, {"key x", "pause 5"}, 23, 20, 12},
      {"after the play-again hint", false, "ENTER ESC x", Traced, {"key x", "pause 5"}, 23, 4, 12},
      {"after the play-again hint", true, "ENTER ESC S", Traced, {"key S", "pause 5"}, 19, 18, 12},
      {"after the play-again hint", true, "ENTER ESC S", Traced, {"key S", "pause 5"}, 23, 4, 12},
      {"the forced box confirmed twice", true, "ENTER o o", Forced, {"key o"}, 23, 25, 7},
      {"the turn line", true, "ENTER", Traced, {"clear"}, 19, 33, 14},
  };
  for (const Case& c : cases) {
    const Edition& ed = c.french ? FrenchEdition() : EnglishEdition();
    const auto lines = Split(RunHeadless(ed, c.keys, c.options()));
    EXPECT_EQ(BlankLineColour(lines, c.after, c.row, c.column, ed.blankLineLength), c.colour)
        << c.where << " (" << c.keys << "): row " << c.row << ", column " << c.column;
  }
}

// The dump records the colour too: after the hint the cleared rows read 'c'.
TEST(BlankLines, AfterThePlayAgainHintTheDumpShowsItsColour) {
  const HeadlessResult r = RunHeadless(EnglishEdition(), "ENTER ESC x +2");
  for (int row = 19; row <= 22; ++row) {
    for (int column = 21; column <= 60; ++column) {
      EXPECT_EQ(r.ColourAt(row, column), 'c') << row << "," << column;
    }
  }
}

}  // namespace
}  // namespace ituma::test
