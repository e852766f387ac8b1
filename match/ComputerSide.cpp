#include "match/ComputerSide.h"

#include "match/Match.h"
#include "pc/PcKeys.h"

namespace ituma {
namespace {

constexpr int kStepPause = 2;          // units between the highlight's steps, and before ENTER
constexpr int kAnswerPause = 5;        // units before its yes
constexpr int kQuietTurnsLimit = 100;  // turns of a demonstration without a harvest

}  // namespace

ComputerSide::ComputerSide(const ComputerSettings& settings)
    : settings_(settings), player_(std::make_unique<computer::Player>(settings.level, settings.budget)) {}

ComputerSide::~ComputerSide() = default;

// The box for this turn, chosen at its first question.
int ComputerSide::TargetBox(Program& p) {
  if (target_ == 0) target_ = player_->Choose(computer::FromGame(p.game)).box;
  return target_;
}

// A pause charged to the mover's clock, which ticks on through it as it does
// while a person thinks; afterwards the keys pressed meanwhile are read: ESC
// abandons, the others are dropped.
bool ComputerSide::PausedWithoutEscape(Program& p, int units) {
  PauseWithClocks(p.io, p.clocks, units);
  p.clocks.UpdateClocks();
  for (std::string key = p.io.ReadTypedKey(); !key.empty(); key = p.io.ReadTypedKey()) {
    if (keys::kEscape.Is(key)) return false;
  }
  return true;
}

void ComputerSide::CountTurn(const GameState& g) {
  if (g.board == turnBoard_ && g.sideToMove == turnSide_) return;  // the same turn
  turnBoard_ = g.board;
  turnSide_ = g.sideToMove;
  target_ = 0;
  const int captures = g.southCaptures + g.northCaptures;
  quietTurns_ = captures == lastCaptures_ ? quietTurns_ + 1 : 0;
  lastCaptures_ = captures;
}

std::string ComputerSide::NextKey(Program& p, Question question) {
  // The clocks refresh as a person's wait for the key begins, and then
  // through its pause, so that a record of the computer's keys played back
  // as a person's shows the same clocks.
  p.io.ComputerAnswerBegins();
  p.clocks.UpdateClocks();
  CountTurn(p.game);
  if (settings_.south && settings_.north && quietTurns_ >= kQuietTurnsLimit) {
    quietTurns_ = 0;
    lastCaptures_ = -1;
    p.io.RecordKey(keys::kEscape.Text());
    return keys::kEscape.Text();
  }
  std::string key;
  int units = kAnswerPause;
  if (question == Question::FreeChoice) {
    const int target = TargetBox(p);  // its thinking runs on its clock
    key = p.game.chosenBox == target ? keys::kEnter.Text() : keys::kSpace.Text();
    units = kStepPause;
  } else {
    key = std::string(1, p.ed.yes.upper);
  }
  if (!PausedWithoutEscape(p, units)) {
    p.io.AnswerWithTypedKey(keys::kEscape.Text());
    return keys::kEscape.Text();
  }
  p.io.RecordKey(key);
  return key;
}

std::string AskKey(Program& p, Question question) {
  if (p.computer && p.computer->Plays(p.game.sideToMove)) return p.computer->NextKey(p, question);
  // The free choice also refreshes the clocks while it drops typed-ahead keys.
  return WaitKey(p.io, &p.clocks, p.screen.Presses(question, p.game),
                 /*refreshWhileDiscarding=*/question == Question::FreeChoice);
}

}  // namespace ituma
