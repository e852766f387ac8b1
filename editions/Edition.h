// Everything that differs between the English and the French edition: the
// texts, the answer letters, the positions and frames that moved with them,
// and two switches of behaviour. One constant record is linked into each
// program; the screens and the match read it and never ask which edition
// they are in.
#pragma once

#include <array>
#include <string_view>

#include "editions/Text.h"
#include "pc/Messages.h"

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
  // A key is either case of the letter. Extended keys are two characters
  // long and so never match.
  constexpr bool Is(std::string_view key) const {
    return key.size() == 1 && (key[0] == upper || key[0] == lower);
  }
};

struct Edition {
  Text programName;     // "ituma_en": how the program names itself in its messages
  Text fullScreenKeys;  // in the window's title: the keys that switch full-screen
  Text version;         // "V.1.9"
  // Title screen
  Cell versionAt;
  Rect noticeBox;
  Rect versionBox;
  Text notice;                          // 17 characters, the author's name in characters 5..12
  int noticeColumn;                     // on the title's notice row
  std::array<int, 3> namePieceColumns;  // characters 5-7, 8-9, 10-12 of the notice
  bool versionBeforeNamePieces;         // the drawing order of the notice row
  Rect labelBox;
  std::array<LabelLetter, 16> label;
  int labelLength;
  // Menu
  std::array<Text, 3> menuItems;  // one a row, from the menu's first row
  std::array<Text, 3> menuHint;

  // Rules page
  std::array<int, 3> rulesHeaderColumns;  // the header row: stars, title, stars
  Text rulesTitle;
  std::array<RulesLine, 20> rulesLines;
  int rulesLineCount;
  Text rulesClosing;  // on the closing row, from its left

  // Farewell screen (English only)
  bool farewellScreen;
  std::array<PlacedText, 16> farewellLines;  // from the left
  int farewellLineCount;
  Text farewellClosing;  // on the closing row

  // Board screen, contents and clocks
  Text southName;  // on the board, and in the dialogue's texts
  Text northName;
  Cell southNameAt;
  Cell northNameAt;
  Text escHint;     // on the question row, from its left
  Text southStore;  // the words a screen reader hears for each side's store
  Text northStore;
  Text captureLabel;
  Cell southCaptureAt;
  Cell northCaptureAt;
  int captureEraserLength;  // spaces
  Cell southCaptureEraserAt;
  Cell northCaptureEraserAt;
  int southClockColumn;  // on the clock row; its tens digits at this column and 3 further
  int northClockColumn;
  Rect southClockFrame;
  Rect northClockFrame;

  // Famine (on the message rows, screens/MessageRows.h)
  Text famine;         // on the turn row
  Text southTakesAll;  // on the box row
  Text northTakesAll;
  Text famineQuestion;
  Text famineHintSouth;  // where the question is
  Text famineHintNorth;

  // Move entry dialogue (on the message rows, screens/MessageRows.h)
  Text turnPrefix;         // before the name: "" or "A "
  Text turnSuffix;         // after the name: "'S TURN..."
  int turnColumn;          // on the turn row
  Text forcedBoxLine;      // the box line of the only playable box
  int forcedLetterColumn;  // its box's letter, on the box row
  Text forcedQuestion;
  Text forcedHint;
  Cell forcedHintAt;
  Text freeChoiceHint;  // on the box row
  Text chosenBoxLine;   // the box line of a tried move
  int chosenLetterColumn;
  Text confirmQuestion;
  Text confirmHint;
  Cell confirmHintAt;

  // Results and play-again prompt
  Text southWon;
  Text northWon;
  int wonColumn;  // on the result row
  Text tie;
  int tieColumn;
  Text playAgainQuestion;
  int playAgainColumn;  // on the question row; also where the question is erased before the hint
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

  // The terminal's request while it is too small; {needed} and {size} stand
  // for the sizes, "80 x 24".
  Text terminalTooSmall;

  // The page shown on the device that made a room, before its game: above
  // the room's link, and below it.
  Text roomLinkTitle;
  Text roomLinkSend;
  Text roomLinkKey;

  // What the program says outside the screens (the help, its refusals, its
  // failures), in UTF-8.
  Messages messages;
};

// The two editions; a test may use both, a program links one through
// LinkedEdition().
const Edition& EnglishEdition();
const Edition& FrenchEdition();
const Edition& LinkedEdition();

}  // namespace ituma
