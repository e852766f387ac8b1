// The layout of both editions' texts: nothing wraps, texts that replace each
// other cover each other, erasers reach over what they erase, and frames go
// around the texts they are drawn for.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "editions/Edition.h"
#include "screens/MessageRows.h"

namespace ituma {
namespace {

struct Span {  // the cells a text covers on one row
  std::string what;
  int row;
  int first;
  int last;
};

Span At(std::string what, Cell at, std::size_t length) {
  return {std::move(what), at.row, at.column, at.column + static_cast<int>(length) - 1};
}

Span At(std::string what, int row, int column, std::size_t length) {
  return At(std::move(what), Cell{row, column}, length);
}

struct Pixels {  // a text's cells in pixels, 8 x 14 per cell
  int x1, y1, x2, y2;
};

Pixels PixelsOf(const Span& s) {
  return {8 * (s.first - 1), 14 * (s.row - 1), 8 * s.last - 1, 14 * s.row - 1};
}

struct Named {
  const char* name;
  const Edition& ed;
};

void PrintTo(const Named& n, std::ostream* out) { *out << n.name; }

class EditionLayout : public ::testing::TestWithParam<Named> {
 protected:
  const Edition& ed() const { return GetParam().ed; }
  std::size_t blank() const { return static_cast<std::size_t>(ed().blankLineLength); }

  std::string TurnLine(const Text& name) const {
    return std::string(ed().turnPrefix.View()) + std::string(name.View()) +
           std::string(ed().turnSuffix.View());
  }

  // Every text the edition places on a screen other than the text pages.
  std::vector<Span> PlacedTexts() const {
    const Edition& e = ed();
    std::vector<Span> s = {
        At("version", e.versionAt, e.version.Size()),
        At("notice", 23, e.noticeColumn, e.notice.Size()),
        At("south name", e.southNameAt, e.southName.Size()),
        At("north name", e.northNameAt, e.northName.Size()),
        At("esc hint", rows::kQuestion, rows::kEscHintColumn, e.escHint.Size()),
        At("south capture", e.southCaptureAt, e.captureLabel.Size()),
        At("north capture", e.northCaptureAt, e.captureLabel.Size()),
        At("south clock", 2, e.southClockColumn, 5),
        At("north clock", 2, e.northClockColumn, 5),
        At("famine", rows::kTurn, rows::kFamineColumn, e.famine.Size()),
        At("south takes all", rows::kBoxLine, rows::kTakesAllColumn, e.southTakesAll.Size()),
        At("north takes all", rows::kBoxLine, rows::kTakesAllColumn, e.northTakesAll.Size()),
        At("famine question", rows::kQuestion, rows::kFamineQuestionColumn, e.famineQuestion.Size()),
        At("famine hint south", rows::kQuestion, rows::kFamineHintColumn, e.famineHintSouth.Size()),
        At("famine hint north", rows::kQuestion, rows::kFamineHintColumn, e.famineHintNorth.Size()),
        At("south turn", rows::kTurn, e.turnColumn, TurnLine(e.southName).size()),
        At("north turn", rows::kTurn, e.turnColumn, TurnLine(e.northName).size()),
        At("forced box line", rows::kBoxLine, rows::kBoxLineColumn, e.forcedBoxLine.Size() + 1),
        At("forced question", rows::kQuestion, rows::kQuestionColumn, e.forcedQuestion.Size()),
        At("forced hint", e.forcedHintAt, e.forcedHint.Size()),
        At("free choice hint", rows::kBoxLine, rows::kFreeChoiceHintColumn, e.freeChoiceHint.Size()),
        At("chosen box line", rows::kBoxLine, rows::kBoxLineColumn, e.chosenBoxLine.Size() + 1),
        At("confirm question", rows::kQuestion, rows::kQuestionColumn, e.confirmQuestion.Size()),
        At("confirm hint", e.confirmHintAt, e.confirmHint.Size()),
        At("south won", rows::kResult, e.wonColumn, e.southWon.Size()),
        At("north won", rows::kResult, e.wonColumn, e.northWon.Size()),
        At("tie", rows::kResult, e.tieColumn, e.tie.Size()),
        At("play again", rows::kQuestion, e.playAgainColumn, e.playAgainQuestion.Size()),
        At("play again hint", rows::kQuestion, e.playAgainHintColumn, e.playAgainHint.Size()),
    };
    for (int i = 0; i < 3; ++i) {
      s.push_back(At("menu item", 20 + i, 35, e.menuItems[i].Size()));
      s.push_back(At("menu hint", 20 + i, 35, e.menuHint[i].Size()));
      s.push_back(At("name piece", 23, e.namePieceColumns[i], 1));
    }
    for (int i = 0; i < e.labelLength; ++i) s.push_back(At("label", 23, e.label[i].column, 1));
    // Every eraser is a BlankLine printed from a fixed cell, except the
    // capture label's, which is as long as the edition makes it.
    for (const Cell c :
         {Cell{rows::kTurn, rows::kTurnEraseColumn}, Cell{rows::kTurn, rows::kMoveTurnEraseColumn},
          Cell{rows::kTurn, rows::kFamineTurnEraseColumn}, Cell{rows::kTurn, rows::kResultEraseColumn},
          Cell{rows::kBoxLine, rows::kDialogueEraseColumn}, Cell{rows::kBoxLine, rows::kFreeChoiceHintColumn},
          Cell{rows::kBoxLine, rows::kRefusedBoxLineColumn}, Cell{rows::kBoxLine, rows::kResultEraseColumn},
          Cell{rows::kQuestion, rows::kDialogueEraseColumn},
          Cell{rows::kQuestion, rows::kRefusedQuestionColumn},
          Cell{rows::kQuestion, rows::kFamineQuestionEraseColumn},
          Cell{rows::kQuestion, rows::kEscHintColumn}, Cell{rows::kQuestion, rows::kEndEraseColumn},
          Cell{rows::kResult, rows::kEndEraseColumn}, Cell{rows::kUnderBoxLine, rows::kEndEraseColumn},
          Cell{rows::kQuestion, e.playAgainColumn}})
      s.push_back(At("blank line", c, blank()));
    s.push_back(
        At("south capture eraser", e.southCaptureEraserAt, static_cast<std::size_t>(e.captureEraserLength)));
    s.push_back(
        At("north capture eraser", e.northCaptureEraserAt, static_cast<std::size_t>(e.captureEraserLength)));
    return s;
  }

  // The rows of the rules page, as printed: the first letter from column 1,
  // the rest of the row right after it; the closing line from column 1.
  std::vector<Span> RulesRows() const {
    const Edition& e = ed();
    std::vector<Span> s = {
        At("rules stars", 1, e.rulesHeaderColumns[0], 7),
        At("rules title", 1, e.rulesHeaderColumns[1], e.rulesTitle.Size()),
        At("rules stars", 1, e.rulesHeaderColumns[2], 7),
        At("rules closing", 23, 1, e.rulesClosing.Size()),
    };
    for (int i = 0; i < e.rulesLineCount; ++i) {
      const RulesLine& l = e.rulesLines[i];
      s.push_back(At("rules row " + std::to_string(l.row), l.row, 1, l.letter.Size() + l.text.Size()));
    }
    if (e.farewellScreen) {
      for (int i = 0; i < e.farewellLineCount; ++i) {
        const PlacedText& l = e.farewellLines[i];
        s.push_back(At("farewell row " + std::to_string(l.row), l.row, 1, l.text.Size()));
      }
      s.push_back(At("farewell closing", 23, 1, e.farewellClosing.Size()));
    }
    return s;
  }
};

TEST_P(EditionLayout, NoTextLeavesItsRow) {
  for (const Span& s : PlacedTexts()) {
    EXPECT_TRUE(s.row >= 1 && s.row <= 25 && s.first >= 1 && s.last <= 80)
        << s.what << " at row " << s.row << " covers columns " << s.first << ".." << s.last;
  }
  // The text pages print each line with a new line after it: a line that
  // reached column 80 would leave a blank row behind it.
  for (const Span& s : RulesRows()) {
    EXPECT_LE(s.last, 79) << s.what;
  }
}

TEST_P(EditionLayout, TextsPrintedOverEachOtherCoverEachOther) {
  const Edition& e = ed();
  for (int i = 0; i < 3; ++i) {  // the menu hint covers the items exactly
    EXPECT_EQ(e.menuItems[i].Size(), 9u) << "menu item " << i + 1;
    EXPECT_EQ(e.menuHint[i].Size(), 9u) << "menu hint " << i + 1;
  }
  EXPECT_EQ(e.famineHintSouth.Size(), e.famineHintNorth.Size());
  // The box letter follows its line directly.
  EXPECT_EQ(e.forcedLetterColumn, 32 + static_cast<int>(e.forcedBoxLine.Size()));
  EXPECT_EQ(e.chosenLetterColumn, 32 + static_cast<int>(e.chosenBoxLine.Size()));
  if (e.forcedBoxSecondConfirmation) {
    // After a wrong key at the second question the chosen box line is printed
    // over the forced box line.
    EXPECT_EQ(e.chosenBoxLine.Size(), e.forcedBoxLine.Size());
    // and the question of a chosen box over the forced box's.
    EXPECT_GE(e.confirmQuestion.Size(), e.forcedQuestion.Size());
  }
  // The play-again question is printed over its hint and must hide it.
  const Span question = At("", 23, e.playAgainColumn, e.playAgainQuestion.Size());
  const Span hint = At("", 23, e.playAgainHintColumn, e.playAgainHint.Size());
  EXPECT_LE(question.first, hint.first);
  EXPECT_GE(question.last, hint.last);
  // The notice's three pieces are its characters 5-7, 8-9 and 10-12.
  EXPECT_EQ(e.notice.Size(), 17u);
  EXPECT_EQ(e.namePieceColumns[0], e.noticeColumn + 4);
  EXPECT_EQ(e.namePieceColumns[1], e.noticeColumn + 7);
  EXPECT_EQ(e.namePieceColumns[2], e.noticeColumn + 9);
}

TEST_P(EditionLayout, ErasersReachOverWhatTheyErase) {
  const Edition& e = ed();
  struct Case {
    const char* what;
    Span text;
    Span eraser;
  };
  const Case cases[] = {
      // A hint and its question are erased from the hint's erase column.
      {"forced hint", At("", e.forcedHintAt, e.forcedHint.Size()), At("", 23, 25, blank())},
      {"forced question", At("", 23, 36, e.forcedQuestion.Size()), At("", 23, 25, blank())},
      {"confirm hint", At("", e.confirmHintAt, e.confirmHint.Size()), At("", 23, 25, blank())},
      {"confirm question", At("", 23, 36, e.confirmQuestion.Size()), At("", 23, 25, blank())},
      {"free choice hint", At("", 21, 29, e.freeChoiceHint.Size()), At("", 21, 29, blank())},
      {"famine hint south", At("", 23, 29, e.famineHintSouth.Size()), At("", 23, 25, blank())},
      {"famine hint north", At("", 23, 29, e.famineHintNorth.Size()), At("", 23, 25, blank())},
      {"famine question", At("", 23, 37, e.famineQuestion.Size()), At("", 23, 31, blank())},
      // The box lines go when the move is made.
      {"forced box line", At("", 21, 32, e.forcedBoxLine.Size() + 1), At("", 21, 25, blank())},
      {"chosen box line", At("", 21, 32, e.chosenBoxLine.Size() + 1), At("", 21, 32, blank())},
      // The turn line goes when the move is made.
      {"south turn", At("", 19, e.turnColumn, TurnLine(e.southName).size()), At("", 19, 31, blank())},
      {"north turn", At("", 19, e.turnColumn, TurnLine(e.northName).size()), At("", 19, 31, blank())},
      {"play again question", At("", 23, e.playAgainColumn, e.playAgainQuestion.Size()),
       At("", 23, e.playAgainColumn, blank())},
      {"south capture label", At("", e.southCaptureAt, e.captureLabel.Size()),
       At("", e.southCaptureEraserAt, static_cast<std::size_t>(e.captureEraserLength))},
      {"north capture label", At("", e.northCaptureAt, e.captureLabel.Size()),
       At("", e.northCaptureEraserAt, static_cast<std::size_t>(e.captureEraserLength))},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.text.row, c.eraser.row) << c.what;
    EXPECT_LE(c.eraser.first, c.text.first) << c.what;
    EXPECT_GE(c.eraser.last, c.text.last) << c.what;
  }
}

TEST_P(EditionLayout, FramesGoAroundTheirTexts) {
  const Edition& e = ed();
  struct Case {
    const char* what;
    Rect frame;
    Pixels inside;
  };
  const Span label = At("", 23, e.label[0].column, 1);
  const Span labelEnd = At("", 23, e.label[e.labelLength - 1].column, 1);
  const std::vector<Case> cases = {
      {"notice box", e.noticeBox, PixelsOf(At("", 23, e.noticeColumn, e.notice.Size()))},
      {"version box", e.versionBox, PixelsOf(At("", e.versionAt, e.version.Size()))},
      {"label box",
       e.labelBox,
       {PixelsOf(label).x1, PixelsOf(label).y1, PixelsOf(labelEnd).x2, PixelsOf(labelEnd).y2}},
      {"south clock", e.southClockFrame, PixelsOf(At("", 2, e.southClockColumn, 5))},
      {"north clock", e.northClockFrame, PixelsOf(At("", 2, e.northClockColumn, 5))},
      {"south name", e.southNameFrame, PixelsOf(At("", e.southNameAt, e.southName.Size()))},
      {"north name", e.northNameFrame, PixelsOf(At("", e.northNameAt, e.northName.Size()))},
      {"south won, inner", e.winnerInnerFrame[0], PixelsOf(At("", 20, e.wonColumn, e.southWon.Size()))},
      {"north won, inner", e.winnerInnerFrame[1], PixelsOf(At("", 20, e.wonColumn, e.northWon.Size()))},
      {"tie, inner", e.tieInnerFrame, PixelsOf(At("", 20, e.tieColumn, e.tie.Size()))},
      {"south won, outer",
       e.winnerOuterFrame[0],
       {e.winnerInnerFrame[0].x1 + 1, e.winnerInnerFrame[0].y1 + 1, e.winnerInnerFrame[0].x2 - 1,
        e.winnerInnerFrame[0].y2 - 1}},
      {"north won, outer",
       e.winnerOuterFrame[1],
       {e.winnerInnerFrame[1].x1 + 1, e.winnerInnerFrame[1].y1 + 1, e.winnerInnerFrame[1].x2 - 1,
        e.winnerInnerFrame[1].y2 - 1}},
      {"tie, outer",
       e.tieOuterFrame,
       {e.tieInnerFrame.x1 + 1, e.tieInnerFrame.y1 + 1, e.tieInnerFrame.x2 - 1, e.tieInnerFrame.y2 - 1}},
  };
  for (const Case& c : cases) {
    // The outline runs outside the text's cells (it may share the cells'
    // bottom line, as the name frames on row 15 do) and stays on the screen.
    EXPECT_LT(c.frame.x1, c.inside.x1) << c.what;
    EXPECT_GT(c.frame.x2, c.inside.x2) << c.what;
    EXPECT_LT(c.frame.y1, c.inside.y1) << c.what;
    EXPECT_GE(c.frame.y2, c.inside.y2) << c.what;
    EXPECT_TRUE(c.frame.x1 >= 0 && c.frame.x2 <= 639 && c.frame.y1 >= 0 && c.frame.y2 <= 349) << c.what;
  }
  // The notice box and the version box share their vertical side.
  EXPECT_EQ(e.noticeBox.x2, e.versionBox.x1);
}

TEST_P(EditionLayout, RulesPageHasSevenParagraphs) {
  const Edition& e = ed();
  ASSERT_EQ(e.rulesLineCount, 20);
  int paragraphs = 0;
  for (int i = 0; i < e.rulesLineCount; ++i) {
    const RulesLine& l = e.rulesLines[i];
    EXPECT_EQ(l.row, 3 + i);
    if (l.letter.Empty()) continue;
    ++paragraphs;
    // One letter, in column 1 (English) or indented to column 4 (French).
    const std::string_view letter = l.letter.View();
    EXPECT_TRUE(letter.size() == 1 || (letter.size() == 4 && letter.substr(0, 3) == "   "))
        << "row " << l.row;
    EXPECT_NE(letter.back(), ' ') << "row " << l.row;
    EXPECT_FALSE(l.text.Empty()) << "row " << l.row;
  }
  EXPECT_EQ(paragraphs, 7);
  for (const int blankRow : {6, 11, 15, 18, 22}) {
    EXPECT_TRUE(e.rulesLines[blankRow - 3].text.Empty()) << "row " << blankRow;
  }
}

INSTANTIATE_TEST_SUITE_P(Both, EditionLayout,
                         ::testing::Values(Named{"English", EnglishEdition()},
                                           Named{"French", FrenchEdition()}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The author's name and address, and the closing line, stand centred on the
// boundary between columns 38 and 39.
TEST(EnglishEdition, FarewellAddressAndClosingAreCentred) {
  const Edition& e = EnglishEdition();
  const auto centredTwice = [](std::string_view line) {  // first + last column
    return static_cast<int>(line.find_first_not_of(' ') + 1 + line.size());
  };
  int address = 0;
  for (int i = 0; i < e.farewellLineCount; ++i) {
    const PlacedText& l = e.farewellLines[i];
    if (l.row < 13 || l.row > 16) continue;
    ++address;
    EXPECT_EQ(centredTwice(l.text.View()), 77) << "row " << l.row;
  }
  EXPECT_EQ(address, 4);
  EXPECT_EQ(centredTwice(e.farewellClosing.View()), 77);
}

// The closing line of the French rules page is the longest line it has.
TEST(FrenchEdition, RulesClosingWordsStandInColumns50To79) {
  const std::string_view closing = FrenchEdition().rulesClosing.View();
  EXPECT_EQ(closing.find_first_not_of(' '), 49u);
  EXPECT_EQ(closing.size(), 79u);
}

}  // namespace
}  // namespace ituma
