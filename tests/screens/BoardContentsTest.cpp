// The board's contents: counts in their fields, the captures, the mover's
// pending harvest and the CAPTURE labels.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/screens/ScreenChecks.h"
#include "tests/support/HeadlessRun.h"

namespace ituma::test {
namespace {

class ShowBoardTest : public ::testing::Test {
 protected:
  explicit ShowBoardTest(const Edition& ed = EnglishEdition()) : s(ed) {
    DrawBoardScreen(s.io, s.ed, s.clocks);
    StartGame(s.g);
  }
  void Show(const BoxCounts& board, bool harvestShown = false) {
    ShowBoard(s.io, s.ed, s.g, board, harvestShown);
  }
  void Show(bool harvestShown = false) { Show(s.g.board, harvestShown); }
  DirectScreen s;
};

TEST_F(ShowBoardTest, FirstShowFillsEveryBoxInGrey) {
  Show();
  std::vector<ExpectedText> expected;
  for (int b = 1; b <= kBoxes; ++b)
    expected.push_back({b <= 6 ? 12 : 8, 19 + 8 * ((b <= 6 ? b : 13 - b) - 1), " 4 ", '7'});
  for (const Cell& store : {Cell{8, 5}, Cell{12, 5}, Cell{8, 73}, Cell{12, 73}}) {
    expected.push_back({store.row, store.column, "   ", '7'});
  }
  ExpectTexts(s, expected);
  EXPECT_EQ(s.io.Colour(), 7);
}

// The board in words for a screen reader, in each edition's language: every
// box by its letter and count (an empty one 0), the stores, the side to move,
// standing for the board's rows 1..16.
TEST(ShowBoard, SaysEveryBoxByItsLetterInEachEdition) {
  const struct {
    const Edition& ed;
    const char* words;
  } cases[] = {
      {EnglishEdition(),
       "a 4, b 4, c 4, d 4, e 4, f 9, NORTH's store 7. A 4, B 0, C 4, D 4, E 4, F 4, SOUTH's store 0. "
       "NORTH'S TURN."},
      {FrenchEdition(),
       "a 4, b 4, c 4, d 4, e 4, f 9, grenier du NORD 7. A 4, B 0, C 4, D 4, E 4, F 4, grenier du SUD 0. "
       "A NORD DE JOUER."},
  };
  for (const auto& c : cases) {
    DirectScreen s(c.ed);
    DrawBoardScreen(s.io, s.ed, s.clocks);
    StartGame(s.g);
    s.g.board[2] = 0;
    s.g.board[12] = 9;
    s.g.northCaptures = 7;
    s.g.sideToMove = Side::North;
    ShowBoard(s.io, s.ed, s.g, s.g.board, false);
    const Frame::Description& d = s.io.frame().description;
    EXPECT_STREQ(d.text.data(), c.words);
    EXPECT_EQ(d.firstRow, 1);
    EXPECT_EQ(d.lastRow, 16);
    EXPECT_EQ(d.mover, 2);
    s.io.ClearScreen();
    EXPECT_STREQ(s.io.frame().description.text.data(), "") << "a cleared screen has no board";
  }
}

// The harvest a tried move would make is said after its taker's own store,
// with its taker's name, whichever side of the screen its label stands on;
// not once the move is made or refused (no harvest shown).
TEST(ShowBoard, SaysTheHarvestOnShowWithTheSideThatWouldTakeIt) {
  const struct {
    const Edition& ed;
    Side mover;
    bool harvestShown;
    const char* words;
  } cases[] = {
      {EnglishEdition(), Side::North, true,
       "a 4, b 4, c 4, d 4, e 4, f 4, NORTH's store 7, NORTH CAPTURE 2. A 4, B 4, C 4, D 4, E 4, F 4, "
       "SOUTH's store 3. NORTH'S TURN."},
      {EnglishEdition(), Side::South, true,
       "a 4, b 4, c 4, d 4, e 4, f 4, NORTH's store 7. A 4, B 4, C 4, D 4, E 4, F 4, SOUTH's store 3, "
       "SOUTH CAPTURE 5. SOUTH'S TURN."},
      {EnglishEdition(), Side::North, false,
       "a 4, b 4, c 4, d 4, e 4, f 4, NORTH's store 7. A 4, B 4, C 4, D 4, E 4, F 4, SOUTH's store 3. "
       "NORTH'S TURN."},
      {FrenchEdition(), Side::North, true,
       "a 4, b 4, c 4, d 4, e 4, f 4, grenier du NORD 7, NORD PRISE 2. A 4, B 4, C 4, D 4, E 4, F 4, "
       "grenier du SUD 3. A NORD DE JOUER."},
  };
  for (const auto& c : cases) {
    DirectScreen s(c.ed);
    DrawBoardScreen(s.io, s.ed, s.clocks);
    StartGame(s.g);
    s.g.northCaptures = 7;
    s.g.southCaptures = 3;
    s.g.northHarvest = 2;
    s.g.southHarvest = 5;
    s.g.sideToMove = c.mover;
    ShowBoard(s.io, s.ed, s.g, s.g.board, c.harvestShown);
    EXPECT_STREQ(s.io.frame().description.text.data(), c.words);
  }
}

// A sequence of positions shown one after another, and the cells the last
// one leaves.
struct CountCase {
  const char* name;
  std::function<void(GameState&)> first;  // shown first, on Board
  std::function<void(GameState&)> then;   // shown next, on Board
  std::vector<ExpectedText> expected;
};

TEST_F(ShowBoardTest, CountsCapturesAndTheirErasure) {
  const std::vector<CountCase> cases = {
      {"a count falling from 12 to 4 leaves no digit behind",
       [](GameState& g) { g.board[3] = 12; },
       [](GameState& g) { g.board[3] = 4; },
       {{12, 35, " 4  ", '7'}}},
      {"an emptied box shows nothing, not 0",
       [](GameState&) {},
       [](GameState& g) { g.board[9] = 0; },
       {{8, 43, "   ", '7'}}},
      {"two-digit counts in both rows",
       [](GameState&) {},
       [](GameState& g) {
         g.board[1] = 17;
         g.board[12] = 23;
       },
       {{12, 19, " 17 ", '7'}, {8, 19, " 23 ", '7'}}},
      {"captures of one and two digits, in their stores",
       [](GameState&) {},
       [](GameState& g) {
         g.southCaptures = 7;
         g.northCaptures = 24;
       },
       {{12, 5, " 7 ", '7'}, {8, 73, " 24 ", '7'}}},
      {"captures back to zero are blank",
       [](GameState& g) { g.southCaptures = g.northCaptures = 13; },
       [](GameState& g) { g.southCaptures = g.northCaptures = 0; },
       {{12, 5, "    ", '7'}, {8, 73, "    ", '7'}}},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartGame(s.g);
    c.first(s.g);
    Show();
    c.then(s.g);
    Show();
    ExpectTexts(s, c.expected);
  }
}

TEST_F(ShowBoardTest, HarvestedBoxesYellowThenBlank) {
  // SOUTH's move from box F ends in NORTH's box 9 (now 2 seeds) after box 8
  // (now 3): both are harvested and still hold their seeds on trialBoard.
  s.g.sideToMove = Side::South;
  s.g.trialBoard = s.g.board;
  s.g.trialBoard[8] = 3;
  s.g.trialBoard[9] = 2;
  s.g.harvestMark[8] = s.g.harvestMark[9] = 1;
  s.g.southHarvest = 5;
  Show(s.g.trialBoard, /*harvestShown=*/true);
  ExpectTexts(s, {{8, 51, " 3 ", 'e'}, {8, 43, " 2 ", 'e'}, {8, 35, " 4 ", '7'}, {8, 5, " 5 ", '7'}});
  EXPECT_EQ(s.io.Colour(), 7);

  // The move made final: the harvested boxes are empty, nothing is marked.
  s.g.board[8] = s.g.board[9] = 0;
  s.g.harvestMark = {};
  s.g.southCaptures = 5;
  s.g.southHarvest = 0;
  Show();
  ExpectTexts(s, {{8, 51, "   ", '7'}, {8, 43, "   ", '7'}, {8, 5, "   ", '7'}, {12, 5, " 5 ", '7'}});
}

// The pending-harvest stores and the CAPTURE labels, for each side to move
// and each state of the preview; the screen starts with both labels up and
// a leftover number in each pending store.
struct PendingCase {
  const char* name;
  const Edition& ed;
  Side mover;
  bool shown;
  int southHarvest, northHarvest;
  std::string southStore, northStore;  // four cells from (8,5) and (12,73), after a leftover " 44 "
  bool labelsKept;
};

TEST(ShowBoard, OnlyTheMoverHasAPendingHarvestAndLabelsGoWithoutAPreview) {
  const Edition& en = EnglishEdition();
  const Edition& fr = FrenchEdition();
  const std::vector<PendingCase> cases = {
      {"SOUTH's harvest", en, Side::South, true, 5, 0, " 5  ", "    ", true},
      {"SOUTH's two-digit harvest", en, Side::South, true, 12, 0, " 12 ", "    ", true},
      {"NORTH's harvest", en, Side::North, true, 0, 6, "    ", " 6  ", true},
      {"the opponent's store stays blank", en, Side::South, true, 5, 3, " 5  ", "    ", true},
      {"a harvest of 0 keeps the label, blank store", en, Side::North, true, 0, 0, "    ", "    ", true},
      {"no preview: labels and numbers go", en, Side::South, false, 5, 0, "    ", "    ", false},
      {"no preview, NORTH to move", en, Side::North, false, 0, 6, "    ", "    ", false},
      {"French labels go too", fr, Side::South, false, 0, 0, "    ", "    ", false},
      {"French label kept with a harvest", fr, Side::North, true, 0, 2, "    ", " 2  ", true},
  };
  for (const PendingCase& c : cases) {
    SCOPED_TRACE(c.name);
    DirectScreen s(c.ed);
    DrawBoardScreen(s.io, s.ed, s.clocks);
    StartGame(s.g);
    s.io.SetColor(14);
    for (const Cell& at : {c.ed.southCaptureAt, c.ed.northCaptureAt}) {
      s.io.MoveCursor(at.row, at.column);
      s.io.PrintText(c.ed.captureLabel);
    }
    s.io.SetColor(7);
    for (const Cell& store : {Cell{8, 5}, Cell{12, 73}}) {
      s.io.MoveCursor(store.row, store.column);
      s.io.PrintNumber(44);
    }
    s.g.sideToMove = c.mover;
    s.g.southHarvest = c.southHarvest;
    s.g.northHarvest = c.northHarvest;
    ShowBoard(s.io, s.ed, s.g, s.g.board, c.shown);

    ExpectTexts(s, {{8, 5, c.southStore, '7'}, {12, 73, c.northStore, '7'}});
    const std::string label = Utf8(c.ed.captureLabel);
    const std::string eraser(static_cast<std::size_t>(c.ed.captureEraserLength), ' ');
    for (const auto& [labelAt, eraserAt] : {std::pair{c.ed.southCaptureAt, c.ed.southCaptureEraserAt},
                                            std::pair{c.ed.northCaptureAt, c.ed.northCaptureEraserAt}}) {
      if (c.labelsKept) {
        ExpectTexts(s, {{labelAt.row, labelAt.column, label, 'e'}});
      } else {
        EXPECT_EQ(s.TextAt(eraserAt.row, eraserAt.column, c.ed.captureEraserLength), eraser);
        EXPECT_EQ(s.TextAt(labelAt.row, labelAt.column, static_cast<int>(label.size())),
                  std::string(label.size(), ' '));
      }
    }
  }
}

TEST_F(ShowBoardTest, TwoDigitNumbersNeverReachARing) {
  std::vector<std::uint8_t> rings;
  for (std::uint8_t p : s.io.frame().pixels) rings.push_back(p == 9 || p == 11 ? p : 0);

  // Every field with two digits, the pending harvest on each side in turn.
  s.g.board.fill(48);
  s.g.southCaptures = s.g.northCaptures = 48;
  s.g.southHarvest = s.g.northHarvest = 48;
  for (Side mover : {Side::South, Side::North}) {
    s.g.sideToMove = mover;
    Show(/*harvestShown=*/true);
  }
  std::vector<std::uint8_t> after;
  for (std::uint8_t p : s.io.frame().pixels) after.push_back(p == 9 || p == 11 ? p : 0);
  EXPECT_TRUE(after == rings) << "a printed field erased part of a ring or frame";
}

// SOUTH can play box A or box F; F's three seeds end in NORTH's box 9 (2
// seeds) after box 8 (3 seeds), a harvest of 5.
HeadlessOptions HarvestWithinReach() {
  HeadlessOptions options;
  options.hooks.startPosition = [](GameState& g) {
    g.board = {0, 4, 0, 0, 0, 0, 3, 4, 2, 1, 4, 4, 4};
    g.southCaptures = g.northCaptures = 11;
  };
  return options;
}

TEST(ShowBoardInPlay, AHarvestingPreviewAndItsRefusal) {
  const HeadlessResult preview = RunHeadless(EnglishEdition(), "ENTER SPACE ENTER", HarvestWithinReach());
  ExpectTexts(preview, {{8, 51, " 3 ", 'e'},
                        {8, 43, " 2 ", 'e'},
                        {8, 59, " 5 ", '7'},
                        {12, 59, "   ", '7'},
                        {8, 5, " 5 ", '7'},
                        {12, 73, "   ", '7'},
                        {12, 5, " 11 ", '7'},
                        {8, 73, " 11 ", '7'},
                        {5, 4, "CAPTURE", 'e'}});

  const HeadlessResult refused = RunHeadless(EnglishEdition(), "ENTER SPACE ENTER n", HarvestWithinReach());
  ExpectTexts(refused, {{8, 51, " 2 ", '7'},
                        {8, 43, " 1 ", '7'},
                        {8, 59, " 4 ", '7'},
                        {8, 5, "   ", '7'},
                        {5, 3, "        ", '7'}});
}

}  // namespace
}  // namespace ituma::test
