// The end of a game: the result or the abandon, then the play-again question.
#pragma once

#include "match/Match.h"

namespace ituma {

Answer AnnounceResult(Program& p);
Answer AbandonGame(Program& p);
Answer AskPlayAgain(Program& p);

}  // namespace ituma
