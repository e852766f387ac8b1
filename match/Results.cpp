// The end of a game: the result framed on the board, or the abandoned game
// cleared away, then the question whether to play again.
#include "match/Results.h"

#include "match/Prompt.h"
namespace ituma {

Answer AnnounceResult(Program& p) {
  p.screen.ShowResult(p.game);
  return AskPlayAgain(p, /*resultShown=*/true);
}

Answer AbandonGame(Program& p) {
  p.screen.ClearAbandonedGame();
  return AskPlayAgain(p, /*resultShown=*/false);
}

// No side's computer answers this question, and the clocks stand still
// while it waits.
Answer AskPlayAgain(Program& p, bool resultShown) {
  const Edition& ed = p.ed;
  for (;;) {
    p.screen.ShowPlayAgain();
    const std::string key = WaitKey(p.io, nullptr, p.screen.PlayAgainPresses());
    if (IsLetterOrEnter(key, ed.play)) {
      p.screen.ClearPlayAgain();
      return Answer::PlayAgain;
    }
    if (IsLetter(key, ed.stop)) {
      p.screen.ClearForStop();
      return Answer::Stop;
    }
    // Any other key, ESC included.
    p.screen.ShowPlayAgainHint(/*afterAbandon=*/!resultShown);
  }
}

}  // namespace ituma
