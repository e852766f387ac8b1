// Presses of the pointer through the whole program: on every screen of both
// editions a press stands for the keys a person would have pressed there,
// and the trace shows those keys alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editions/Edition.h"
#include "screens/Geometry.h"
#include "tests/match/Fixtures.h"

namespace ituma::test {
namespace {

// The press token on the middle of a text cell, and on a box's pit.
std::string OnCell(int row, int column) {
  return "CLICK:" + std::to_string((column - 1) * 8 + 4) + "," + std::to_string((row - 1) * 14 + 7);
}
std::string OnBox(int box) {
  const PixelPoint pit = PitCentre(box);
  return "CLICK:" + std::to_string(pit.x) + "," + std::to_string(pit.y);
}

// The keys that the trace shows after the first `skip`.
std::vector<std::string> KeysAfter(const HeadlessResult& r, std::size_t skip) {
  std::vector<std::string> keys;
  for (const TraceLine& line : Split(r)) {
    if (line.what.rfind("key ", 0) == 0) keys.push_back(line.what.substr(4));
  }
  if (keys.size() < skip) return {"(fewer keys than the way there)"};
  return {keys.begin() + static_cast<std::ptrdiff_t>(skip), keys.end()};
}

// The column of `text` on row `row` of the screen, 0 if it is not there.
int ColumnOf(const HeadlessResult& r, int row, const std::string& text) {
  for (int column = 1; column <= 80; ++column) {
    if (r.TextAt(row, column, static_cast<int>(text.size())) == text) return column;
  }
  return 0;
}

// SOUTH has box B alone: a forced box.
HeadlessOptions SouthForced() { return From({{2, 4}, {8, 20}}, 12, 12); }
// SOUTH has nothing: famine.
HeadlessOptions SouthStarves() { return From({{7, 4}, {9, 6}}, 14, 24); }

struct Case {
  const char* what;
  bool french;
  std::string way;      // the keys that lead to the screen
  std::size_t wayKeys;  // how many keys the trace shows for them
  std::string press;
  std::vector<std::string> keys;  // the keys that the press stands for
  HeadlessOptions options = Traced();
};

TEST(Presses, StandForThePcKeysOfEveryScreen) {
  const std::vector<Case> cases = {
      // The menu: an item is the SPACEs to it, then ENTER; elsewhere nothing.
      {"menu: Play", false, "", 0, OnCell(kMenuRow, kMenuColumn + 3), {"ENTER"}},
      {"menu: Rules", false, "", 0, OnCell(kMenuRow + 1, kMenuColumn + 5), {"SPACE", "ENTER"}},
      {"menu: End", false, "", 0, OnCell(kMenuRow + 2, kMenuColumn + 7), {"SPACE", "SPACE", "ENTER"}},
      {"menu: Play from Rules",
       false,
       "SPACE",
       1,
       OnCell(kMenuRow, kMenuColumn + 1),
       {"SPACE", "SPACE", "ENTER"}},
      {"menu: beside it", false, "", 0, OnCell(10, 5), {}},
      {"menu: French End", true, "", 0, OnCell(kMenuRow + 2, kMenuColumn + 3), {"SPACE", "SPACE", "ENTER"}},
      // An item's band: across the box and the blank beside it, the first
      // item's three rows up over the box, the last one's down to the frame's
      // foot.
      {"menu: Play, over the box", false, "", 0, "CLICK:300,218", {"ENTER"}},
      {"menu: Play, left of the box", false, "", 0, "CLICK:237,270", {"ENTER"}},
      {"menu: Rules, right of the box", false, "", 0, "CLICK:378,285", {"SPACE", "ENTER"}},
      {"menu: End, at the frame's foot", false, "", 0, "CLICK:300,349", {"SPACE", "SPACE", "ENTER"}},
      {"menu: past the band's left", false, "", 0, "CLICK:236,285", {}},
      {"menu: past the band's right", false, "", 0, "CLICK:379,300", {}},
      {"menu: over the band", false, "", 0, "CLICK:300,217", {}},
      // The pages that any key leaves.
      {"rules page", false, "SPACE ENTER", 2, "CLICK:0,0", {"ENTER"}},
      {"rules page, French", true, "SPACE ENTER", 2, "CLICK:639,349", {"ENTER"}},
      {"farewell", false, "SPACE SPACE ENTER", 3, "CLICK:320,175", {"ENTER"}},
      // The free choice: SOUTH's boxes A..F all hold 4.
      {"free choice: the box offered", false, "ENTER", 1, OnBox(1), {"ENTER"}},
      {"free choice: a box further on", false, "ENTER", 1, OnBox(4), {"SPACE", "SPACE", "SPACE", "ENTER"}},
      {"free choice: from the box offered on",
       false,
       "ENTER SPACE SPACE",
       3,
       OnBox(2),
       {"SPACE", "SPACE", "SPACE", "SPACE", "SPACE", "ENTER"}},
      {"free choice: the other side's box", false, "ENTER", 1, OnBox(9), {"c"}},
      {"free choice: between the rows and the frame", false, "ENTER", 1, "CLICK:20,20", {}},
      {"free choice: French",
       true,
       "ENTER",
       1,
       OnBox(6),
       {"SPACE", "SPACE", "SPACE", "SPACE", "SPACE", "ENTER"}},
      // The tried move: the box tried, or a letter of "(Y/n)".
      {"confirmation: the box tried", false, "ENTER ENTER", 2, OnBox(1), {"Y"}},
      {"confirmation: Y", false, "ENTER ENTER", 2, OnCell(23, 41), {"Y"}},
      {"confirmation: n", false, "ENTER ENTER", 2, OnCell(23, 43), {"N"}},
      {"confirmation: another box", false, "ENTER ENTER", 2, OnBox(3), {}},
      // Each letter its half of "(Y/n)" and the cell past the parenthesis,
      // from the row above to the frame's foot; the last letter the blank
      // past it, ten cells in all from the /.
      {"confirmation: before (", false, "ENTER ENTER", 2, OnCell(23, 39), {"Y"}},
      {"confirmation: the /", false, "ENTER ENTER", 2, OnCell(22, 42), {"Y"}},
      {"confirmation: past )", false, "ENTER ENTER", 2, OnCell(23, 45), {"N"}},
      {"confirmation: Y at the frame's foot", false, "ENTER ENTER", 2, OnCell(25, 41), {"Y"}},
      {"confirmation: two past )", false, "ENTER ENTER", 2, OnCell(23, 46), {"N"}},
      {"confirmation: n's tenth cell", false, "ENTER ENTER", 2, OnCell(23, 52), {"N"}},
      {"confirmation: past n's tenth cell", false, "ENTER ENTER", 2, OnCell(24, 53), {}},
      {"confirmation: two before (, the question's words", false, "ENTER ENTER", 2, OnCell(23, 38), {}},
      {"confirmation: two rows above", false, "ENTER ENTER", 2, OnCell(21, 41), {}},
      {"confirmation: French O", true, "ENTER ENTER", 2, OnCell(23, 41), {"O"}},
      {"confirmation: French, the box tried", true, "ENTER ENTER", 2, OnBox(1), {"O"}},
      // The forced box and the famine.
      {"forced box: the box", false, "ENTER", 1, OnBox(2), {"Y"}, SouthForced()},
      {"forced box: French, the box", true, "ENTER", 1, OnBox(2), {"O"}, SouthForced()},
      {"forced box: an empty box", false, "ENTER", 1, OnBox(1), {}, SouthForced()},
      {"famine: Y", false, "ENTER", 1, OnCell(23, 42), {"Y"}, SouthStarves()},
      {"famine: French O", true, "ENTER", 1, OnCell(23, 42), {"O"}, SouthStarves()},
      {"famine: a box", false, "ENTER", 1, OnBox(7), {}, SouthStarves()},
      {"famine: past both parentheses", false, "ENTER", 1, OnCell(24, 40), {"Y"}, SouthStarves()},
      {"famine: past )", false, "ENTER", 1, OnCell(25, 44), {"Y"}, SouthStarves()},
      // The only letter: ten cells about it, the question's words too.
      {"famine: four past )", false, "ENTER", 1, OnCell(23, 46), {"Y"}, SouthStarves()},
      {"famine: five past )", false, "ENTER", 1, OnCell(23, 47), {}, SouthStarves()},
      {"famine: on OK?", false, "ENTER", 1, OnCell(23, 37), {"Y"}, SouthStarves()},
      {"famine: before OK?", false, "ENTER", 1, OnCell(23, 36), {}, SouthStarves()},
      // END=ESC, and the empty cells round it, on every question of a turn.
      {"END=ESC: free choice", false, "ENTER", 1, OnCell(23, 6), {"ESC"}},
      {"END=ESC: French FIN=ESC", true, "ENTER", 1, OnCell(23, 4), {"ESC"}},
      {"END=ESC: the frame's corner below it", false, "ENTER", 1, "CLICK:0,349", {"ESC"}},
      {"END=ESC: two rows above it", false, "ENTER", 1, OnCell(21, 11), {"ESC"}},
      {"END=ESC: three rows above it", false, "ENTER", 1, OnCell(20, 5), {}},
      {"END=ESC: past its end", false, "ENTER", 1, OnCell(23, 12), {}},
      {"END=ESC: confirmation", false, "ENTER ENTER", 2, OnCell(23, 10), {"ESC"}},
      {"END=ESC: forced box", false, "ENTER", 1, OnCell(24, 4), {"ESC"}, SouthForced()},
      {"END=ESC: famine", false, "ENTER", 1, OnCell(22, 7), {"ESC"}, SouthStarves()},
  };
  for (const Case& c : cases) {
    const Edition& ed = c.french ? FrenchEdition() : EnglishEdition();
    const HeadlessResult r = RunHeadless(ed, "+1 " + c.way + " " + c.press, c.options);
    ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
    EXPECT_EQ(KeysAfter(r, c.wayKeys), c.keys) << c.what << "\n" << r.Screen();
  }
}

TEST(Presses, OnTheLettersOfPlayAgainWhereTheScreenShowsThem) {
  for (const bool french : {false, true}) {
    const Edition& ed = french ? FrenchEdition() : EnglishEdition();
    const std::string question = french ? "(R/a)" : "(P/s)";
    const HeadlessResult shown = RunHeadless(ed, "ENTER ENTER", SouthStarves());
    const int column = ColumnOf(shown, 23, question);
    ASSERT_GT(column, 0) << shown.Screen();
    const std::string play = french ? "R" : "P", stop = french ? "A" : "S";
    const HeadlessResult again = RunHeadless(ed, "ENTER ENTER " + OnCell(23, column + 1), SouthStarves());
    EXPECT_EQ(KeysAfter(again, 2), std::vector<std::string>{play}) << again.Screen();
    const HeadlessResult stopped = RunHeadless(ed, "ENTER ENTER " + OnCell(23, column + 3), SouthStarves());
    EXPECT_EQ(KeysAfter(stopped, 2), std::vector<std::string>{stop}) << stopped.Screen();
    // The stop letter holds the blank past it, a finger's width from the /;
    // the play letter stops short of the question's words (its STOP?).
    const HeadlessResult far = RunHeadless(ed, "ENTER ENTER " + OnCell(24, column + 11), SouthStarves());
    EXPECT_EQ(KeysAfter(far, 2), std::vector<std::string>{stop}) << far.Screen();
    const HeadlessResult words = RunHeadless(ed, "ENTER ENTER " + OnCell(23, column - 2), SouthStarves());
    EXPECT_EQ(KeysAfter(words, 2), std::vector<std::string>{}) << words.Screen();
  }
}

TEST(Presses, AWrongBoxSoundsTheToneAndShowsTheHintAsAWrongKeyWould) {
  const HeadlessResult pressed = RunHeadless(EnglishEdition(), "ENTER " + OnBox(10) + " +0.5", Traced());
  const HeadlessResult typed = RunHeadless(EnglishEdition(), "ENTER d +0.5", Traced());
  EXPECT_EQ(pressed.Footer("tones"), 1);
  EXPECT_EQ(pressed.Screen(), typed.Screen());
  EXPECT_EQ(pressed.trace, typed.trace);
}

TEST(Presses, AWholeGameByPressesAloneInBothEditions) {
  // Each side plays its leftmost box that holds seeds, confirmed on the box
  // itself, until the game ends; then the play-again question's stop letter.
  for (const bool french : {false, true}) {
    const Edition& ed = french ? FrenchEdition() : EnglishEdition();
    std::string keys = "+1 " + OnCell(20, 38);
    HeadlessResult r;
    for (int turn = 0; turn < 200; ++turn) {
      r = RunHeadless(ed, keys, Traced());
      ASSERT_EQ(r.status, 0) << r.err;
      if (r.Contains(french ? "(R/a)" : "(P/s)")) break;
      // The mover's first box with seeds, read off the screen: SOUTH's row
      // 12, NORTH's row 8.
      const bool south = r.Contains(french ? "A SUD DE JOUER" : "SOUTH'S TURN");
      const bool famine = r.Contains("FAMINE");
      if (famine) {
        keys += " " + OnCell(23, 42);
        continue;
      }
      int chosen = 0;
      for (int box = south ? 1 : 7; box <= (south ? 6 : 12) && chosen == 0; ++box) {
        const int k = box <= 6 ? box - 1 : 12 - box;
        const std::string count = r.TextAt(south ? 12 : 8, 19 + 8 * k, 2);
        if (count != "  " && count != " 0" && count != "0 ") chosen = box;
      }
      ASSERT_GT(chosen, 0) << r.Screen();
      keys += " " + OnBox(chosen) + " " + OnBox(chosen);
    }
    ASSERT_TRUE(r.Contains(french ? "(R/a)" : "(P/s)")) << r.Screen();
    const int column = ColumnOf(r, 23, french ? "(R/a)" : "(P/s)");
    // The English edition's farewell page, which any press leaves.
    keys += " " + OnCell(23, column + 3) + (french ? "" : " CLICK:320,175");
    r = RunHeadless(ed, keys, Traced());
    EXPECT_EQ(r.footer["ended"], "yes") << r.Screen();
  }
}

}  // namespace
}  // namespace ituma::test
