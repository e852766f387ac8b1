// One turn of the player to move: the turn line, the offered box, the forced
// box or the free choice, the tried move and its confirmation.
#include "match/Dialogue.h"

#include <array>
#include <cstddef>

#include "match/ComputerSide.h"
#include "match/Prompt.h"
#include "rules/Rules.h"
#include "screens/Screens.h"

namespace ituma {
namespace {

// Where a question of the turn leads.
enum class Step { Committed, Abandoned, Refused, NextBox };

std::string_view MoverName(const Program& p) {
  return p.game.SideToMove == Side::South ? p.ed.southName.View() : p.ed.northName.View();
}

std::string_view LabelOf(const GameState& g, int box) {
  return {&g.BoxLabel[static_cast<std::size_t>(box)], 1};
}

// Step 1: the row is erased, then the name with its prefix and suffix is
// printed in one piece.
void AnnounceTurn(Program& p) {
  EraseLine(p, kTurnRow, 33, 14);
  std::array<char, 3 * Text::kCapacity> line{};
  std::size_t length = 0;
  for (std::string_view piece : {p.ed.turnPrefix.View(), MoverName(p), p.ed.turnSuffix.View()}) {
    for (char c : piece) line[length++] = c;
  }
  PrintAt(p.io, kTurnRow, p.ed.turnColumn, 14, {line.data(), length});
}

// Step 3: the real board, no harvest shown.
void ShowRealBoard(Program& p) {
  GameState& g = p.game;
  g.HarvestMark.fill(0);
  g.HarvestShown = false;
  ShowBoard(p.io, p.ed, g, g.Board);
}

// Step 4: the box under the cursor is offered.
void OfferBox(Program& p) {
  GameState& g = p.game;
  g.ChosenBox = g.PlayableBoxes[static_cast<std::size_t>(g.Cursor)];
  HighlightBox(p);
}

Step Confirm(Program& p, bool printBoxLine);  // K1 to K7

// F1 to F6: the single playable box can only be accepted.
Step ForcedBox(Program& p) {
  const Edition& ed = p.ed;
  GameState& g = p.game;
  PrintAt(p.io, kBoxLineRow, 32, 14, ed.forcedBoxLine);  // F1
  PrintAt(p.io, kBoxLineRow, ed.forcedLetterColumn, 7, LabelOf(g, g.ChosenBox));
  for (;;) {
    PrintAt(p.io, kQuestionRow, 36, 14, ed.forcedQuestion);  // F2
    const std::string key = AskKey(p, Question::ForcedBox);  // F3
    if (IsEscape(p, key)) return Step::Abandoned;            // F4
    if (IsLetterOrEnter(p, key, ed.yes)) {                   // F5
      PreviewMove(p, g.ChosenBox);
      if (ed.forcedBoxSecondConfirmation) return Confirm(p, /*printBoxLine=*/false);
      EraseLine(p, kQuestionRow, 25);
      if (g.SouthHarvest + g.NorthHarvest != 0) {  // the harvest stays in view a while
        p.clocks.UpdateClocks();
        p.io.Pause(7);
      }
      EraseLine(p, kTurnRow, 31);
      EraseLine(p, kBoxLineRow, 25);
      CommitMove(p);
      return Step::Committed;
    }
    ReportWrongKey(p, ed.forcedHintAt.row, ed.forcedHintAt.column, ed.forcedHint, 25);  // F6
  }
}

// C1 to C5: SPACE steps through the playable boxes, ENTER tries one.
Step FreeChoice(Program& p) {
  GameState& g = p.game;
  for (;;) {
    const std::string key = AskKey(p, Question::FreeChoice);  // C1
    if (IsEscape(p, key)) return Step::Abandoned;             // C2
    if (key == p.texts.SpaceKey) {                            // C3
      NextBox(g);
      return Step::NextBox;
    }
    if (key == p.texts.EnterKey) {  // C4
      PreviewMove(p, g.ChosenBox);
      return Confirm(p, /*printBoxLine=*/true);
    }
    ReportWrongKey(p, kBoxLineRow, 29, p.ed.freeChoiceHint, 29);  // C5
  }
}

// K5: the dialogue rows are cleared and the tried move made final.
Step Commit(Program& p) {
  EraseLine(p, kTurnRow, 31);
  EraseLine(p, kQuestionRow, 25);
  EraseLine(p, kBoxLineRow, 25);
  CommitMove(p);
  return Step::Committed;
}

// K1 to K7, after a tried move. The forced box of an edition that asks a
// second confirmation comes in at K2, its box line still standing.
Step Confirm(Program& p, bool printBoxLine) {
  const Edition& ed = p.ed;
  for (;;) {
    if (printBoxLine) {  // K1
      PrintAt(p.io, kBoxLineRow, 32, 14, ed.chosenBoxLine);
      PrintAt(p.io, kBoxLineRow, ed.chosenLetterColumn, 7, LabelOf(p.game, p.game.ChosenBox));
    }
    printBoxLine = true;
    PrintAt(p.io, kQuestionRow, 36, 14, ed.confirmQuestion);    // K2
    const std::string key = AskKey(p, Question::Confirmation);  // K3
    if (IsEscape(p, key)) return Step::Abandoned;               // K4
    if (IsLetterOrEnter(p, key, ed.yes)) return Commit(p);      // K5
    if (IsLetter(key, ed.no)) {                                 // K6
      EraseLine(p, kBoxLineRow, 32);
      EraseLine(p, kQuestionRow, 30);
      return Step::Refused;
    }
    ReportWrongKey(p, ed.confirmHintAt.row, ed.confirmHintAt.column, ed.confirmHint, 25);  // K7
  }
}

}  // namespace

MoveResult EnterMove(Program& p) {
  GameState& g = p.game;
  AnnounceTurn(p);  // 1
  g.Cursor = 1;     // 2
  for (;;) {
    ShowRealBoard(p);  // 3
    Step step;
    do {
      OfferBox(p);                                                                   // 4
      step = ClassifyTurn(g) == TurnKind::ForcedBox ? ForcedBox(p) : FreeChoice(p);  // 5
    } while (step == Step::NextBox);
    if (step == Step::Committed) return MoveResult::Committed;
    if (step == Step::Abandoned) return MoveResult::Abandoned;
    // Refused: the real board again, the same box offered.
  }
}

void HighlightBox(Program& p) {
  GameState& g = p.game;
  // 1. The entry before the cursor, the first wrapping to the last.
  const int previous = ((g.Cursor - 2 + g.PlayableCount) % g.PlayableCount) + 1;
  // 2. Its count back in grey, 3. the offered box's count in white.
  const auto printCount = [&](int box, int colour) {
    const auto b = static_cast<std::size_t>(box);
    p.io.SetColor(colour);
    p.io.MoveCursor(g.BoxRow[b], g.BoxColumn[b]);
    p.io.PrintNumber(g.Board[b]);
  };
  printCount(g.PlayableBoxes[static_cast<std::size_t>(previous)], 7);
  printCount(g.ChosenBox, 15);
}

void ReportWrongKey(Program& p, int row, int column, std::string_view hint, int eraseColumn) {
  p.io.Tone(kWrongKeyHz, kWrongKeyTicks);  // 1
  PrintAt(p.io, row, column, 12, hint);    // 2
  p.io.Pause(3);                           // 3
  p.clocks.UpdateClocks();
  p.io.Pause(2);
  EraseLine(p, row, eraseColumn);  // 4
}

void PreviewMove(Program& p, int box) {
  GameState& g = p.game;
  p.clocks.UpdateClocks();                     // 1
  SowTrial(g, box);                            // 2-5
  p.clocks.UpdateClocks();                     // 6
  const int harvested = HarvestTrial(g, box);  // 7-10, with the label once per harvested box
  const Cell label = g.SideToMove == Side::South ? p.ed.southCaptureAt : p.ed.northCaptureAt;
  for (int i = 0; i < harvested; ++i) PrintAt(p.io, label.row, label.column, 14, p.ed.captureLabel);
  ShowBoard(p.io, p.ed, g, g.TrialBoard);  // 11
  g.HarvestShown = false;                  // 12
}

void CommitMove(Program& p) {
  p.clocks.UpdateClocks();  // 1
  CommitTrial(p.game);      // 2-5
}

}  // namespace ituma
