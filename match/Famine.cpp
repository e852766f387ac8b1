// The famine: the mover's row is empty, so he takes every seed left on the
// board once he has confirmed it.
#include "match/ComputerSide.h"
#include "match/Dialogue.h"
#include "match/Prompt.h"
#include "rules/Rules.h"
#include "screens/Screens.h"

namespace ituma {

FamineResult TakeAll(Program& p) {
  const Edition& ed = p.ed;
  GameState& g = p.game;
  const bool south = g.SideToMove == Side::South;

  // 1-3. Every box marked, the opponent's row pending for the mover.
  MarkFamine(g);
  // 4. The mover's label.
  const Cell label = south ? ed.southCaptureAt : ed.northCaptureAt;
  PrintAt(p.io, label.row, label.column, 14, ed.captureLabel);
  // 5. Every remaining count in yellow, the pending harvest beside the label.
  ShowBoard(p.io, ed, g, g.Board);
  // 6. The announcement.
  EraseLine(p, kTurnRow, 32);
  PrintAt(p.io, kTurnRow, 37, 14, ed.famine);
  PrintAt(p.io, kBoxLineRow, 33, 14, south ? ed.southTakesAll : ed.northTakesAll);

  // 7. The confirmation, until a valid key.
  for (;;) {
    p.clocks.UpdateClocks();
    PrintAt(p.io, kQuestionRow, 37, 14, ed.famineQuestion);
    const std::string key = AskKey(p, Question::Famine);
    if (IsEscape(p, key)) return FamineResult::Abandoned;
    if (IsLetterOrEnter(p, key, ed.yes)) {
      EraseLine(p, kQuestionRow, 31);
      break;
    }
    ReportWrongKey(p, kQuestionRow, 29, south ? ed.famineHintSouth : ed.famineHintNorth, 25);
  }

  // 8-9. The seeds to the mover, the board emptied.
  CommitFamine(g);
  return FamineResult::Taken;  // 10
}

}  // namespace ituma
