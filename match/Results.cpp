// The end of a game: the result framed on the board, or the abandoned game
// cleared away, then the question whether to play again.
#include "match/Results.h"

#include "match/Prompt.h"
#include "rules/Rules.h"
#include "screens/Box.h"

namespace ituma {
namespace {

constexpr int kEscHintColumn = 4;

// AbandonGame's step 1: the dialogue rows and the ESC hint cleared.
void ClearDialogueRows(Program& p) {
  EraseLine(p, kTurnRow, 18);
  EraseLine(p, kResultRow, 20);
  EraseLine(p, kBoxLineRow, 20);
  EraseLine(p, 22, 20);
  EraseLine(p, kQuestionRow, 20);
  EraseLine(p, kQuestionRow, kEscHintColumn);
}

}  // namespace

Answer AnnounceResult(Program& p) {
  const Edition& ed = p.ed;
  GameState& g = p.game;
  Services& io = p.io;

  g.ResultShown = true;  // 1
  // 2. What the last turn or the famine left in the dialogue rows.
  EraseLine(p, kTurnRow, 18);
  EraseLine(p, kBoxLineRow, 18);
  EraseLine(p, kQuestionRow, 20);
  // 3-5. The winner's name framed and a double frame round the message, or
  // the smaller double frame of a tie.
  switch (GameOutcome(g)) {
    case Outcome::SouthWon:
      DrawBox(io, ed.southNameFrame, 13);
      DrawBox(io, ed.winnerInnerFrame[0], 14);
      DrawBox(io, ed.winnerOuterFrame[0], 14);
      PrintAt(io, kResultRow, ed.wonColumn, 13, ed.southWon);
      break;
    case Outcome::NorthWon:
      DrawBox(io, ed.northNameFrame, 13);
      DrawBox(io, ed.winnerInnerFrame[1], 14);
      DrawBox(io, ed.winnerOuterFrame[1], 14);
      PrintAt(io, kResultRow, ed.wonColumn, 13, ed.northWon);
      break;
    case Outcome::Tie:
      DrawBox(io, ed.tieInnerFrame, 14);
      DrawBox(io, ed.tieOuterFrame, 14);
      PrintAt(io, kResultRow, ed.tieColumn, 13, ed.tie);
      break;
  }
  io.SetColor(7);
  // 6. ESC ends nothing any more.
  EraseLine(p, kQuestionRow, kEscHintColumn);
  return AskPlayAgain(p);  // 7
}

Answer AbandonGame(Program& p) {
  ClearDialogueRows(p);    // 1
  return AskPlayAgain(p);  // 2
}

Answer AskPlayAgain(Program& p) {
  const Edition& ed = p.ed;
  Services& io = p.io;
  for (;;) {
    PrintAt(io, kQuestionRow, ed.playAgainColumn, 11, ed.playAgainQuestion);  // 1
    io.SetColor(7);
    const std::string key = WaitKey(io, nullptr);  // 2: the clocks stand still
    if (IsLetterOrEnter(p, key, ed.play)) {        // 3
      EraseLine(p, kQuestionRow, 25);
      return Answer::PlayAgain;
    }
    if (IsLetter(key, ed.stop)) {  // 4
      io.ClearScreen();
      return Answer::Stop;
    }
    // 5. Any other key, ESC included.
    EraseLine(p, kQuestionRow, ed.playAgainColumn);
    io.Tone(kWrongKeyHz, kWrongKeyTicks);
    PrintAt(io, kQuestionRow, ed.playAgainHintColumn, 12, ed.playAgainHint);
    io.Pause(5);
    if (!p.game.ResultShown) ClearDialogueRows(p);
  }
}

}  // namespace ituma
