// One turn of the player to move, and the famine's.
#pragma once

#include "match/Match.h"

namespace ituma {

enum class MoveResult { Committed, Abandoned };
MoveResult EnterMove(Program& p);

enum class FamineResult { Taken, Abandoned };
FamineResult TakeAll(Program& p);

}  // namespace ituma
