// The message rows under the board, where a game talks to its players: the
// turn's offer, tried move and questions, the famine, the result and the
// play-again question. The match decides what is said; this places it.
#pragma once

#include "editions/Edition.h"
#include "pc/Services.h"
#include "rules/GameState.h"
#include "screens/KeyWait.h"
#include "screens/WaitPoint.h"

namespace ituma {

// The questions of a game that the mover answers. The free choice has no
// line of its own: the offered box is its question.
enum class Question { ForcedBox, FreeChoice, Confirmation, Famine };

// The line above a question that names the box: the only playable one, or
// the one tried.
enum class BoxLine { Forced, Chosen };

class DialogueScreen {
 public:
  DialogueScreen(Services& io, const Edition& ed, ClockService& clocks) : io_(io), ed_(ed), clocks_(clocks) {}

  // The turn: whose it is, the offered box's count in white (the box offered
  // before it back in grey), the box line, the question.
  void ShowTurn(Side mover);
  void ShowOffer(const GameState& g);
  void ShowBoxLine(const GameState& g, BoxLine line);
  void ShowQuestion(Question question);
  // What a press of the pointer means while `question` waits: the question's
  // answer letters and the box tried or forced, or at the free choice the
  // mover's boxes.
  WaitPoint Presses(Question question, const GameState& g) const;
  // The tried move: the mover's CAPTURE label once per harvested box, then
  // the trial board.
  void ShowTrial(const GameState& g, int harvested);
  // A wrong key: the tone, the question's hint in red a second (the clocks
  // refreshed halfway), then the hint erased.
  void ShowHint(Question question, Side mover);
  // The rows cleared as the tried move is made final, or as it is refused.
  void ClearCommittedMove();
  void ClearRefusedMove();
  // The forced box taken without a second question: the question erased,
  // the harvest held in view a moment where there is one, then the rows.
  void ClearForcedBox(bool holdHarvest);

  // The famine: the mover's label, every seed left in yellow, the
  // announcement; then its question erased once answered.
  void ShowFamine(const GameState& g);
  void ClearFamineQuestion();

  // The game's result as the rules give it, framed on the board; or an
  // abandoned game's rows cleared.
  void ShowResult(const GameState& g);
  void ClearAbandonedGame();
  // The play-again question, its erasure, its hint (after an abandon the
  // rows are cleared again), and the screen cleared when the players stop.
  void ShowPlayAgain();
  WaitPoint PlayAgainPresses() const;  // its answer letters
  void ClearPlayAgain();
  void ShowPlayAgainHint(bool afterAbandon);
  void ClearForStop();

 private:
  void EraseLine(int row, int column);
  void EraseLine(int row, int column, int colour);

  Services& io_;
  const Edition& ed_;
  ClockService& clocks_;
};

}  // namespace ituma
