// One turn: the offered box and SPACE, the tried move and its confirmation,
// the forced box, the wrong keys and ESC.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editions/Edition.h"
#include "tests/match/Fixtures.h"

namespace ituma::test {
namespace {

const Edition& En() { return EnglishEdition(); }

// SOUTH to move with boxes A and E; E harvests NORTH's box a (1 + 1 seeds),
// which takes SOUTH from 23 to 25.
HeadlessOptions SouthHarvestsToWin() { return From({{1, 1}, {5, 2}, {7, 1}, {10, 1}}, 23, 20); }
// SOUTH's only box is F; its seed lands in NORTH's box a, which then holds 2.
HeadlessOptions ForcedWithHarvest() { return From({{6, 1}, {7, 1}, {10, 4}}, 21, 21); }
// SOUTH's only box is B; its seed stays in SOUTH's row.
HeadlessOptions ForcedWithoutHarvest() { return From({{2, 1}, {7, 1}, {10, 4}}, 21, 21); }
// SOUTH has nothing: famine, 10 seeds for the taking.
HeadlessOptions SouthStarves() { return From({{7, 4}, {9, 6}}, 14, 24); }

// The cells of rows 8 and 12 printed in white: the highlighted count.
std::vector<int> WhiteColumns(const HeadlessResult& r, int row) {
  std::vector<int> columns;
  for (int c = 1; c <= 80; ++c) {
    if (r.ColourAt(row, c) == 'f') columns.push_back(c);
  }
  return columns;
}

struct HighlightCase {
  const char* name;
  HeadlessOptions (*options)();
  const char* keys;
  int row;
  int column;  // the count's first cell; its digit is in the next
};

TEST(FreeChoice, SpaceStepsThroughThePlayableBoxesOnly) {
  const HighlightCase cases[] = {
      {"first box offered", Traced, "ENTER", 12, 19},
      {"two steps right", Traced, "ENTER SPACE SPACE", 12, 35},
      {"six steps wrap to A", Traced, "ENTER SPACE SPACE SPACE SPACE SPACE SPACE", 12, 19},
      {"NORTH starts at a, on the right", Traced, "ENTER ENTER y", 8, 59},
      {"NORTH steps right to left", Traced, "ENTER ENTER y SPACE", 8, 51},
      {"empty boxes are skipped",
       [] {
         return From({{2, 1}, {5, 1}, {9, 2}, {11, 3}}, 20, 21);
       },
       "ENTER SPACE", 12, 51},
      {"a refused box is offered again", SouthHarvestsToWin, "ENTER SPACE ENTER n", 12, 51},
      {"SPACE goes on from the refused box", SouthHarvestsToWin, "ENTER SPACE ENTER n SPACE", 12, 19},
  };
  for (const HighlightCase& c : cases) {
    const HeadlessResult r = RunHeadless(En(), c.keys, c.options());
    EXPECT_EQ(r.ColourAt(c.row, c.column + 1), 'f') << c.name;
    // Only that count is white; the box left behind is grey again.
    EXPECT_EQ(WhiteColumns(r, c.row), std::vector<int>({c.column, c.column + 1, c.column + 2})) << c.name;
    EXPECT_TRUE(WhiteColumns(r, c.row == 8 ? 12 : 8).empty()) << c.name;
  }
}

TEST(Confirmation, ShowsTheTriedMoveAndARefusalPutsTheRealBoardBack) {
  const HeadlessResult tried = RunHeadless(En(), "ENTER SPACE ENTER", SouthHarvestsToWin());
  EXPECT_EQ(tried.TextAt(21, 32, 16), "   BOX CHOSEN: E");
  EXPECT_EQ(tried.ColourAt(21, 47), '7');
  EXPECT_EQ(tried.TextAt(23, 36, 9), "OK? (Y/n)");
  EXPECT_EQ(tried.TextAt(5, 4, 7), "CAPTURE");
  EXPECT_EQ(tried.TextAt(8, 5, 3), " 2 ") << "the pending harvest";
  EXPECT_EQ(tried.TextAt(8, 59, 3), " 2 ") << "box a keeps its seeds on the trial board";
  EXPECT_EQ(tried.ColourAt(8, 60), 'e');
  EXPECT_EQ(tried.TextAt(12, 51, 3), "   ") << "box E was lifted";
  EXPECT_EQ(tried.TextAt(12, 5, 4), " 23 ") << "nothing captured yet";
  EXPECT_EQ(Count(Split(tried), Print(5, 4, 14, "CAPTURE")), 1) << "one label per harvested box";
  // D's 4 seeds end in b, after a: both then hold 2 and both go.
  const HeadlessResult two =
      RunHeadless(En(), "ENTER SPACE ENTER", From({{1, 1}, {4, 4}, {7, 1}, {8, 1}}, 20, 21));
  EXPECT_EQ(two.TextAt(8, 5, 3), " 4 ");
  EXPECT_EQ(Count(Split(two), Print(5, 4, 14, "CAPTURE")), 2) << "one label per harvested box";

  for (const char* no : {"n", "N"}) {
    const HeadlessResult refused =
        RunHeadless(En(), std::string("ENTER SPACE ENTER ") + no, SouthHarvestsToWin());
    EXPECT_EQ(refused.TextAt(21, 32, 43), Blanks(43)) << no;
    EXPECT_EQ(refused.TextAt(23, 30, 43), Blanks(43)) << no;
    EXPECT_EQ(refused.TextAt(5, 3, 8), Blanks(8)) << no;
    EXPECT_EQ(refused.TextAt(8, 5, 3), "   ") << no;
    EXPECT_EQ(refused.TextAt(8, 59, 3), " 1 ") << no;
    EXPECT_EQ(refused.ColourAt(8, 60), '7') << no;
    EXPECT_EQ(refused.TextAt(12, 51, 3), " 2 ") << no;
    EXPECT_EQ(refused.TextAt(12, 5, 4), " 23 ") << no;
    EXPECT_EQ(refused.TextAt(19, 34, 15), "SOUTH'S TURN...") << no;
  }
}

TEST(Confirmation, YesOrEnterMakesTheMoveFinal) {
  for (const char* yes : {"y", "Y", "ENTER"}) {
    const HeadlessResult r = RunHeadless(En(), std::string("ENTER SPACE ENTER ") + yes, SouthHarvestsToWin());
    EXPECT_EQ(r.TextAt(12, 5, 4), " 25 ") << yes;
    EXPECT_EQ(r.TextAt(8, 59, 3), "   ") << yes;
    // 25 seeds end the game at once: the result, not NORTH's turn.
    EXPECT_EQ(r.TextAt(20, 23, 35), "CONGRATULATIONS SOUTH,  YOU'VE WON!") << yes;
    EXPECT_EQ(Count(Split(r), Print(19, 34, 14, "NORTH'S TURN...")), 0) << yes;
  }
}

TEST(ForcedBox, IsOfferedAloneAndPlayedWithoutASecondQuestion) {
  const HeadlessResult asked = RunHeadless(En(), "ENTER", ForcedWithHarvest());
  EXPECT_EQ(asked.TextAt(21, 32, 15), "  FORCED BOX: F");
  EXPECT_EQ(asked.ColourAt(21, 46), '7');
  EXPECT_EQ(asked.TextAt(23, 36, 8), " OK? (Y)");
  EXPECT_EQ(asked.ColourAt(12, 60), 'f');
  // After the harvest NORTH is left with box d alone.
  EXPECT_EQ(RunHeadless(En(), "ENTER y", ForcedWithHarvest()).TextAt(21, 32, 15), "  FORCED BOX: d");

  struct Case {
    const char* name;
    HeadlessOptions (*options)();
    bool harvests;
  };
  for (const Case& c :
       {Case{"with harvest", ForcedWithHarvest, true}, Case{"without", ForcedWithoutHarvest, false}}) {
    const HeadlessResult r = RunHeadless(En(), "ENTER y", c.options());
    const auto lines = Split(r);
    const int yes = Find(lines, "key y");
    const int next = Find(lines, Print(19, 34, 14, "NORTH'S TURN..."), yes);
    ASSERT_GE(yes, 0) << c.name;
    ASSERT_GT(next, yes) << c.name;
    EXPECT_EQ(Contains(lines, "pause 7", yes, next), c.harvests) << c.name;
    const double held =
        lines[static_cast<std::size_t>(next)].time - lines[static_cast<std::size_t>(yes)].time;
    EXPECT_NEAR(held, c.harvests ? 7 * r.Footer("pause-unit") : 0.0, 1e-6) << c.name;
    EXPECT_EQ(Count(lines, Print(23, 36, 14, "OK? (Y/n)")), 0) << c.name;
    EXPECT_EQ(r.TextAt(12, 5, 4), c.harvests ? " 23 " : " 21 ") << c.name;
  }
}

// Every in-game wrong key: a tone, the red hint, the pauses with a clock
// refresh between them, the hint erased in grey, and the question again.
struct WrongKeyCase {
  const char* name;
  HeadlessOptions (*options)();
  const char* keys;
  int row, column;
  const char* hint;
  int eraseColumn;
  const char* questionAgain;  // printed at (23,36), or empty when there is none
};

TEST(WrongKey, GetsTheHintOfItsQuestion) {
  const WrongKeyCase cases[] = {
      {"free choice, a letter", Traced, "ENTER y", 21, 29, " Press SPACE or ENTER!", 29, ""},
      {"free choice, an arrow", Traced, "ENTER UP", 21, 29, " Press SPACE or ENTER!", 29, ""},
      {"confirmation, another edition's yes", Traced, "ENTER ENTER O", 23, 26,
       "Answer Y(es) or ENTER, or N(o)!", 25, "OK? (Y/n)"},
      {"confirmation, ESC's neighbour F1", Traced, "ENTER ENTER F1", 23, 26,
       "Answer Y(es) or ENTER, or N(o)!", 25, "OK? (Y/n)"},
      {"forced box, SPACE", ForcedWithHarvest, "ENTER SPACE", 23, 29, " Answer Y(es) or ENTER!", 25,
       " OK? (Y)"},
      {"forced box, n", ForcedWithoutHarvest, "ENTER n", 23, 29, " Answer Y(es) or ENTER!", 25, " OK? (Y)"},
  };
  for (const WrongKeyCase& c : cases) {
    const HeadlessResult r = RunHeadless(En(), c.keys, c.options());
    const auto lines = Split(r);
    const int hint = Find(lines, Print(c.row, c.column, 12, c.hint));
    ASSERT_GT(hint, 0) << c.name;
    EXPECT_EQ(lines[static_cast<std::size_t>(hint - 1)].what, "tone 330 1") << c.name;
    EXPECT_EQ(lines[static_cast<std::size_t>(hint + 1)].what, "pause 3") << c.name;
    const int second = Find(lines, "pause 2", hint);
    ASSERT_GT(second, hint) << c.name;
    EXPECT_EQ(lines[static_cast<std::size_t>(second + 1)].what, Print(c.row, c.eraseColumn, 7, Blanks(43)))
        << c.name;
    if (*c.questionAgain != '\0') {
      EXPECT_GE(Find(lines, Print(23, 36, 14, c.questionAgain), second), 0) << c.name;
      EXPECT_EQ(r.TextAt(23, 36, static_cast<int>(std::string(c.questionAgain).size())), c.questionAgain)
          << c.name;
    }
    EXPECT_EQ(r.Footer("tones"), 1) << c.name;
    EXPECT_EQ(r.ColourAt(c.row, c.column + 1), '7') << c.name << ": the hint is gone";
  }
}

TEST(WrongKey, AtTheConfirmationPrintsTheBoxLineAgain) {
  const auto lines = Split(RunHeadless(En(), "ENTER SPACE ENTER x", SouthHarvestsToWin()));
  const int erased = Find(lines, Print(23, 25, 7, Blanks(43)));
  ASSERT_GT(erased, 0);
  EXPECT_GT(Find(lines, Print(21, 32, 14, "   BOX CHOSEN: "), erased), erased);
  EXPECT_GT(Find(lines, Print(21, 47, 7, "E"), erased), erased);
}

TEST(WrongKey, KeysTypedAheadAreThrownAway) {
  // ENTER typed during the hint, y typed while the tried move is drawn.
  const HeadlessResult hint = RunHeadless(En(), "ENTER x ~ENTER", Traced());
  EXPECT_EQ(Count(Split(hint), "key ENTER"), 2) << "read, and discarded";
  EXPECT_EQ(hint.TextAt(21, 32, 15), Blanks(15)) << "no box was chosen";
  const HeadlessResult preview = RunHeadless(En(), "ENTER ENTER ~y", Traced());
  EXPECT_EQ(preview.TextAt(23, 36, 9), "OK? (Y/n)") << "still asked";
  EXPECT_EQ(preview.TextAt(19, 34, 15), "SOUTH'S TURN...");
}

// ESC abandons at every question of a turn: nothing is committed, no result
// is named, the message rows and the ESC hint are cleared for the question.
TEST(Escape, AbandonsTheGameAtEveryQuestionOfATurn) {
  struct Case {
    const char* name;
    HeadlessOptions (*options)();
    const char* keys;
    const char* southCaptures;  // as the store shows them
  };
  const Case cases[] = {
      {"free choice", Traced, "ENTER ESC", "   "},
      {"confirmation", SouthHarvestsToWin, "ENTER SPACE ENTER ESC", " 23 "},
      {"forced box", ForcedWithHarvest, "ENTER ESC", " 21 "},
      {"famine", SouthStarves, "ENTER ESC", " 14 "},
  };
  for (const Case& c : cases) {
    const HeadlessResult r = RunHeadless(En(), c.keys, c.options());
    EXPECT_EQ(r.TextAt(23, 20, 41), "DO YOU WANT TO PLAY AGAIN, OR STOP? (P/s)") << c.name;
    EXPECT_EQ(r.ColourAt(23, 20), 'b') << c.name;
    EXPECT_EQ(r.TextAt(23, 4, 7), Blanks(7)) << c.name;
    for (int row = 19; row <= 22; ++row)
      EXPECT_EQ(r.TextAt(row, 18, 50), Blanks(50)) << c.name << " row " << row;
    EXPECT_EQ(r.TextAt(12, 5, 4).substr(0, std::string(c.southCaptures).size()), c.southCaptures) << c.name;
    EXPECT_EQ(r.Footer("tones"), 0) << c.name;
  }
  // The tried move stays on the screen after ESC at its confirmation.
  const HeadlessResult trial = RunHeadless(En(), "ENTER SPACE ENTER ESC", SouthHarvestsToWin());
  EXPECT_EQ(trial.TextAt(8, 59, 3), " 2 ");
  EXPECT_EQ(trial.ColourAt(8, 60), 'e');
}

TEST(Escape, ThenPlayAgainStartsAFreshGame) {
  const HeadlessResult r = RunHeadless(En(), "ENTER SPACE ENTER ESC p", SouthHarvestsToWin());
  for (int b = 1; b <= 6; ++b) {
    EXPECT_EQ(r.TextAt(12, 8 * b + 11, 3), " 4 ") << b;
    EXPECT_EQ(r.TextAt(8, 115 - 8 * (b + 6), 3), " 4 ") << b + 6;
  }
  EXPECT_EQ(r.TextAt(12, 5, 4), "    ");
  EXPECT_EQ(r.TextAt(8, 73, 4), "    ");
  EXPECT_EQ(r.TextAt(23, 4, 7), "END=ESC");
  EXPECT_EQ(r.TextAt(19, 34, 15), "SOUTH'S TURN...");
}

}  // namespace
}  // namespace ituma::test
