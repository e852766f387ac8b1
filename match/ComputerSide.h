// The computer at the keyboard: for the sides it plays, it answers the turn's
// questions with the keys a person would press, paced so that a person can
// follow — SPACE to its box one step at a time, ENTER, then its yes.
#pragma once

#include <memory>
#include <string>

#include "computer/Player.h"
#include "rules/GameState.h"
#include "screens/DialogueScreen.h"

namespace ituma {

struct Program;

struct ComputerSettings {
  bool south = false;
  bool north = false;
  int level = computer::kMaxLevel;
  computer::Budget budget;  // the deepest level's thinking per move
};

class ComputerSide {
 public:
  explicit ComputerSide(const ComputerSettings& settings);
  ~ComputerSide();

  bool Plays(Side side) const { return side == Side::South ? settings_.south : settings_.north; }

  // The key for `question` on the mover's turn, after its pause; ESC when a
  // person pressed ESC meanwhile (other keys pressed meanwhile are dropped).
  std::string NextKey(Program& p, Question question);

 private:
  int TargetBox(Program& p);
  int ThinkApart(Program& p, const computer::Position& position);
  bool PausedWithoutEscape(Program& p, int units);
  void CountTurn(const GameState& g);

  ComputerSettings settings_;
  std::unique_ptr<computer::Player> player_;
  // The turn being played, known by its position, and the box chosen for it.
  BoxCounts turnBoard_{};
  Side turnSide_ = Side::South;
  int target_ = 0;
  // A demonstration that goes on without a harvest is given up, as a person
  // watching would with ESC: some endings can be played around for ever.
  int lastCaptures_ = -1;
  int quietTurns_ = 0;
};

// The key that answers an in-game question: the computer's on its turns,
// otherwise the keyboard's through WaitKey with the clocks running (a press
// of the pointer meaning what the question's screen says).
std::string AskKey(Program& p, Question question);

}  // namespace ituma
