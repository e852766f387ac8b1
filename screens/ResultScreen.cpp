// The end of a game on the message rows: the result framed on the board, or
// the abandoned game's rows cleared, and the play-again question.
#include "rules/Rules.h"
#include "screens/Box.h"
#include "screens/DialogueScreen.h"
#include "screens/MessageRows.h"

namespace ituma {

void DialogueScreen::ShowResult(const GameState& g) {
  // What the last turn or the famine left in the rows.
  EraseLine(rows::kTurn, rows::kResultEraseColumn);
  EraseLine(rows::kBoxLine, rows::kResultEraseColumn);
  EraseLine(rows::kQuestion, rows::kEndEraseColumn);
  // The winner's name framed and a double frame round the message, or the
  // smaller double frame of a tie.
  const Outcome outcome = GameOutcome(g);
  if (outcome == Outcome::Tie) {
    DrawBox(io_, ed_.tieInnerFrame, rows::kResultFrameColour);
    DrawBox(io_, ed_.tieOuterFrame, rows::kResultFrameColour);
    PrintAt(io_, rows::kResult, ed_.tieColumn, rows::kResultColour, ed_.tie);
  } else {
    const bool north = outcome == Outcome::NorthWon;
    DrawBox(io_, north ? ed_.northNameFrame : ed_.southNameFrame, rows::kNameFrameColour);
    DrawBox(io_, ed_.winnerInnerFrame[north], rows::kResultFrameColour);
    DrawBox(io_, ed_.winnerOuterFrame[north], rows::kResultFrameColour);
    PrintAt(io_, rows::kResult, ed_.wonColumn, rows::kResultColour, north ? ed_.northWon : ed_.southWon);
  }
  io_.SetColor(rows::kPlainColour);
  // ESC ends nothing any more.
  EraseLine(rows::kQuestion, rows::kEscHintColumn);
}

void DialogueScreen::ClearAbandonedGame() {
  EraseLine(rows::kTurn, rows::kResultEraseColumn);
  EraseLine(rows::kResult, rows::kEndEraseColumn);
  EraseLine(rows::kBoxLine, rows::kEndEraseColumn);
  EraseLine(rows::kUnderBoxLine, rows::kEndEraseColumn);
  EraseLine(rows::kQuestion, rows::kEndEraseColumn);
  EraseLine(rows::kQuestion, rows::kEscHintColumn);
}

void DialogueScreen::ShowPlayAgain() {
  PrintAt(io_, rows::kQuestion, ed_.playAgainColumn, rows::kPlayAgainColour, ed_.playAgainQuestion);
  FocusAfter(io_, rows::kQuestion, ed_.playAgainColumn, ed_.playAgainQuestion);
  io_.SetColor(rows::kPlainColour);
}

WaitPoint DialogueScreen::PlayAgainPresses() const {
  return QuestionWait(rows::kQuestion, ed_.playAgainColumn, ed_.playAgainQuestion, {ed_.play, ed_.stop});
}

void DialogueScreen::ClearPlayAgain() { EraseLine(rows::kQuestion, rows::kDialogueEraseColumn); }

void DialogueScreen::ShowPlayAgainHint(bool afterAbandon) {
  EraseLine(rows::kQuestion, ed_.playAgainColumn);
  io_.Tone(kWrongKeyHz, kWrongKeyTicks);
  PrintAt(io_, rows::kQuestion, ed_.playAgainHintColumn, rows::kHintColour, ed_.playAgainHint);
  FocusAfter(io_, rows::kQuestion, ed_.playAgainHintColumn, ed_.playAgainHint);
  io_.Pause(5);
  if (afterAbandon) ClearAbandonedGame();
}

void DialogueScreen::ClearForStop() { io_.ClearScreen(); }

}  // namespace ituma
