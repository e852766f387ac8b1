// Everything that differs between the English and the French edition: the
// texts, the answer letters, the positions and frames that moved with them,
// and two switches of behaviour. One constant record is linked into each
// program; the screens and the match read it and never ask which edition
// they are in.
#pragma once

#include <array>

#include "editions/Text.h"

namespace ituma {

struct Cell {  // a text cell: row 1..25, column 1..80
  int row;
  int column;
};

struct Rect {  // a box outline through two corners, in pixels
  int x1, y1, x2, y2;
};

struct LabelLetter {  // one letter of the title's label
  int column;
  char character;
  int colour;
};

struct PlacedText {  // a line of a text page
  int row;
  Text text;
};

struct RulesLine {  // a row of the rules page; `letter` is empty on follow-on rows
  int row;
  Text letter;
  Text text;
};

struct AnswerKeys {  // upper and lower case of one answer; ENTER is handled apart
  char upper;
  char lower;
};

struct Edition {
  Text programName;  // "ituma_en": how the program names itself in its messages
  Text version;      // "V.1.9"
  // Title screen
  Cell versionAt;
  Rect noticeBox;
  Rect versionBox;
  Text notice;                       // 17 characters, the author's name in characters 5..12
  int noticeColumn;                  // on row 23
  std::array<int, 3> namePieceColumns;  // characters 5-7, 8-9, 10-12 of the notice
  bool versionBeforeNamePieces;      // the drawing order of row 23
  Rect labelBox;
  std::array<LabelLetter, 16> label;
  int labelLength;
  // Menu
  std::array<Text, 3> menuItems;  // rows 20..22, column 35
  std::array<Text, 3> menuHint;

  // Rules page
  std::array<int, 3> rulesHeaderColumns;  // row 1: stars, title, stars
  Text rulesTitle;
  std::array<RulesLine, 20> rulesLines;  // rows 3..22
  int rulesLineCount;
  Text rulesClosing;  // row 23, colour 11, from column 1

  // Farewell screen (English only)
  bool farewellScreen;
  std::array<PlacedText, 16> farewellLines;  // colour 14, from column 1
  int farewellLineCount;
  Text farewellClosing;  // row 23, colour 11

  // Board screen, contents and clocks
  Text southName;  // on the board, and in the dialogue's texts
  Text northName;
  Cell southNameAt;
  Cell northNameAt;
  Text escHint;  // at row 23, column 4
  Text captureLabel;
  Cell southCaptureAt;
  Cell northCaptureAt;
  int captureEraserLength;  // spaces
  Cell southCaptureEraserAt;
  Cell northCaptureEraserAt;
  int southClockColumn;  // row 2; its tens digits at this column and 3 further
  int northClockColumn;
  Rect southClockFrame;
  Rect northClockFrame;

  // Famine
  Text famine;         // (19,37)
  Text southTakesAll;  // (21,33)
  Text northTakesAll;
  Text famineQuestion;  // (23,37)
  Text famineHintSouth;  // (23,29), erased from (23,25)
  Text famineHintNorth;

  // Move entry dialogue
  Text turnPrefix;  // before the name: "" or "A "
  Text turnSuffix;  // after the name: "'S TURN..."
  int turnColumn;   // on row 19
  Text forcedBoxLine;  // (21,32)
  int forcedLetterColumn;  // on row 21
  Text forcedQuestion;     // (23,36)
  Text forcedHint;
  Cell forcedHintAt;  // erased from (23,25)
  Text freeChoiceHint;  // (21,29), erased from (21,29)
  Text chosenBoxLine;   // (21,32)
  int chosenLetterColumn;
  Text confirmQuestion;  // (23,36)
  Text confirmHint;
  Cell confirmHintAt;  // erased from (23,25)

  // Results and play-again prompt
  Text southWon;
  Text northWon;
  int wonColumn;  // on row 20
  Text tie;
  int tieColumn;
  Text playAgainQuestion;
  int playAgainColumn;  // row 23; also where the question is erased before the hint
  Text playAgainHint;
  int playAgainHintColumn;
  Rect southNameFrame;
  Rect northNameFrame;
  std::array<Rect, 2> winnerInnerFrame;  // [0] SOUTH won, [1] NORTH won
  std::array<Rect, 2> winnerOuterFrame;
  Rect tieInnerFrame;
  Rect tieOuterFrame;

  // Answer keys
  AnswerKeys yes;
  AnswerKeys no;
  AnswerKeys play;
  AnswerKeys stop;

  int blankLineLength;  // 43 or 40
  bool forcedBoxSecondConfirmation;
};

// The two editions; a test may use both, a program links one through
// LinkedEdition().
const Edition& EnglishEdition();
const Edition& FrenchEdition();
const Edition& LinkedEdition();

}  // namespace ituma
