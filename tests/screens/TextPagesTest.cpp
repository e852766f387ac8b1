// The rules page and the farewell screen: every line in its place and
// colour, the fresh key each waits for, and the end of the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screens/ScreenChecks.h"
#include "tests/screens/TraceCalls.h"
#include "tests/support/HeadlessRun.h"

namespace ituma::test {
namespace {

// Plays key scripts from program start to the rules page or the farewell screen and checks what is
// left on screen. Texts are checked twice: some as literals, and whole lines against the edition's
// own tables. Further runs add keys after the page is up, to show which press leaves it and what
// follows: a new game after the rules, the end of the program after the farewell.
const std::string kRulesKeys = "SPACE ENTER";
const std::string kFarewellKeys = "SPACE SPACE ENTER";

// Compares characters only, so a row of printed blanks passes as well as an untouched one; where
// that matters, the colour is checked separately.
void ExpectBlankRows(const HeadlessResult& r, const std::vector<int>& rows) {
  for (int row : rows) EXPECT_EQ(r.TextAt(row, 1, 80), std::string(80, ' ')) << "row " << row;
}

// The literals in fixed are independent of the edition's tables. They catch a wrong text in a
// table, which the loop over rulesLines would accept because it takes its expectation from there.
struct RulesCase {
  const char* name;
  const Edition& ed;
  std::vector<ExpectedText> fixed;  // the header and a few cells of the page
};

TEST(RulesPage, EveryLineInItsPlaceAndColour) {
  const std::vector<RulesCase> cases = {
      {"English",
       EnglishEdition(),
       {{1, 16, "*******", 'c'},
        {1, 26, "RULES OF ITUMA (African game)", 'd'},
        {1, 58, "*******", 'c'},
        {3, 1, "I", 'a'},
        {3, 2, "TUMA is a game for two players.", 'e'},
        {4, 1, "12 boxes divided", 'e'},
        {21, 1, "P", 'a'},
        {21, 2, "lay is normally stopped", 'e'},
        {23, 50, "Hit any key to start the game", 'b'}}},
      {"French",
       FrenchEdition(),
       {{1, 13, "*******", 'c'},
        {1, 22, "REGLES DU JEU D'ITUMA (JEU AFRICAIN)", 'd'},
        {1, 60, "*******", 'c'},
        {3, 1, "   L", 'a'},
        {3, 5, "'ITUMA se joue  à deux joueurs", 'e'},
        {23, 50, "Frappez une touche pour jouer.", 'b'}}},
  };
  for (const RulesCase& c : cases) {
    SCOPED_TRACE(c.name);
    const HeadlessResult r = RunHeadless(c.ed, kRulesKeys);
    ExpectTexts(r, c.fixed);
    // Each row: its first letter in colour 10 from column 1, its text in
    // colour 14 right after it.
    for (int i = 0; i < c.ed.rulesLineCount; ++i) {
      const RulesLine& line = c.ed.rulesLines[static_cast<std::size_t>(i)];
      // Size counts code page 437 bytes, one per screen cell, so it must be taken before Utf8
      // turns accented letters into several bytes. The French row 3 has the letter part "   L",
      // four cells, so its text starts in column 5; with an empty letter the text starts in column
      // 1.
      const int textColumn = 1 + static_cast<int>(line.letter.Size());
      if (!line.letter.Empty()) ExpectTexts(r, {{line.row, 1, Utf8(line.letter), 'a'}});
      if (!line.text.Empty()) ExpectTexts(r, {{line.row, textColumn, Utf8(line.text), 'e'}});
      const int end = textColumn + static_cast<int>(line.text.Size());
      // A text that fills the row to column 80 gives end 81, where there is no cell left to look
      // at.
      if (end <= 80) {
        EXPECT_EQ(r.ColourAt(line.row, end), '.') << "row " << line.row << " goes on";
      }
    }
    ExpectBlankRows(r, {2, 6, 11, 15, 18, 22, 24, 25});
    EXPECT_EQ(r.ColourAt(23, 1), 'b');  // the closing line's leading blanks are printed too
  }
}

TEST(RulesPage, WaitsForAFreshKeyThenANewGameStarts) {
  // The ENTER that chose Rules pressed twice does not skip the page.
  const HeadlessResult twice = RunHeadless(EnglishEdition(), "SPACE ENTER ~ENTER");
  EXPECT_TRUE(twice.Contains("RULES OF ITUMA")) << twice.Screen();

  // ESC and ENTER are in the list to show that they have no special meaning here: they start the
  // game like any other key.
  for (const std::string key : {"x", "ESC", "UP", "ENTER"}) {
    SCOPED_TRACE(key);
    const HeadlessResult r = RunHeadless(EnglishEdition(), "SPACE ENTER ~ENTER " + key);
    EXPECT_TRUE(r.Contains("SOUTH'S TURN...")) << r.Screen();
    EXPECT_FALSE(r.Contains("Rules"));
    EXPECT_EQ(r.Footer("tones"), 0);
  }
}

TEST(FarewellScreen, EveryLineInItsPlaceAndColour) {
  const HeadlessResult r = RunHeadless(EnglishEdition(), kFarewellKeys);
  ExpectTexts(r, {{3, 1, "     ", 'e'},
                  {5, 1, "     Next major enhancement projected:  possibility of playing against the", 'e'},
                  {6, 1, "     computer (completion date unknown).", 'e'},
                  {8, 1, "     If you are interested in the game of ITUMA and its strategy,  you may", 'e'},
                  {12, 1, "     Any feedback would be fully appreciated. My address:", 'e'},
                  {18, 1, "     Hope you enjoy playing ITUMA!", 'e'},
                  {23, 1, "                      Hit any key to go back to system", 'b'}});
  // The lines the edition fills in, each whole in colour 14.
  for (int i = 0; i < EnglishEdition().farewellLineCount; ++i) {
    // This covers the rows not spelled out above. The closing line on row 23 is in colour 11, so
    // it can't be one of these.
    const PlacedText& line = EnglishEdition().farewellLines[static_cast<std::size_t>(i)];
    ExpectTexts(r, {{line.row, 1, Utf8(line.text), 'e'}});
  }
  // Row 3 is left out although it looks empty: its blanks are printed, in colour 14. The run has
  // no key left after the menu choice, so the program must still be waiting.
  ExpectBlankRows(r, {1, 2, 4, 7, 11, 17, 19, 21, 22, 24, 25});
  EXPECT_EQ(r.footer.at("ended"), "no");
}

TEST(FarewellScreen, AnyKeyClearsTheScreenAndEndsTheProgram) {
  for (const std::string key : {"UP", "ESC", "q", "ENTER", "F10"}) {
    SCOPED_TRACE(key);
    HeadlessOptions options;
    // The final screen can't show in which order things happened; the trace can.
    options.trace = true;
    const HeadlessResult r = RunHeadless(EnglishEdition(), kFarewellKeys + " ~x " + key, options);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.footer.at("ended"), "yes");
    ExpectBlankRows(r, {1, 3, 5, 8, 12, 18, 20, 23});
    const std::vector<Call> calls = Calls(r);
    // The size is unsigned, so with fewer than three calls the subtractions below would wrap
    // around and index far outside the vector.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[calls.size() - 3].head, "key " + key);
    EXPECT_EQ(calls[calls.size() - 2].head, "clear");
    EXPECT_EQ(calls[calls.size() - 1].head, "end");
  }
}

}  // namespace
}  // namespace ituma::test

namespace ituma::test {
namespace {

// The room's link page in both editions: the edition's lines in place and
// colour, the link centred in white, the frame round them on the screen
// and the eye after the last line; a link longer than a row is cut at the
// screen's edge, never wrapped.
TEST(RoomLinkPage, TheLinkCentredBetweenTheEditionsLines) {
  const std::string code(32, 'a');
  for (const Edition* ed : {&EnglishEdition(), &FrenchEdition()}) {
    SCOPED_TRACE(Utf8(ed->programName));
    DirectScreen s(*ed);
    const std::string link = "http://game-host:8080/en.html?room=" + code;
    RoomLinkPage(s.io, *ed, link);
    EXPECT_EQ(s.TextAt(9, 5, static_cast<int>(ed->roomLinkTitle.Size())), Utf8(ed->roomLinkTitle));
    EXPECT_EQ(s.ColourAt(9, 5), 'e');
    EXPECT_EQ(s.TextAt(11, 5, static_cast<int>(ed->roomLinkSend.Size())), Utf8(ed->roomLinkSend));
    const int column = (80 - static_cast<int>(link.size())) / 2 + 1;
    EXPECT_EQ(s.TextAt(13, column - 1, static_cast<int>(link.size()) + 2), " " + link + " ");
    EXPECT_EQ(s.ColourAt(13, column), 'f');
    EXPECT_EQ(s.TextAt(16, 5, static_cast<int>(ed->roomLinkKey.Size())), Utf8(ed->roomLinkKey));
    EXPECT_EQ(s.io.frame().focus.row, 16);
    EXPECT_EQ(s.io.frame().focus.column, 5 + static_cast<int>(ed->roomLinkKey.Size()));
    EXPECT_EQ(s.io.OutsideCalls(), 0);
    for (const Text* line : {&ed->roomLinkTitle, &ed->roomLinkSend, &ed->roomLinkKey})
      EXPECT_LE(4 + line->Size(), 76u) << "inside the frame";

    const std::string longer = "http://" + std::string(100, 'h') + "/";
    RoomLinkPage(s.io, *ed, longer);
    EXPECT_EQ(s.TextAt(13, 1, 80), longer.substr(0, 80));
    EXPECT_EQ(s.TextAt(14, 1, 80), std::string(80, ' '));
  }
}

}  // namespace
}  // namespace ituma::test
