#include "match/ComputerSide.h"

#include <atomic>
#ifndef __EMSCRIPTEN__
#include <exception>
#include <system_error>
#include <thread>
#endif

#include "match/Match.h"
#include "pc/PcKeys.h"

namespace ituma {
namespace {

constexpr int kStepPause = 2;          // units between the highlight's steps, and before ENTER
constexpr int kAnswerPause = 5;        // units before its yes
constexpr int kQuietTurnsLimit = 100;  // turns of a demonstration without a harvest

#ifdef __EMSCRIPTEN__
// The browser's build has no threads: its search runs on the page's one
// thread, in slices, handing the page its turn between them.
constexpr bool kInSlices = true;
constexpr double kSlice = 0.025;  // seconds of search between the page's turns
constexpr double kPageTurn = 0.001;
#else
constexpr bool kInSlices = false;
#endif

}  // namespace

ComputerSide::ComputerSide(const ComputerSettings& settings)
    : settings_(settings), player_(std::make_unique<computer::Player>(settings.level, settings.budget)) {}

ComputerSide::~ComputerSide() = default;

// The box for this turn, chosen at its first question; 0 when ESC was typed
// while the computer thought.
int ComputerSide::TargetBox(Program& p) {
  if (target_ != 0) return target_;
  const computer::Position position = computer::FromGame(p.game);
  if (kInSlices || p.io.WakesFromOtherThreads()) return target_ = ThinkApart(p, position);
  target_ = player_->Choose(position).box;
  return target_;
}

#ifndef __EMSCRIPTEN__
// The search on a thread of its own, while this one shows the mover's clock
// ticking and reads the keys: ESC gives the search up at once. Where no
// thread can be had, the search runs here.
int ComputerSide::ThinkApart(Program& p, const computer::Position& position) {
  std::atomic<bool> abandon{false};
  std::atomic<bool> done{false};
  int box = 0;
  std::exception_ptr failure;
  Services& io = p.io;
  std::thread search;
  try {
    search = std::thread([&] {
      try {
        box = player_->Choose(position, &abandon).box;
      } catch (...) {
        failure = std::current_exception();
      }
      done = true;
      io.Wake();
    });
  } catch (const std::system_error&) {
    return player_->Choose(position).box;
  }
  // However the wait ends (ESC, or the window closed, which throws), the
  // search is given up and its thread joined before anything it uses goes.
  struct Joined {
    std::thread& search;
    std::atomic<bool>& abandon;
    ~Joined() {
      abandon = true;
      search.join();
    }
  };
  bool finished = false;
  {
    const Joined joined{search, abandon};
    finished = WaitWhileWorking(io, p.clocks, [&done] { return done.load(); });
  }
  if (failure) std::rethrow_exception(failure);
  return finished ? box : 0;
}
#else
namespace {

// Every slice of the search, the page's turn: the clocks shown, the keys
// typed meanwhile read (ESC gives the search up, the others are dropped),
// and a wait of a millisecond, in which the page paints and takes its
// events.
class PageTurns final : public computer::Pacer {
 public:
  explicit PageTurns(Program& p) : p_(p), next_(p.io.Now() + kSlice) {}

  void Pace() override {
    if (p_.io.Now() >= next_) Turn();
  }

  // The page's turn now.
  void Turn() {
    p_.clocks.UpdateClocks();
    for (std::string key = p_.io.ReadTypedKey(); !key.empty(); key = p_.io.ReadTypedKey()) {
      if (keys::kEscape.Is(key)) escaped = true;
    }
    if (escaped) {
      abandon = true;
      return;
    }
    // The frame is shown first, and the page's millisecond counted from
    // then: a picture that takes longer to paint (the board's whole picture
    // at a new game) would otherwise leave the millisecond past before the
    // wait began, and the page no turn at all.
    p_.io.SleepUntilKeyOr(p_.io.Now());
    p_.io.SleepUntilKeyOr(p_.io.Now() + kPageTurn);
    next_ = p_.io.Now() + kSlice;
  }

  std::atomic<bool> abandon{false};
  bool escaped = false;

 private:
  Program& p_;
  double next_;
};

}  // namespace

// The search on the page's one thread, in slices of 25 ms (the browser's
// build has no threads): ESC at the page's turn gives it up.
int ComputerSide::ThinkApart(Program& p, const computer::Position& position) {
  PageTurns turns(p);
  // The page first shows what was drawn before the search (the board, a
  // whole picture at a new game) in a turn of its own, so that the first
  // slice does not add to its time.
  turns.Turn();
  if (turns.escaped) return 0;
  const int box = player_->Choose(position, &turns.abandon, &turns).box;
  return turns.escaped ? 0 : box;
}
#endif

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
    if (target == 0) {                // ESC while it thought
      p.io.AnswerWithTypedKey(keys::kEscape.Text());
      return keys::kEscape.Text();
    }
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
