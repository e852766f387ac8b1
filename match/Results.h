// The end of a game: the result or the abandon, then the play-again question.
#pragma once

#include "match/Match.h"

namespace ituma {

Answer AnnounceResult(Program& p);
Answer AbandonGame(Program& p);
// After the result of a game over, or after an abandoned game.
Answer AskPlayAgain(Program& p, bool resultShown);

}  // namespace ituma
