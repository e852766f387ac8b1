// The French program as a player sees it: its screens, its answer letters,
// its second confirmation after a forced box and its end without a farewell
// page, through the headless run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editions/Edition.h"
#include "rules/GameState.h"
#include "tests/support/HeadlessRun.h"

namespace ituma {
namespace {

using test::HeadlessOptions;
using test::HeadlessResult;
using test::RunHeadless;

// ---- Positions for the first game ----------------------------------------

using Position = void (*)(GameState&);

// South's boxes A to F are board entries 1 to 6 and North's a to f are 7 to 12. The captures are
// not touched here, so each position sets its own, chosen so that board and captures together make
// 48.
void SetRows(GameState& g, std::array<int, 6> south, std::array<int, 6> north) {
  for (int i = 0; i < 6; ++i) {
    g.board[static_cast<std::size_t>(1 + i)] = static_cast<std::int16_t>(south[static_cast<std::size_t>(i)]);
    g.board[static_cast<std::size_t>(7 + i)] = static_cast<std::int16_t>(north[static_cast<std::size_t>(i)]);
  }
}

// Leaves the state as the game sets it up, with 4 seeds in each box.
void Opening(GameState&) {}

// SOUTH has seeds in box A only: a forced box that harvests nothing.
void ForcedBox(GameState& g) {
  // The 2 seeds of A go to B and C, both in SOUTH's own row. 2 + 24 on the board and 22 captured
  // make 48.
  SetRows(g, {2, 0, 0, 0, 0, 0}, {4, 4, 4, 4, 4, 4});
  g.southCaptures = 10;
  g.northCaptures = 12;
}

// SOUTH's single box F reaches boxes a and b, which then hold 2 each.
void ForcedBoxThatHarvests(GameState& g) {
  // Boxes a and b go from 1 to 2 seeds each, so the harvest is 4 and SOUTH's captures go from 14
  // to 18.
  SetRows(g, {0, 0, 0, 0, 0, 2}, {1, 1, 4, 4, 4, 4});
  g.southCaptures = 14;
  g.northCaptures = 14;
}

// SOUTH's row is empty: famine, and the 10 seeds left make SOUTH the winner.
void SouthFamine(GameState& g) {
  // SOUTH takes the 10 seeds left: 20 + 10 = 30, more than the 24 that would be half.
  SetRows(g, {0, 0, 0, 0, 0, 0}, {4, 3, 3, 0, 0, 0});
  g.southCaptures = 20;
  g.northCaptures = 18;
}

// NORTH moves first here, and his row is empty.
void NorthFamine(GameState& g) {
  SetRows(g, {4, 3, 3, 0, 0, 0}, {0, 0, 0, 0, 0, 0});
  g.southCaptures = 18;
  g.northCaptures = 20;
  g.sideToMove = Side::South;
}

// Games already over at the first turn.
void NorthHasWon(GameState& g) {
  SetRows(g, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0});
  g.southCaptures = 23;
  g.northCaptures = 25;
}
// 24 each is exactly half of the 48 seeds, so neither side has more than 24.
void Tie(GameState& g) {
  SetRows(g, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0});
  g.southCaptures = 24;
  g.northCaptures = 24;
}

// Each call is a fresh run of the program from the given position. The keys are words separated by
// spaces, and an empty string stops at the menu. Tests that read r.trace ask for the trace, and
// those that read pixels ask for the screenshot.
HeadlessResult RunFrench(Position position, const std::string& keys, bool trace = false,
                         bool screenshot = false) {
  HeadlessOptions o;
  o.trace = trace;
  o.screenshot = screenshot;
  o.hooks.startPosition = position;
  return RunHeadless(FrenchEdition(), keys, o);
}

// ---- Reading the result ---------------------------------------------------

int CodePoints(const std::string& utf8) {
  // Counts each byte that is not a UTF-8 continuation byte (binary 10xxxxxx). "Règles" is 7 bytes
  // but 6 characters, and the screen columns go by characters.
  return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Rows and columns count from 1. The colour is the palette index as one hexadecimal digit, so 'e'
// here is 14 in a trace line and 'b' is 11. A '.' is what a cell shows after the screen has been
// cleared and nothing printed there since.
struct Expect {  // a text on the screen; colour '?' is not looked at
  int row;
  int column;
  std::string text;
  char colour;
};

// The checks do not stop the test, so one run reports every wrong cell of a scene. Blanks inside
// the text count for the colour too, since printed blanks carry a colour.
void ExpectCell(const HeadlessResult& r, const Expect& e, const std::string& where) {
  EXPECT_EQ(r.TextAt(e.row, e.column, CodePoints(e.text)), e.text)
      << where << ", at (" << e.row << "," << e.column << ")\n"
      << r.Screen();
  if (e.colour != '?') {
    // The whole text in one colour.
    for (int c = 0; c < CodePoints(e.text); ++c) {
      EXPECT_EQ(r.ColourAt(e.row, e.column + c), e.colour)
          << where << ", colour at (" << e.row << "," << e.column + c << ")";
    }
  }
}

// The length is compared first because the subtraction is unsigned: with a tail longer than the
// string it would wrap round and compare would throw.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A trace line printing `text` at (row, column) in `colour`.
bool Printed(const HeadlessResult& r, int row, int column, int colour, const std::string& text) {
  // Only the tail is compared because a trace line has more in front of it. The blank before
  // "print" and the closing quote make the match exact, so a longer text that merely begins or
  // ends alike does not count. The colour is written in decimal here, 12 and not 'c'.
  const std::string tail = " print " + std::to_string(row) + " " + std::to_string(column) + " " +
                           std::to_string(colour) + " \"" + text + "\"";
  return std::any_of(r.trace.begin(), r.trace.end(),
                     [&](const std::string& line) { return EndsWith(line, tail); });
}

// The trace's prints on one row, for a failure message.
std::string PrintsOnRow(const HeadlessResult& r, int row) {
  std::string lines;
  // The blank after the number keeps row 2 from matching rows 20 to 25.
  const std::string mark = " print " + std::to_string(row) + " ";
  for (const std::string& l : r.trace) {
    if (l.find(mark) != std::string::npos) lines += "\n  " + l;
  }
  return lines;
}

// These texts are used both as expected cells and in the table of answers, so a change of wording
// is made once.
const std::string kSouthTurn = "A SUD DE JOUER...";
const std::string kNorthTurn = "A NORD DE JOUER...";
const std::string kPlayAgain = "VOULEZ-VOUS REJOUER OU ARRETER? (R/a)";

// ---- The screens ------------------------------------------------------------

struct Scene {
  // The name appears in failure messages only. The keys are played from the title on, so a scene
  // inside the game begins with ENTER, which takes the menu's first entry.
  const char* name;
  Position position;
  const char* keys;
  std::vector<Expect> cells;
};

TEST(FrenchScreens, ShowTheirTextsWhereAndInTheColourTheyBelong) {
  // A '?' goes with texts in several colours or with blanks whose colour does not matter. "EGA -
  // 16 couleurs" starts at column 7, so its "16" stands at 13 and is checked again there with its
  // own colour. In the clock scene 65.5 seconds are 1 minute 5.5, and the last digit is left out
  // of the comparison. The forced question " OK? (O)" and the confirmation "OK? (O/n)" share
  // column 36, so the leading blank tells them apart.
  const Scene scenes[] = {
      {"title and menu",
       Opening,
       "",
       {{23, 56, "(c) ", 'e'},
        {23, 60, "L.M", 'b'},
        {23, 63, "AK", 'f'},
        {23, 65, "OWE", 'c'},
        {23, 69, "1989", 'e'},
        {23, 75, "V.1.6", 'f'},
        {23, 7, "EGA - 16 couleurs", '?'},
        {23, 13, "16", 'e'},
        {23, 18, "u", '9'},
        {23, 22, "r", 'f'},
        {23, 23, "s", '3'},
        {20, 35, "Jeu      ", 'f'},
        {21, 35, "  Règles ", '7'},
        {22, 35, "      Fin", '7'}}},
      {"rules page",
       Opening,
       "SPACE ENTER",
       {{1, 13, "*******", 'c'},
        {1, 22, "REGLES DU JEU D'ITUMA (JEU AFRICAIN)", 'd'},
        {1, 60, "*******", 'c'},
        {3, 1, "   L", 'a'},
        {3, 5, "'ITUMA se joue  à deux joueurs", 'e'},
        {3, 75, "deux", 'e'},
        {4, 1, "rangées de 6 (une pour chaque joueur).", 'e'},
        {5, 4, "A", 'a'},
        {5, 5, "u départ", 'e'},
        {7, 5, " tour de rôle,", 'e'},
        {8, 1, "l'une  de ses cases  et en sème", 'e'},
        {9, 77, "la", 'e'},
        {16, 4, "S", 'a'},
        {21, 4, "O", 'a'},
        {21, 5, "n s'arrête en général dès qu'un joueur a plus de 24 graines.", 'e'},
        {23, 50, "Frappez une touche pour jouer.", 'b'}}},
      {"board and turn line",
       Opening,
       "ENTER",
       {{15, 6, "SUD", 'a'},
        {5, 73, "NORD", 'a'},
        {23, 4, "FIN=ESC", 'd'},
        {2, 4, "00:00", '7'},
        {2, 72, "00:00", '7'},
        {19, 32, kSouthTurn, 'e'},
        {12, 19, " 4 ", 'f'},
        {12, 27, " 4 ", '7'}}},
      {"SOUTH's clock runs from column 4",
       Opening,
       "ENTER +65.5 ESC",
       {{2, 4, "01:0", '7'}, {2, 72, "00:00", '7'}}},
      {"NORTH's turn line", Opening, "ENTER ENTER o", {{19, 32, kNorthTurn, 'e'}}},
      {"confirmation of a chosen box",
       Opening,
       "ENTER ENTER",
       {{21, 32, "  CASE JOUEE: ", 'e'}, {21, 46, "A", '7'}, {23, 36, "OK? (O/n)", 'e'}}},
      {"a tried move that harvests",
       ForcedBoxThatHarvests,
       "ENTER O",
       {{5, 5, "PRISE", 'e'},
        {8, 5, " 4 ", '?'},
        {21, 32, " CASE FORCEE: ", 'e'},
        {23, 36, "OK? (O/n)", 'e'}}},
      {"the harvest label erased after a refusal",
       ForcedBoxThatHarvests,
       "ENTER O n",
       {{5, 5, "     ", '?'}}},
      {"forced box",
       ForcedBox,
       "ENTER",
       {{21, 32, " CASE FORCEE: ", 'e'}, {21, 46, "A", '7'}, {23, 36, " OK? (O)", 'e'}}},
      {"SOUTH's famine",
       SouthFamine,
       "ENTER",
       {{19, 37, "FAMINE!", 'e'},
        {21, 33, "SUD PREND TOUT!", 'e'},
        {23, 37, "OK? (O)", 'e'},
        {5, 5, "PRISE", 'e'}}},
      {"NORTH's famine",
       NorthFamine,
       "ENTER",
       {{19, 37, "FAMINE!", 'e'}, {21, 33, "NORD PREND TOUT!", 'e'}, {15, 73, "PRISE", 'e'}}},
      {"SOUTH has won",
       SouthFamine,
       "ENTER O",
       {{20, 27, "BRAVO SUD, VOUS AVEZ GAGNE!", 'd'},
        {23, 23, kPlayAgain, 'b'},
        {23, 4, "       ", '?'},
        {19, 32, "                 ", '?'}}},
      {"NORTH has won",
       NorthHasWon,
       "ENTER",
       {{20, 27, "BRAVO NORD, VOUS AVEZ GAGNE!", 'd'}, {23, 23, kPlayAgain, 'b'}}},
      {"a tie", Tie, "ENTER", {{20, 35, "PARTIE NULLE", 'd'}, {23, 23, kPlayAgain, 'b'}}},
      {"play-again prompt after ESC",
       Opening,
       "ENTER ESC",
       {{23, 23, kPlayAgain, 'b'}, {23, 4, "       ", '?'}, {19, 32, "                 ", '?'}}},
  };
  for (const Scene& s : scenes) {
    // A new run for each scene, so none depends on the order of the list.
    const HeadlessResult r = RunFrench(s.position, s.keys);
    for (const Expect& e : s.cells) ExpectCell(r, e, s.name);
  }
}

// Frames are lines, not characters, and so cannot be read from the text dump; this test looks at
// single pixels of the screenshot instead.
TEST(FrenchScreens, FramesAreDrawnWhereTheFrenchTextsStand) {
  struct Case {
    const char* name;
    Position position;
    const char* keys;
    std::vector<std::array<int, 3>> pixels;  // x, y, palette index
  };
  // The frame follows the length of the text. NORTH's sentence has 28 letters against SOUTH's 27,
  // so its right-hand lines lie one column of 8 pixels further on: 428 and 433 become 436 and 441,
  // while the left-hand ones stay at 196 and 201. Entries with colour 0 check that no line is
  // drawn at that spot.
  const Case cases[] = {
      {"clock frames",
       Opening,
       "ENTER",
       {{20, 20, 14}, {67, 20, 14}, {564, 20, 14}, {611, 20, 14}, {28, 20, 0}}},
      {"SOUTH's win",
       SouthFamine,
       "ENTER O",
       {{36, 200, 13},
        {66, 200, 13},
        {201, 270, 14},
        {428, 270, 14},
        {196, 270, 14},
        {433, 270, 14},
        {460, 281, 0}}},
      {"NORTH's win",
       NorthHasWon,
       "ENTER",
       {{572, 60, 13},
        {610, 60, 13},
        {201, 270, 14},
        {436, 270, 14},
        {196, 270, 14},
        {441, 270, 14},
        {428, 281, 0}}},
      {"tie", Tie, "ENTER", {{265, 270, 14}, {373, 270, 14}, {260, 270, 14}, {378, 270, 14}}},
  };
  for (const Case& c : cases) {
    // The trace stays off and only the screenshot is asked for, since Pixel is all that is read.
    const HeadlessResult r = RunFrench(c.position, c.keys, false, true);
    for (const auto& [x, y, colour] : c.pixels) {
      EXPECT_EQ(r.Pixel(x, y), colour) << c.name << ", pixel (" << x << "," << y << ")";
    }
  }
}

TEST(FrenchScreens, TitleDrawsTheVersionBeforeThePiecesOfTheName) {
  const HeadlessResult r = RunFrench(Opening, "", /*trace=*/true);
  // Gives the first trace line with this ending, or end() if there is none. Comparing two such
  // iterators compares the order in which the lines were printed.
  const auto at = [&](const std::string& tail) {
    return std::find_if(r.trace.begin(), r.trace.end(),
                        [&](const std::string& l) { return EndsWith(l, tail); });
  };
  const auto notice = at(" print 23 56 14 \"(c) L.MAKOWE 1989\"");
  const auto version = at(" print 23 75 15 \"V.1.6\"");
  const auto firstPiece = at(" print 23 60 11 \"L.M\"");
  // Only this one needs a check against end(). If the notice or the version were missing, its
  // iterator would be end(), which is less than nothing, and a comparison below would fail. A
  // missing first piece would let both pass.
  ASSERT_NE(firstPiece, r.trace.end());
  EXPECT_LT(notice, version);
  EXPECT_LT(version, firstPiece);
}

TEST(FrenchScreens, DumpShowsTheAccentedLettersAsUnicode) {
  const HeadlessResult rules = RunFrench(Opening, "SPACE ENTER");
  // These are strings and not chars because each accented letter takes two bytes in UTF-8.
  for (const char* letter : {"é", "è", "ê", "à", "ô"}) {
    EXPECT_TRUE(rules.Contains(letter)) << letter << "\n" << rules.Screen();
  }
  // Each row must be 80 characters wide however many bytes its accents add; otherwise the columns
  // used by the other tests would shift.
  for (const std::string& row : rules.text) EXPECT_EQ(CodePoints(row), 80) << row;
}

// ---- The answer keys --------------------------------------------------------

struct Answer {
  const char* question;
  Position position;
  const char* before;  // the keys that bring the question up
  const char* key;
  // Read at the end of the run. After a wrong key it is the same question standing there again,
  // after a right one the next state of the game.
  Expect shown;      // what the screen shows once the key is answered
  // Null for a key that the question accepts; the row and column are then not used.
  const char* hint;  // for a wrong key: the hint printed in colour 12
  int hintRow, hintColumn;
};

TEST(FrenchAnswers, EachQuestionTakesItsFrenchLettersAndNoOthers) {
  const Expect famineWon{20, 27, "BRAVO SUD, VOUS AVEZ GAGNE!", 'd'};
  const Expect famineAsked{23, 37, "OK? (O)", 'e'};
  const Expect forcedAsked{23, 36, " OK? (O)", 'e'};
  const Expect confirmAsked{23, 36, "OK? (O/n)", 'e'};
  const Expect northToMove{19, 32, kNorthTurn, 'e'};
  const Expect southToMove{19, 32, kSouthTurn, 'e'};
  // 15 blanks from column 32 to 46: the 14 characters of the chosen box line and the box letter
  // behind it.
  const Expect refused{21, 32, "               ", '?'};
  const Expect playAgainAsked{23, 23, kPlayAgain, 'b'};
  // The colour '.' demands a screen that was cleared. Blanks printed over the prompt would look
  // the same but carry a colour.
  const Expect cleared{23, 23, "     ", '.'};
  // The four leading blanks belong to the printed text: it starts at column 25, so its words start
  // at 29, the column of the famine hints.
  const char* forcedHint = "    Répondez (O)ui ou envoi!";
  const char* confirmHint = "Répondez O(ui) ou envoi ou N(on)!";
  const char* playHint = "Répondez R ou envoi ou A!";
  // ESC leads to the play-again prompt from the famine, forced box and confirmation questions, but
  // at that prompt itself it is a wrong key like S or P. The menu's hint is spread over its rows,
  // so its two entries check one piece each. The two famine hints differ in a bracket, "(O)ui" for
  // SOUTH and "O(ui)" for NORTH, and each is expected as it stands. Y is refused wherever it is
  // tried.
  const Answer answers[] = {
      {"menu", Opening, "", "Y", {20, 35, "Jeu      ", 'f'}, "envoi!   ", 22, 35},
      {"menu", Opening, "", "O", {20, 35, "Jeu      ", 'f'}, "    Tapez", 20, 35},

      {"famine", SouthFamine, "ENTER", "Y", famineAsked, "Répondez (O)ui ou envoi!", 23, 29},
      {"famine", NorthFamine, "ENTER", "y", famineAsked, "Répondez O(ui) ou envoi!", 23, 29},
      {"famine", SouthFamine, "ENTER", "O", famineWon, nullptr, 0, 0},
      {"famine", SouthFamine, "ENTER", "o", famineWon, nullptr, 0, 0},
      {"famine", SouthFamine, "ENTER", "ENTER", famineWon, nullptr, 0, 0},
      {"famine", SouthFamine, "ENTER", "ESC", playAgainAsked, nullptr, 0, 0},

      {"forced box", ForcedBox, "ENTER", "Y", forcedAsked, forcedHint, 23, 25},
      {"forced box", ForcedBox, "ENTER", "N", forcedAsked, forcedHint, 23, 25},
      {"forced box", ForcedBox, "ENTER", "SPACE", forcedAsked, forcedHint, 23, 25},
      {"forced box", ForcedBox, "ENTER", "O", confirmAsked, nullptr, 0, 0},
      {"forced box", ForcedBox, "ENTER", "o", confirmAsked, nullptr, 0, 0},
      {"forced box", ForcedBox, "ENTER", "ENTER", confirmAsked, nullptr, 0, 0},
      {"forced box", ForcedBox, "ENTER", "ESC", playAgainAsked, nullptr, 0, 0},

      {"free choice", Opening, "ENTER", "O", southToMove, "Tapez espace ou envoi!", 21, 29},

      {"confirmation", Opening, "ENTER ENTER", "Y", confirmAsked, confirmHint, 23, 25},
      {"confirmation", Opening, "ENTER ENTER", "y", confirmAsked, confirmHint, 23, 25},
      {"confirmation", Opening, "ENTER ENTER", "O", northToMove, nullptr, 0, 0},
      {"confirmation", Opening, "ENTER ENTER", "o", northToMove, nullptr, 0, 0},
      {"confirmation", Opening, "ENTER ENTER", "ENTER", northToMove, nullptr, 0, 0},
      {"confirmation", Opening, "ENTER ENTER", "N", refused, nullptr, 0, 0},
      {"confirmation", Opening, "ENTER ENTER", "n", refused, nullptr, 0, 0},
      {"confirmation", Opening, "ENTER ENTER", "ESC", playAgainAsked, nullptr, 0, 0},

      {"play again", Opening, "ENTER ESC", "R", southToMove, nullptr, 0, 0},
      {"play again", Opening, "ENTER ESC", "r", southToMove, nullptr, 0, 0},
      {"play again", Opening, "ENTER ESC", "ENTER", southToMove, nullptr, 0, 0},
      {"play again", Opening, "ENTER ESC", "A", cleared, nullptr, 0, 0},
      {"play again", Opening, "ENTER ESC", "a", cleared, nullptr, 0, 0},
      {"play again", Opening, "ENTER ESC", "S", playAgainAsked, playHint, 23, 28},
      {"play again", Opening, "ENTER ESC", "P", playAgainAsked, playHint, 23, 28},
      {"play again", Opening, "ENTER ESC", "ESC", playAgainAsked, playHint, 23, 28},
  };
  for (const Answer& a : answers) {
    const std::string where = std::string(a.question) + ", key " + a.key;
    // The trace is needed for the hint, the final screen for the answer, so both come from one
    // run.
    const HeadlessResult r = RunFrench(a.position, std::string(a.before) + " " + a.key, /*trace=*/true);
    ExpectCell(r, a.shown, where);
    // A wrong key, and only a wrong key, gets the tone and the hint.
    EXPECT_EQ(r.Footer("tones"), a.hint ? 1.0 : 0.0) << where;
    if (a.hint) {
      // The hint is looked for among the prints because by the end of the run the question may
      // have been written over it, as both use row 23 in most cases.
      EXPECT_TRUE(Printed(r, a.hintRow, a.hintColumn, 12, a.hint)) << where << PrintsOnRow(r, a.hintRow);
    }
  }
}

// ---- The forced box asks a second time ----------------------------------------

TEST(FrenchForcedBox, AsksForASecondConfirmationOnTheSownPosition) {
  struct Step {
    const char* keys;
    std::vector<Expect> cells;
  };
  // Boxes A, B and C stand at columns 19, 27 and 35 of row 12. A's 2 seeds leave it blank, not 0,
  // and put 1 in B and 1 in C; a refusal brings the 2 back. The check for " OK? (O)  " runs two
  // columns past the question, because "OK? (O/n)" reaches column 44 and its last bracket must be
  // gone.
  const Step steps[] = {
      // "O": box A sown on the trial board, the forced box line still there.
      {"ENTER O",
       {{23, 36, "OK? (O/n)", 'e'},
        {21, 32, " CASE FORCEE: ", 'e'},
        {12, 19, "   ", '?'},
        {12, 27, " 1 ", '?'},
        {12, 35, " 1 ", '?'}}},
      // "n": the real board and the forced box question again.
      {"ENTER O n",
       {{21, 32, " CASE FORCEE: ", 'e'},
        {23, 36, " OK? (O)  ", '?'},
        {12, 19, " 2 ", 'f'},
        {12, 27, "   ", '?'}}},
      // "o" at the second question: the move is made, NORTH is to move.
      {"ENTER O n O o",
       {{19, 32, kNorthTurn, 'e'},
        {12, 19, "   ", '?'},
        {12, 27, " 1 ", '?'},
        {21, 32, "              ", '?'}}},
      // A wrong key at the second question prints the chosen box line over
      // the forced one.
      {"ENTER O Y", {{21, 32, "  CASE JOUEE: ", 'e'}, {21, 46, "A", '7'}, {23, 36, "OK? (O/n)", 'e'}}},
  };
  for (const Step& s : steps) {
    const HeadlessResult r = RunFrench(ForcedBox, s.keys);
    for (const Expect& e : s.cells) ExpectCell(r, e, s.keys);
  }
}

TEST(FrenchForcedBox, GoesStraightToTheQuestionWithoutAPauseOrAnEraser) {
  // The capital O answers the forced box and the small o the confirmation, so the two keys can be
  // told apart in the trace.
  const HeadlessResult r = RunFrench(ForcedBoxThatHarvests, "ENTER O o", /*trace=*/true);
  const auto keyO = std::find_if(r.trace.begin(), r.trace.end(),
                                 [](const std::string& l) { return EndsWith(l, " key O"); });
  ASSERT_NE(keyO, r.trace.end());
  // The search starts at the key, so that whatever was printed before the answer is not looked at.
  const auto question = std::find_if(keyO, r.trace.end(), [](const std::string& l) {
    return l.find(" print 23 36 14 \"OK? (O/n)\"") != std::string::npos;
  });
  ASSERT_NE(question, r.trace.end());
  // From the key up to the question, the question itself excluded, nothing may be printed on row
  // 23, not even blanks to erase the old question.
  for (auto l = keyO; l != question; ++l) {
    EXPECT_EQ(l->find(" print 23 "), std::string::npos) << "row 23 printed before the question: " << *l;
  }
  // This one covers the whole run, the second answer and the move included.
  for (const std::string& l : r.trace) EXPECT_EQ(l.find(" pause 7"), std::string::npos) << l;
  // The harvest was made: SOUTH has 14 + 4.
  ExpectCell(r, {19, 32, kNorthTurn, 'e'}, "after o");
  ExpectCell(r, {12, 5, " 18 ", '?'}, "SOUTH's captures");
}

// ---- The end of the program ---------------------------------------------------

TEST(FrenchEnd, FinInTheMenuEndsAtOnceLeavingTheScreen) {
  // Two SPACEs move the choice from "Jeu" past "Règles" to "Fin", and ENTER takes it.
  const HeadlessResult r = RunFrench(Opening, "SPACE SPACE ENTER", /*trace=*/true);
  EXPECT_EQ(r.footer.at("ended"), "yes");
  // Colour 'f' marks the chosen entry; the menu scene shows "Fin" in '7' while "Jeu" is chosen.
  ExpectCell(r, {22, 35, "      Fin", 'f'}, "menu left on the screen");
  ExpectCell(r, {23, 75, "V.1.6", 'f'}, "title left on the screen");
  ASSERT_FALSE(r.trace.empty());
  EXPECT_TRUE(EndsWith(r.trace.back(), " end")) << r.trace.back();
  // The only clear is the title's, before anything was drawn.
  EXPECT_EQ(std::count_if(r.trace.begin(), r.trace.end(),
                          [](const std::string& l) { return EndsWith(l, " clear"); }),
            1);
}

TEST(FrenchEnd, StopAtThePromptClearsTheScreenAndEnds) {
  for (const char* stop : {"A", "a"}) {
    // ESC during the game brings up the play-again prompt, and the key under test then answers it.
    const HeadlessResult r = RunFrench(Opening, std::string("ENTER ESC ") + stop, /*trace=*/true);
    EXPECT_EQ(r.footer.at("ended"), "yes") << stop;
    // The rows count from 1 on the screen but from 0 in the vector. Looking at the colours and not
    // the text also catches blanks printed after the clear.
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(r.colours[static_cast<std::size_t>(row - 1)], std::string(80, '.'))
          << stop << ", row " << row;
    }
    // Nothing is drawn after the clear: no farewell page.
    ASSERT_GE(r.trace.size(), 2u);
    // The clear must be the line just before the end, so any print between the two would fail here
    // even if it left no mark on the screen.
    EXPECT_TRUE(EndsWith(r.trace[r.trace.size() - 2], " clear")) << r.trace[r.trace.size() - 2];
    EXPECT_TRUE(EndsWith(r.trace.back(), " end")) << r.trace.back();
  }
}

}  // namespace
}  // namespace ituma
