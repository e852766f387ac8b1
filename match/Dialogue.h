// One turn of the player to move, and the shared answer operations of the
// in-game questions.
#pragma once

#include <string_view>

#include "match/Match.h"

namespace ituma {

enum class MoveResult { Committed, Abandoned };
MoveResult EnterMove(Program& p);
void HighlightBox(Program& p);

// The wrong-key reaction of the in-game questions: tone, red hint, pauses
// (with a clock refresh between them), hint erased with BlankLine.
void ReportWrongKey(Program& p, int row, int column, std::string_view hint, int eraseColumn);

// The move operations with their on-screen halves.
void PreviewMove(Program& p, int box);
void CommitMove(Program& p);

enum class FamineResult { Taken, Abandoned };
FamineResult TakeAll(Program& p);

}  // namespace ituma
