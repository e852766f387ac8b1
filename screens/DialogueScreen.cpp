// The turn's lines and the famine's on the message rows.
#include "screens/DialogueScreen.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "pc/DecimalText.h"
#include "screens/BoardCells.h"
#include "screens/MessageRows.h"
#include "screens/Screens.h"

namespace ituma {
namespace {

// The eraser of a message row: the edition's number of blanks.
std::string_view BlankLine(const Edition& ed) {
  // The returned view points into the string literal, which outlives the call. A length beyond the
  // literal's end gives the whole literal, since substr stops there.
  constexpr std::string_view kBlanks =
      "                                                                                ";
  return kBlanks.substr(0, static_cast<std::size_t>(ed.blankLineLength));
}

const Cell& CaptureLabelCell(const Edition& ed, Side mover) {
  return mover == Side::South ? ed.southCaptureAt : ed.northCaptureAt;
}

}  // namespace

// Sets no colour, so the blanks go out in whichever one was set last. The erase covers
// blankLineLength cells from `column`, not the row up to its left edge.
void DialogueScreen::EraseLine(int row, int column) {
  io_.MoveCursor(row, column);
  io_.PrintText(BlankLine(ed_));
}

void DialogueScreen::EraseLine(int row, int column, int colour) {
  PrintAt(io_, row, column, colour, BlankLine(ed_));
}

// The row is erased, then the name with its prefix and suffix is printed in
// one piece.
void DialogueScreen::ShowTurn(Side mover) {
  EraseLine(rows::kTurn, rows::kTurnEraseColumn, rows::kMessageColour);
  // The copy below checks no bound: it relies on each of the three pieces holding at most
  // Text::kCapacity characters.
  std::array<char, 3 * Text::kCapacity> line{};
  std::size_t length = 0;
  const std::string_view name = mover == Side::South ? ed_.southName.View() : ed_.northName.View();
  for (std::string_view piece : {ed_.turnPrefix.View(), name, ed_.turnSuffix.View()}) {
    for (char c : piece) line[length++] = c;
  }
  PrintAt(io_, rows::kTurn, ed_.turnColumn, rows::kMessageColour, {line.data(), length});
}

// Needs at least one playable box, as the count is a divisor. The cursor and the list are numbered
// from 1: with five playable boxes, cursor 3 gives (3 - 2 + 5) % 5 + 1 = 2, and cursor 1 gives 4 %
// 5 + 1 = 5.
void DialogueScreen::ShowOffer(const GameState& g) {
  // The entry before the cursor, the first wrapping to the last.
  const int previous = ((g.cursor - 2 + g.playableCount) % g.playableCount) + 1;
  const auto printCount = [&](int box, int colour) {
    const auto b = static_cast<std::size_t>(box);
    io_.SetColor(colour);
    io_.MoveCursor(CountCell(box).row, CountCell(box).column);
    io_.PrintNumber(g.board[b]);
  };
  // Grey goes before white because with a single playable box both calls print the same count, and
  // the later colour must be the one that stays.
  printCount(g.playableBoxes[static_cast<std::size_t>(previous)], rows::kPlainColour);
  printCount(g.chosenBox, rows::kOfferedCountColour);
  // The eye on the offered count's first digit (a count is printed after a
  // blank).
  const std::string what = std::string(BoxLetter(g.chosenBox)) + ": " +
                           DecimalText(g.board[static_cast<std::size_t>(g.chosenBox)]);
  io_.SetFocus(CountCell(g.chosenBox).row, CountCell(g.chosenBox).column + 1, what);
}

void DialogueScreen::ShowBoxLine(const GameState& g, BoxLine line) {
  const bool forced = line == BoxLine::Forced;
  PrintAt(io_, rows::kBoxLine, rows::kBoxLineColumn, rows::kMessageColour,
          forced ? ed_.forcedBoxLine : ed_.chosenBoxLine);
  PrintAt(io_, rows::kBoxLine, forced ? ed_.forcedLetterColumn : ed_.chosenLetterColumn,
          rows::kBoxLetterColour, BoxLetter(g.chosenBox));
}

// The free choice prints nothing and leaves the focus alone, so it relies on ShowOffer having put
// the eye on the offered count.
void DialogueScreen::ShowQuestion(Question question) {
  const auto ask = [&](int column, std::string_view text) {
    PrintAt(io_, rows::kQuestion, column, rows::kMessageColour, text);
    FocusAfter(io_, rows::kQuestion, column, text);
  };
  switch (question) {
    case Question::ForcedBox:
      ask(rows::kQuestionColumn, ed_.forcedQuestion);
      break;
    case Question::Confirmation:
      ask(rows::kQuestionColumn, ed_.confirmQuestion);
      break;
    case Question::Famine:
      ask(rows::kFamineQuestionColumn, ed_.famineQuestion);
      break;
    case Question::FreeChoice:
      break;  // the offered box is the question, and the eye is on it
  }
}

// Row, column and text must match what ShowQuestion prints for the same question, as the wait is
// built from them and not from the screen. The forced box and the famine accept only yes; the
// confirmation accepts no as well.
WaitPoint DialogueScreen::Presses(Question question, const GameState& g) const {
  WaitPoint point;
  switch (question) {
    case Question::ForcedBox:
      point =
          QuestionWait(rows::kQuestion, rows::kQuestionColumn, ed_.forcedQuestion, {ed_.yes}, g.chosenBox);
      break;
    case Question::Confirmation:
      point = QuestionWait(rows::kQuestion, rows::kQuestionColumn, ed_.confirmQuestion, {ed_.yes, ed_.no},
                           g.chosenBox);
      break;
    case Question::Famine:
      point = QuestionWait(rows::kQuestion, rows::kFamineQuestionColumn, ed_.famineQuestion, {ed_.yes});
      break;
    case Question::FreeChoice:
      point = FreeChoiceWait(g);
      break;
  }
  point = WithEscapeHint(std::move(point), rows::kQuestion, rows::kEscHintColumn, ed_.escHint);
  // The turn's questions are the mover's alone.
  point.waiter = g.sideToMove == Side::South ? Frame::Waiter::South : Frame::Waiter::North;
  return point;
}

void DialogueScreen::ShowTrial(const GameState& g, int harvested) {
  const Cell& label = CaptureLabelCell(ed_, g.sideToMove);
  // Each pass prints on the same cell, so three harvested boxes still show one label. With none
  // harvested nothing is printed, and ShowBoard erases both labels.
  for (int i = 0; i < harvested; ++i)
    PrintAt(io_, label.row, label.column, rows::kMessageColour, ed_.captureLabel);
  ShowBoard(io_, ed_, g, g.trialBoard, /*harvestShown=*/harvested > 0);
}

void DialogueScreen::ShowHint(Question question, Side mover) {
  // These starting values serve the famine, whose case sets only the text.
  Cell at{rows::kQuestion, rows::kFamineHintColumn};
  int eraseColumn = rows::kDialogueEraseColumn;
  std::string_view hint;
  switch (question) {
    case Question::ForcedBox:
      at = ed_.forcedHintAt;
      hint = ed_.forcedHint;
      break;
    case Question::FreeChoice:
      // The free choice has no question line, so its hint stands on the box line's row and is
      // erased from its own first column.
      at = {rows::kBoxLine, rows::kFreeChoiceHintColumn};
      eraseColumn = rows::kFreeChoiceHintColumn;
      hint = ed_.freeChoiceHint;
      break;
    case Question::Confirmation:
      at = ed_.confirmHintAt;
      hint = ed_.confirmHint;
      break;
    case Question::Famine:
      hint = mover == Side::South ? ed_.famineHintSouth : ed_.famineHintNorth;
      break;
  }
  io_.Tone(kWrongKeyHz, kWrongKeyTicks);
  PrintAt(io_, at.row, at.column, rows::kHintColour, hint);
  // The eye on the hint while it stands, then back where it was.
  const Frame::Focus before = io_.frame().focus;
  FocusAfter(io_, at.row, at.column, hint);
  io_.Pause(3);
  clocks_.UpdateClocks();
  io_.Pause(2);
  EraseLine(at.row, eraseColumn);
  // `before` was copied ahead of FocusAfter, which replaces the frame's focus.
  io_.SetFocus(before.row, before.column, before.what.data());
}

void DialogueScreen::ClearCommittedMove() {
  EraseLine(rows::kTurn, rows::kMoveTurnEraseColumn);
  EraseLine(rows::kQuestion, rows::kDialogueEraseColumn);
  EraseLine(rows::kBoxLine, rows::kDialogueEraseColumn);
}

// The turn line stays, unlike in ClearCommittedMove, and the box line is erased from the very
// column where ShowBoxLine starts it.
void DialogueScreen::ClearRefusedMove() {
  EraseLine(rows::kBoxLine, rows::kRefusedBoxLineColumn);
  EraseLine(rows::kQuestion, rows::kRefusedQuestionColumn);
}

// The question goes first so that it is not on view during the hold, while the turn and box lines
// stand until the pause ends.
void DialogueScreen::ClearForcedBox(bool holdHarvest) {
  EraseLine(rows::kQuestion, rows::kDialogueEraseColumn);
  if (holdHarvest) {
    clocks_.UpdateClocks();
    io_.Pause(7);
  }
  EraseLine(rows::kTurn, rows::kMoveTurnEraseColumn);
  EraseLine(rows::kBoxLine, rows::kDialogueEraseColumn);
}

void DialogueScreen::ShowFamine(const GameState& g) {
  const Cell& label = CaptureLabelCell(ed_, g.sideToMove);
  PrintAt(io_, label.row, label.column, rows::kMessageColour, ed_.captureLabel);
  // Passing true keeps the label just printed, since ShowBoard erases both labels when no harvest
  // is shown. The counts come from the real board, not the trial one.
  ShowBoard(io_, ed_, g, g.board, /*harvestShown=*/true);
  EraseLine(rows::kTurn, rows::kFamineTurnEraseColumn);
  PrintAt(io_, rows::kTurn, rows::kFamineColumn, rows::kMessageColour, ed_.famine);
  PrintAt(io_, rows::kBoxLine, rows::kTakesAllColumn, rows::kMessageColour,
          g.sideToMove == Side::South ? ed_.southTakesAll : ed_.northTakesAll);
}

// Clears the question's row alone; the announcement and the takes-all line stay up.
void DialogueScreen::ClearFamineQuestion() { EraseLine(rows::kQuestion, rows::kFamineQuestionEraseColumn); }

}  // namespace ituma
