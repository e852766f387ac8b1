// The famine, the result of a finished game and the play-again question.
#include <gtest/gtest.h>

#include <string>

#include "editions/Edition.h"
#include "tests/match/Fixtures.h"

namespace ituma::test {
namespace {

// Drives the whole program with key strings from three chosen positions and checks the famine
// question, the framed result and the play-again question. The positions are at most one sowing
// away from the end, so a few keys reach the screen wanted. Each run starts anew and is read in
// two ways: the final screen through TextAt, ColourAt and Pixel, and the trace, cut up by Split,
// where the order of prints, tones and pauses matters.
const Edition& En() { return EnglishEdition(); }

// SOUTH has nothing: famine, 10 seeds for the taking, which make 24 each.
HeadlessOptions SouthStarvesToATie() { return From({{7, 4}, {9, 6}}, 14, 24); }
// SOUTH's E harvests NORTH's last seeds; NORTH then starves and takes 4,
// which make 26.
HeadlessOptions NorthStarvesToWin() { return From({{1, 3}, {5, 2}, {7, 1}}, 20, 22); }
// SOUTH's E harvests 2, which make 25.
HeadlessOptions SouthHarvestsToWin() { return From({{1, 1}, {5, 2}, {7, 1}, {10, 1}}, 23, 20); }

TEST(Famine, ShowsEverySeedLeftAsTheMoversHarvest) {
  const HeadlessResult south = RunHeadless(En(), "ENTER", SouthStarvesToATie());
  EXPECT_EQ(south.TextAt(19, 37, 7), "FAMINE!");
  EXPECT_EQ(south.TextAt(21, 33, 16), "SOUTH TAKES ALL!");
  EXPECT_EQ(south.TextAt(23, 37, 7), "OK? (Y)");
  EXPECT_EQ(south.TextAt(5, 4, 7), "CAPTURE");
  // SOUTH's harvest cell holds the seeds of both boxes left, 4 + 6 = 10, while the boxes
  // themselves still show their counts, since nothing is committed before the answer.
  EXPECT_EQ(south.TextAt(8, 5, 4), " 10 ");
  EXPECT_EQ(south.TextAt(8, 59, 3), " 4 ");
  EXPECT_EQ(south.ColourAt(8, 60), 'e');
  EXPECT_EQ(south.TextAt(8, 43, 3), " 6 ");
  EXPECT_EQ(south.ColourAt(8, 44), 'e');
  // The clocks are brought up to date before the question is put.
  const auto lines = Split(south);
  // The question's index is the upper end of the search below, so it has to be found first.
  const int asked = Find(lines, Print(23, 37, 14, "OK? (Y)"));
  ASSERT_GT(asked, 0);
  EXPECT_TRUE(
      Contains(lines, Print(2, 5, 7, " 0: 0"), Find(lines, Print(21, 33, 14, "SOUTH TAKES ALL!")), asked));

  // SPACE passes over box 1 to box 5, whose 2 seeds go into boxes 6 and 7. Box 7 then holds 2 and
  // is harvested, which leaves 3 + 1 = 4 seeds on SOUTH's side and none on NORTH's.
  const HeadlessResult north = RunHeadless(En(), "ENTER SPACE ENTER y", NorthStarvesToWin());
  EXPECT_EQ(north.TextAt(21, 33, 16), "NORTH TAKES ALL!");
  EXPECT_EQ(north.TextAt(15, 72, 7), "CAPTURE");
  EXPECT_EQ(north.TextAt(12, 73, 3), " 4 ");
  EXPECT_EQ(north.TextAt(8, 5, 3), "   ") << "only the mover's harvest is shown";
}

TEST(Famine, ConfirmedGivesTheSeedsAndEndsTheGame) {
  for (const char* yes : {"y", "Y", "ENTER"}) {
    const HeadlessResult r = RunHeadless(En(), std::string("ENTER ") + yes, SouthStarvesToATie());
    // 14 captured + 10 taken = 24, level with NORTH's 24, hence the tie below.
    EXPECT_EQ(r.TextAt(12, 5, 4), " 24 ") << yes;
    EXPECT_EQ(r.TextAt(8, 73, 4), " 24 ") << yes;
    EXPECT_EQ(r.TextAt(8, 43, 3), "   ") << yes << ": the board is empty";
    EXPECT_EQ(r.TextAt(20, 37, 8), "TIE GAME") << yes;
    // Columns 18 to 60 span both famine texts, the one at 37 and the longer one at 33 to 48, so no
    // letter of either may be left.
    EXPECT_EQ(r.TextAt(21, 18, 43), Blanks(43)) << yes;
    EXPECT_EQ(r.TextAt(19, 18, 43), Blanks(43)) << yes;
  }
}

TEST(Famine, WrongKeysGetTheTakersHint) {
  struct Case {
    // A function rather than a value, so that each run gets options built afresh.
    HeadlessOptions (*options)();
    const char* keys;
    const char* hint;
  };
  // The two hints differ only in their brackets, (Y)es for SOUTH and Y(es) for NORTH, so the exact
  // text shows whose hint was chosen. The O that says yes in the French edition is a wrong key
  // here.
  for (const Case& c : {Case{SouthStarvesToATie, "ENTER n", " Answer (Y)es or ENTER!"},
                        Case{NorthStarvesToWin, "ENTER SPACE ENTER y O", " Answer Y(es) or ENTER!"}}) {
    const HeadlessResult r = RunHeadless(En(), c.keys, c.options());
    const auto lines = Split(r);
    const int hint = Find(lines, Print(23, 29, 12, c.hint));
    ASSERT_GT(hint, 0) << c.keys;
    EXPECT_EQ(lines[static_cast<std::size_t>(hint - 1)].what, "tone 330 1");
    // The hint fills columns 29 to 51 and the question only 37 to 43, so printing the question
    // over it would leave both ends standing. The blanks from 25 to 67 come first, after the pause
    // that lets the hint be read.
    const int erased = Find(lines, Print(23, 25, 7, Blanks(43)), hint);
    EXPECT_EQ(lines[static_cast<std::size_t>(erased - 1)].what, "pause 2") << c.keys;
    // This looks at the order in the trace; the next check looks at what stands on the screen at
    // the end.
    EXPECT_GT(Find(lines, Print(23, 37, 14, "OK? (Y)"), erased), erased) << c.keys;
    EXPECT_EQ(r.TextAt(23, 37, 7), "OK? (Y)") << c.keys;
  }
}

// The frames are one-pixel outlines through both corners.
TEST(Result, FramesTheWinnerOrTheTie) {
  const Edition& ed = En();
  struct Case {
    const char* name;
    HeadlessOptions (*options)();
    const char* keys;
    int column;
    std::string message;
    Rect nameFrame, inner, outer;
    // The name frames that must not be drawn: the loser's, or both in a tie. A Rect whose x2 is 0
    // stands for no frame and is skipped.
    Rect unframed[2];
  };
  // SOUTH wins with 23 + 2 = 25 while 3 seeds are still on the board. NORTH needs one more y,
  // which accepts the famine and makes 22 + 4 = 26.
  const Case cases[] = {
      {"SOUTH won",
       SouthHarvestsToWin,
       "ENTER SPACE ENTER y",
       23,
       std::string(ed.southWon.View()),
       ed.southNameFrame,
       ed.winnerInnerFrame[0],
       ed.winnerOuterFrame[0],
       {ed.northNameFrame, {}}},
      {"NORTH won",
       NorthStarvesToWin,
       "ENTER SPACE ENTER y y",
       23,
       std::string(ed.northWon.View()),
       ed.northNameFrame,
       ed.winnerInnerFrame[1],
       ed.winnerOuterFrame[1],
       {ed.southNameFrame, {}}},
      {"tie",
       SouthStarvesToATie,
       "ENTER y",
       37,
       "TIE GAME",
       {},
       ed.tieInnerFrame,
       ed.tieOuterFrame,
       {ed.southNameFrame, ed.northNameFrame}},
  };
  for (const Case& c : cases) {
    HeadlessOptions o = c.options();
    // The pixel checks below need the picture; the other tests get by with text and colours.
    o.screenshot = true;
    const HeadlessResult r = RunHeadless(ed, c.keys, o);
    const std::string& message = c.message;
    EXPECT_EQ(r.TextAt(20, c.column, static_cast<int>(message.size())), message) << c.name;
    // The colour digit is hexadecimal: d is 13, the same colour the winner's name frame is checked
    // for.
    EXPECT_EQ(r.ColourAt(20, c.column), 'd') << c.name;
    if (c.nameFrame.x2 != 0) {  // a tie frames no name
      EXPECT_EQ(r.Pixel(c.nameFrame.x1, c.nameFrame.y1), 13) << c.name;
      EXPECT_EQ(r.Pixel(c.nameFrame.x2, c.nameFrame.y2), 13) << c.name;
    }
    for (const Rect& f : {c.inner, c.outer}) {
      EXPECT_EQ(r.Pixel(f.x1, f.y1), 14) << c.name;
      EXPECT_EQ(r.Pixel(f.x2, f.y2), 14) << c.name;
      // The middle of the bottom edge shows that a line runs between the corners, not just that
      // two dots are there.
      EXPECT_EQ(r.Pixel((f.x1 + f.x2) / 2, f.y2), 14) << c.name;
    }
    for (const Rect& f : c.unframed) {
      if (f.x2 != 0) {
        EXPECT_EQ(r.Pixel(f.x1, f.y1), 0) << c.name;
      }
    }
    EXPECT_EQ(r.TextAt(23, 4, 7), Blanks(7)) << c.name;
    EXPECT_EQ(r.TextAt(23, 20, 41), "DO YOU WANT TO PLAY AGAIN, OR STOP? (P/s)") << c.name;
    // A wrong key sounds a tone, so none at all means that each scripted key was accepted where it
    // was typed.
    EXPECT_EQ(r.Footer("tones"), 0) << c.name;
  }
}

TEST(PlayAgain, AnswersAndTheirCases) {
  const Edition& ed = En();
  for (const char* play : {"p", "P", "ENTER"}) {
    const HeadlessResult r = RunHeadless(ed, std::string("ENTER y ") + play, SouthStarvesToATie());
    EXPECT_EQ(r.TextAt(19, 34, 15), "SOUTH'S TURN...") << play;
    // Column 19 of row 12 is box 1, which the fixture leaves empty, so a 4 there can only come
    // from a new start position.
    EXPECT_EQ(r.TextAt(12, 19, 3), " 4 ") << play << ": a fresh game, not the fixture";
    EXPECT_EQ(r.TextAt(20, 37, 8), Blanks(8)) << play;
  }
  // ENTER is missing here because it counts as play again.
  for (const char* stop : {"s", "S"}) {
    const HeadlessResult r = RunHeadless(ed, std::string("ENTER y ") + stop, SouthStarvesToATie());
    EXPECT_EQ(r.TextAt(23, 1, static_cast<int>(ed.farewellClosing.Size())), ed.farewellClosing.View())
        << stop;
  }
}

TEST(PlayAgain, WrongKeysGetTheHintWithoutTheClocks) {
  // Y said yes to the famine a moment before, but is no answer to this question.
  for (const char* key : {"ESC", "x", "UP", "Y", "n"}) {
    const HeadlessResult r = RunHeadless(En(), std::string("ENTER y +3 ") + key, SouthStarvesToATie());
    const auto lines = Split(r);
    const int hint = Find(lines, Print(23, 23, 12, " Answer P(lay) or ENTER, or S(top)!"));
    // More than 1, because the two lines before the hint are read as well.
    ASSERT_GT(hint, 1) << key;
    EXPECT_EQ(lines[static_cast<std::size_t>(hint - 1)].what, "tone 330 1") << key;
    EXPECT_EQ(lines[static_cast<std::size_t>(hint - 2)].what, Print(23, 20, 7, Blanks(43))) << key;
    EXPECT_EQ(lines[static_cast<std::size_t>(hint + 1)].what, "pause 5") << key;
    // No blanks are needed in between: the hint fills columns 23 to 57 and the question 20 to 60.
    EXPECT_EQ(lines[static_cast<std::size_t>(hint + 2)].what,
              Print(23, 20, 11, "DO YOU WANT TO PLAY AGAIN, OR STOP? (P/s)"))
        << key << ": the result stays, the question covers the hint";
    EXPECT_EQ(r.TextAt(20, 37, 8), "TIE GAME") << key;
    EXPECT_EQ(r.Footer("tones"), 1) << key;
    for (int i = Find(lines, "key y"); i >= 0 && i < static_cast<int>(lines.size()); ++i) {
      // rfind with position 0 asks whether the line starts with the text. The blank after the 2
      // keeps rows 20 to 23 out, so only prints on the clocks' row count.
      EXPECT_NE(lines[static_cast<std::size_t>(i)].what.rfind("print 2 ", 0), 0U)
          << key << ": no clock runs after the game";
    }
  }
}

TEST(PlayAgain, AfterAnAbandonTheRowsAreClearedAgain) {
  const auto lines = Split(RunHeadless(En(), "ENTER ESC x", Traced()));
  // Searching from the wrong key on makes this the pause that holds the hint.
  const int pause = Find(lines, "pause 5", Find(lines, "key x"));
  ASSERT_GT(pause, 0);
  const int question = Find(lines, Print(23, 20, 11, "DO YOU WANT TO PLAY AGAIN, OR STOP? (P/s)"), pause);
  ASSERT_GT(question, pause);
  // After a result the question follows the pause at once; after an abandon these six erasures
  // come between them. Row 23 has two, from column 20 for the question and from column 4 for the
  // ESC hint. Their order among themselves is left open.
  for (const auto& [row, column] : {std::pair{19, 18}, {20, 20}, {21, 20}, {22, 20}, {23, 20}, {23, 4}}) {
    EXPECT_TRUE(Contains(lines, Print(row, column, 12, Blanks(43)), pause, question)) << row << "," << column;
  }
}

TEST(PlayAgain, KeysTypedDuringTheResultAreThrownAway) {
  const HeadlessResult r = RunHeadless(En(), "ENTER y ~s", SouthStarvesToATie());
  // Had the early s been taken, the farewell screen would stand here. The text has to tell, since
  // that screen also reports "ended" as "no" while it waits for a key.
  EXPECT_EQ(r.TextAt(23, 20, 41), "DO YOU WANT TO PLAY AGAIN, OR STOP? (P/s)");
  EXPECT_EQ(r.footer.at("ended"), "no");
}

}  // namespace
}  // namespace ituma::test
