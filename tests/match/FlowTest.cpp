// The program's flow: the menu's three roads, whole games one after another,
// and the way out.
#include <gtest/gtest.h>

#include <string>

#include "editions/Edition.h"
#include "rules/Rules.h"
#include "screens/BoardCells.h"
#include "tests/match/Fixtures.h"

namespace ituma::test {
namespace {

// A whole game played by the rules engine alone, each mover taking the box
// that harvests most (the first of equals), written down as the keys that
// play it in the program.
struct ScriptedGame {
  // Grows in step with `end`: each turn adds the keys that make the program do what the engine has
  // just done, so both must arrive at the same position.
  std::string keys = "ENTER";  // Play, in the menu
  GameState end;
  int turns = 0;
};

// Follows the program's own turn: switch sides, look for the end, list the playable boxes, then
// sow or settle a famine. The end is looked for before any key is added, so the script stops at
// the result and leaves the play-again question open. A game that reaches 1000 turns is reported
// as a failure.
ScriptedGame PlayGreedily() {
  ScriptedGame s;
  GameState& g = s.end;
  StartGame(g);
  for (s.turns = 0; s.turns < 1000; ++s.turns) {
    SwitchSide(g);
    if (CheckEndOfPlay(g)) return s;
    CountRowSeeds(g);
    BuildPlayableBoxes(g);
    if (g.playableCount == 0) {
      MarkFamine(g);
      // A famine offers no box to choose, so a single y is its whole turn. The next round of the
      // loop then looks for the end.
      CommitFamine(g);
      s.keys += " y";
      continue;
    }
    int best = 1;
    // Below any harvest, so that a box harvesting 0 can still be chosen. With harvests 0, 2, 2 the
    // second box wins and the third, being only equal, does not replace it.
    int bestHarvest = -1;
    for (int i = 1; i <= g.playableCount; ++i) {
      SowTrial(g, g.playableBoxes[static_cast<std::size_t>(i)]);
      HarvestTrial(g, g.playableBoxes[static_cast<std::size_t>(i)]);
      // The sum serves for either mover, without asking whose turn it is.
      if (g.southHarvest + g.northHarvest > bestHarvest) {
        bestHarvest = g.southHarvest + g.northHarvest;
        best = i;
      }
    }
    const int box = g.playableBoxes[static_cast<std::size_t>(best)];
    // After the loop the trial holds the last box tried, not the best one, so the best is sown
    // again before it is committed.
    SowTrial(g, box);
    HarvestTrial(g, box);
    CommitTrial(g);
    // A lone playable box is put straight to the question, so an ENTER to choose it would be one
    // key too many.
    if (g.playableCount == 1) {
      s.keys += " y";
    } else {
      // The offer starts at the first playable box, and each SPACE moves on by one: best = 3 gives
      // two SPACEs, then ENTER and y.
      for (int i = 1; i < best; ++i) s.keys += " SPACE";
      s.keys += " ENTER y";
    }
  }
  ADD_FAILURE() << "the scripted game does not end";
  return s;
}

// A count as the screen shows it: 0 is three blanks, 4 is " 4 " and 10 is " 10 ", one column
// wider.
std::string Shown(int n) { return n == 0 ? "   " : " " + std::to_string(n) + " "; }

TEST(Flow, AWholeGameEndsWithItsResultAndPlayAgainStartsAFreshOne) {
  const ScriptedGame game = PlayGreedily();
  const GameState& end = game.end;
  // The engine must have finished, or its position would be no measure for the program's screen.
  ASSERT_TRUE(CheckEndOfPlay(end));

  const HeadlessResult over = RunHeadless(EnglishEdition(), game.keys);
  const Edition& ed = EnglishEdition();
  switch (GameOutcome(end)) {
    case Outcome::SouthWon:
      EXPECT_EQ(over.TextAt(20, 23, 35), ed.southWon.View());
      break;
    case Outcome::NorthWon:
      EXPECT_EQ(over.TextAt(20, 23, 35), ed.northWon.View());
      break;
    case Outcome::Tie:
      EXPECT_EQ(over.TextAt(20, 37, 8), "TIE GAME");
      break;
  }
  // Four columns are read to make room for two digits, then cut to the width the expected count
  // really has.
  EXPECT_EQ(over.TextAt(12, 5, 4).substr(0, Shown(end.southCaptures).size()), Shown(end.southCaptures));
  EXPECT_EQ(over.TextAt(8, 73, 4).substr(0, Shown(end.northCaptures).size()), Shown(end.northCaptures));
  // Seeds may still lie on the board when a game is decided, so each box is compared with the
  // engine's, the empty ones as blanks.
  for (int b = 1; b <= kBoxes; ++b) {
    const auto box = static_cast<std::size_t>(b);
    const std::string shown = Shown(end.board[box]);
    EXPECT_EQ(over.TextAt(CountCell(b).row, CountCell(b).column, static_cast<int>(shown.size())), shown)
        << "box " << b << " after " << game.turns << " turns";
  }
  EXPECT_EQ(over.TextAt(23, 20, 41), "DO YOU WANT TO PLAY AGAIN, OR STOP? (P/s)");
  EXPECT_EQ(over.TextAt(23, 4, 7), Blanks(7)) << "the ESC hint goes with the result";

  // p: a new board, 48 seeds, no captures, clocks from zero, SOUTH first.
  const HeadlessResult again = RunHeadless(EnglishEdition(), game.keys + " p");
  // SOUTH's boxes run from left to right, box 1 at column 19 and box 6 at 59. NORTH's run back
  // from right to left, box 7 at column 59 and box 12 at 19.
  for (int b = 1; b <= 6; ++b) {
    EXPECT_EQ(again.TextAt(12, 8 * b + 11, 3), " 4 ");
    EXPECT_EQ(again.TextAt(8, 115 - 8 * (b + 6), 3), " 4 ");
  }
  EXPECT_EQ(again.TextAt(12, 5, 3), "   ");
  EXPECT_EQ(again.TextAt(8, 73, 3), "   ");
  EXPECT_EQ(again.TextAt(20, 1, 80), Blanks(80));
  EXPECT_EQ(again.TextAt(19, 34, 15), "SOUTH'S TURN...");
  EXPECT_EQ(again.TextAt(2, 5, 5), "00:00");
  EXPECT_EQ(again.TextAt(2, 72, 5), "00:00");
  EXPECT_EQ(again.Footer("south-clock"), 0.0);
  EXPECT_EQ(again.Footer("north-clock"), 0.0);
  EXPECT_EQ(again.footer.at("ended"), "no");
}

TEST(Flow, TurnsAlternateFromSouth) {
  // Three moves from the start: A for SOUTH, a for NORTH, B for SOUTH.
  const HeadlessResult r = RunHeadless(EnglishEdition(), "ENTER ENTER y ENTER y SPACE ENTER y", Traced());
  const auto lines = Split(r);
  // Each search starts where the one before ended, so the four turn lines must come in this order.
  // The fourth shows that the third move was completed.
  const int south1 = Find(lines, Print(19, 34, 14, "SOUTH'S TURN..."));
  const int north = Find(lines, Print(19, 34, 14, "NORTH'S TURN..."), south1);
  const int south2 = Find(lines, Print(19, 34, 14, "SOUTH'S TURN..."), north);
  const int north2 = Find(lines, Print(19, 34, 14, "NORTH'S TURN..."), south2);
  EXPECT_GE(south1, 0);
  EXPECT_GT(north, south1);
  EXPECT_GT(south2, north);
  EXPECT_GT(north2, south2);
  // A: 0 5 5 5 5 4 | a: boxes 7..12 0 5 5 5 5 4 | C: 5 seeds into boxes 4..8.
  EXPECT_EQ(r.TextAt(12, 19, 3), "   ");
  // Box 1 is empty by now, so the offer starts at box 2 and SPACE leads to box 3. Box 2 therefore
  // keeps its 5, box 3 at column 35 is blank, and boxes 4 and 8 go from 5 to 6.
  EXPECT_EQ(r.TextAt(12, 27, 3), " 5 ");
  EXPECT_EQ(r.TextAt(12, 35, 3), "   ");
  EXPECT_EQ(r.TextAt(12, 43, 3), " 6 ");
  EXPECT_EQ(r.TextAt(8, 59, 3), " 1 ");
  EXPECT_EQ(r.TextAt(8, 51, 3), " 6 ");
}

TEST(Flow, RulesPageLeadsStraightIntoAGame) {
  const Edition& ed = EnglishEdition();
  const HeadlessResult page = RunHeadless(ed, "SPACE ENTER");
  EXPECT_EQ(page.TextAt(1, 26, static_cast<int>(ed.rulesTitle.Size())), ed.rulesTitle.View());
  const HeadlessResult r = RunHeadless(ed, "SPACE ENTER x");
  EXPECT_EQ(r.Footer("tones"), 0) << "x was the rules page's key";
  EXPECT_EQ(r.TextAt(19, 34, 15), "SOUTH'S TURN...");
  // One blank before the 15 letters and 27 after them make up the 43 columns that were erased.
  EXPECT_EQ(r.TextAt(19, 33, 43), " SOUTH'S TURN..." + Blanks(27));
  // The colour rows count from 0 while TextAt counts from 1: index 18 is row 19 and position 32 is
  // column 33.
  EXPECT_EQ(r.colours[18].substr(32, 43), std::string(43, 'e')) << "the turn line's row is erased in yellow";
  EXPECT_EQ(r.TextAt(12, 19, 3), " 4 ");
  EXPECT_EQ(r.TextAt(23, 4, 7), "END=ESC");
}

// ESC ends a game only during a turn: in the menu it is a wrong key.
TEST(Flow, EscapeInTheMenuIsAWrongKey) {
  const HeadlessResult r = RunHeadless(EnglishEdition(), "ESC ENTER");
  EXPECT_EQ(r.Footer("tones"), 1);
  EXPECT_EQ(r.TextAt(19, 34, 15), "SOUTH'S TURN...") << "Play is still the item chosen";
}

// The English program always leaves through the farewell screen.
TEST(Flow, EndAndStopLeadToTheFarewellScreen) {
  const Edition& ed = EnglishEdition();
  // The menu's End is its third item, hence two SPACEs. The other two ways abandon a game and then
  // answer stop, in small and in capital letters.
  for (const std::string keys : {"SPACE SPACE ENTER", "ENTER ESC s", "ENTER ESC S"}) {
    const HeadlessResult shown = RunHeadless(ed, keys);
    EXPECT_EQ(shown.TextAt(23, 1, 80).substr(0, ed.farewellClosing.Size()), ed.farewellClosing.View())
        << keys;
    // The farewell screen waits for a key, so the program has not ended until the ESC of the
    // second run.
    EXPECT_EQ(shown.footer.at("ended"), "no") << keys;
    const HeadlessResult left = RunHeadless(ed, keys + " ESC");
    EXPECT_EQ(left.footer.at("ended"), "yes") << keys;
  }
}

}  // namespace
}  // namespace ituma::test
