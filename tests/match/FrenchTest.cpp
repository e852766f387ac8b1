// The French program's own roads: the second confirmation of a forced box,
// its answer letters, and its end without a farewell screen.
#include <gtest/gtest.h>

#include <string>

#include "editions/Edition.h"
#include "tests/match/Fixtures.h"

namespace ituma::test {
namespace {

const Edition& Fr() { return FrenchEdition(); }

// SUD's only box is F; its seed lands in NORD's box a, which then holds 2.
HeadlessOptions ForcedWithHarvest() { return From({{6, 1}, {7, 1}, {10, 4}}, 21, 21); }

TEST(FrenchForcedBox, YesShowsTheMoveAndAsksAgain) {
  const HeadlessResult r = RunHeadless(Fr(), "ENTER O", ForcedWithHarvest());
  EXPECT_EQ(r.TextAt(21, 32, 15), " CASE FORCEE: F") << "the forced line stays";
  EXPECT_EQ(r.TextAt(23, 36, 9), "OK? (O/n)");
  EXPECT_EQ(r.TextAt(5, 5, 5), "PRISE");
  EXPECT_EQ(r.TextAt(8, 5, 3), " 2 ");
  EXPECT_EQ(r.TextAt(12, 5, 4), " 21 ") << "nothing is final yet";
  const auto lines = Split(r);
  const int yes = Find(lines, "key O");
  ASSERT_GT(yes, 0);
  EXPECT_EQ(Find(lines, "pause 7"), -1);
  EXPECT_FALSE(Contains(lines, Print(23, 25, 7, Blanks(40)), yes, static_cast<int>(lines.size())));
}

TEST(FrenchForcedBox, AnswersAtTheSecondQuestion) {
  // o: the move is made, NORD's turn.
  for (const char* yes : {"o", "O", "ENTER"}) {
    const HeadlessResult made = RunHeadless(Fr(), std::string("ENTER O ") + yes, ForcedWithHarvest());
    EXPECT_EQ(made.TextAt(12, 5, 4), " 23 ") << yes;
    EXPECT_EQ(made.TextAt(19, 32, 18), "A NORD DE JOUER...") << yes;
  }
  // n: the real board, and the forced box with its question again.
  for (const char* no : {"n", "N"}) {
    const HeadlessResult refused = RunHeadless(Fr(), std::string("ENTER O ") + no, ForcedWithHarvest());
    EXPECT_EQ(refused.TextAt(21, 32, 15), " CASE FORCEE: F") << no;
    EXPECT_EQ(refused.TextAt(23, 36, 9), " OK? (O) ") << no;
    EXPECT_EQ(refused.TextAt(8, 59, 3), " 1 ") << no;
    EXPECT_EQ(refused.TextAt(5, 5, 5), Blanks(5)) << no;
    EXPECT_EQ(refused.TextAt(12, 5, 4), " 21 ") << no;
  }
  // A wrong key: the confirmation's hint, then the chosen-box line over
  // the forced line.
  for (const char* wrong : {"x", "Y"}) {
    const HeadlessResult r = RunHeadless(Fr(), std::string("ENTER O ") + wrong, ForcedWithHarvest());
    const auto lines = Split(r);
    const int hint = Find(lines, Print(23, 25, 12, "Répondez O(ui) ou envoi ou N(on)!"));
    ASSERT_GT(hint, 0) << wrong;
    EXPECT_GT(Find(lines, Print(21, 32, 14, "  CASE JOUEE: "), hint), hint) << wrong;
    EXPECT_EQ(r.TextAt(21, 32, 15), "  CASE JOUEE: F") << wrong;
    EXPECT_EQ(r.TextAt(23, 36, 9), "OK? (O/n)") << wrong;
  }
}

TEST(FrenchAnswers, EnglishLettersAreWrongKeys) {
  struct Case {
    HeadlessOptions (*options)();
    const char* keys;
    Cell at;
    const char* hint;
  };
  const Case cases[] = {
      {ForcedWithHarvest, "ENTER Y", {23, 25}, "    Répondez (O)ui ou envoi!"},
      {Traced, "ENTER ENTER Y", {23, 25}, "Répondez O(ui) ou envoi ou N(on)!"},
      {[] {
         return From({{7, 4}, {9, 6}}, 14, 24);
       },
       "ENTER y",
       {23, 29},
       "Répondez (O)ui ou envoi!"},
      {Traced, "ENTER ESC S", {23, 28}, "Répondez R ou envoi ou A!"},
      {Traced, "ENTER ESC p", {23, 28}, "Répondez R ou envoi ou A!"},
  };
  for (const Case& c : cases) {
    const auto lines = Split(RunHeadless(Fr(), c.keys, c.options()));
    EXPECT_GT(Find(lines, Print(c.at.row, c.at.column, 12, c.hint)), 0) << c.keys;
  }
  // The French yes and no at a chosen box.
  EXPECT_EQ(RunHeadless(Fr(), "ENTER ENTER o").TextAt(19, 32, 18), "A NORD DE JOUER...");
  EXPECT_EQ(RunHeadless(Fr(), "ENTER ENTER N").TextAt(21, 32, 14), Blanks(14));
}

TEST(FrenchEnd, EndsAtOnceWithoutAFarewell) {
  // The menu's "Fin": the program ends, the menu still on the screen.
  const HeadlessResult menu = RunHeadless(Fr(), "SPACE SPACE ENTER", Traced());
  EXPECT_EQ(menu.footer.at("ended"), "yes");
  EXPECT_EQ(menu.TextAt(22, 35, 9), "      Fin");
  const auto lines = Split(menu);
  EXPECT_EQ(lines.back().what, "end");
  EXPECT_EQ(Count(lines, "clear"), 1) << "only the title's clear";

  // Stop: the screen is cleared and the program ends.
  for (const char* stop : {"a", "A"}) {
    const HeadlessResult r = RunHeadless(Fr(), std::string("ENTER ESC ") + stop);
    EXPECT_EQ(r.footer.at("ended"), "yes") << stop;
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(r.TextAt(row, 1, 80), Blanks(80)) << stop << " row " << row;
  }
  // r, R and ENTER play again.
  for (const char* again : {"r", "R", "ENTER"}) {
    const HeadlessResult r = RunHeadless(Fr(), std::string("ENTER ESC ") + again);
    EXPECT_EQ(r.TextAt(19, 32, 17), "A SUD DE JOUER...") << again;
    EXPECT_EQ(r.footer.at("ended"), "no") << again;
  }
}

}  // namespace
}  // namespace ituma::test
