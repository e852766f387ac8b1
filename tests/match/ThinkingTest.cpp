// The computer thinking on a thread apart, on a back end whose waits another
// thread wakes: the mover's clock ticks on through the search, ESC gives the
// search up at once, a run stopped meanwhile unwinds cleanly, and the box
// chosen is the one the search chooses on the program's own thread.
#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "editions/Edition.h"
#include "match/Match.h"
#include "pc/PcKeys.h"

namespace ituma::test {
namespace {

// A back end with a clock that only its waits move. Its keys are a script
// pressed one a wait; with the script done, the run stops. While the
// computer answers, a wait is the program waiting for the search: the first
// `ticks` of them move the clock to their deadline (a second of thinking
// each), then `afterTicks` happens; otherwise the wait sleeps until Wake,
// as a real back end's does.
class ThinkingBackend : public Backend {
 public:
  enum class AfterTicks { kWaitForTheSearch, kEscape, kStop };

  ThinkingBackend(bool apart, std::vector<std::string> script, int ticks, AfterTicks afterTicks)
      : apart_(apart), script_(std::move(script)), ticks_(ticks), afterTicks_(afterTicks) {}

  void Show(const Frame& frame) override { clocksRow_ = RowText(frame, 2); }
  std::string PollKey() override { return keys_.Pop(); }
  void WaitForKey(double deadline) override {
    if (answering_) {
      clocksWhileThinking.push_back(clocksRow_);
      if (static_cast<int>(clocksWhileThinking.size()) <= ticks_) {
        if (std::isfinite(deadline)) now_ = std::max(now_, deadline);
        return;
      }
      if (afterTicks_ == AfterTicks::kEscape) {
        keys_.Push(keys::kEscape.Text());
        return;
      }
      if (afterTicks_ == AfterTicks::kStop) throw RunStopped{};
      std::unique_lock<std::mutex> lock(mutex_);
      woken_.wait(lock, [this] { return wake_; });
      wake_ = false;
      return;
    }
    if (next_ == script_.size()) throw RunStopped{};
    keys_.Push(script_[next_++]);
  }
  void Wake() override {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      wake_ = true;
    }
    woken_.notify_one();
  }
  bool WakesFromOtherThreads() const override { return apart_; }
  void Sleep(double seconds) override { now_ += seconds; }
  double Now() const override { return now_; }
  void Tone(int, int) override {}
  void ComputerAnswerBegins() override { answering_ = true; }
  void ComputerAnswered(const std::string& key, bool typed) override {
    answering_ = false;
    answers.push_back(typed ? "typed " + key : key);
  }

  std::vector<std::string> answers;              // the computer's keys, and typed keys that answered
  std::vector<std::string> clocksWhileThinking;  // the clocks' row as each wait for the search began

 private:
  static std::string RowText(const Frame& frame, int row) {
    std::string text;
    for (int column = 1; column <= Frame::kColumns; ++column)
      text += static_cast<char>(frame.At(row, column).character);
    return text;
  }

  bool apart_;
  std::vector<std::string> script_;
  std::size_t next_ = 0;
  int ticks_;
  AfterTicks afterTicks_;
  KeyBuffer keys_;
  double now_ = 43200.0;
  bool answering_ = false;
  std::string clocksRow_;
  std::mutex mutex_;
  std::condition_variable woken_;
  bool wake_ = false;
};

struct Played {
  ThinkingBackend backend;
  bool stopped = false;
  std::string screen;
};

// The program from its menu's first item, the computer playing SOUTH (who
// moves first) at `level` within `positions`.
void Play(Played& played, int level, std::int64_t positions) {
  Services io(played.backend);
  Program p(io, EnglishEdition());
  ComputerSettings settings;
  settings.south = true;
  settings.level = level;
  settings.budget.positions = positions;
  p.computer = std::make_unique<ComputerSide>(settings);
  try {
    Main(p);
  } catch (const RunStopped&) {
    played.stopped = true;
  } catch (const ProgramEnded&) {
  }
  for (int row = 1; row <= Frame::kRows; ++row) {
    for (int column = 1; column <= Frame::kColumns; ++column)
      played.screen += static_cast<char>(io.frame().At(row, column).character);
    played.screen += '\n';
  }
}

// A search of several seconds, which the program's own thread would wait
// for, and which ESC gives up (computer.Abandon.* checks that the search
// stops when told).
constexpr std::int64_t kLong = 100'000'000;

TEST(ThinkingApart, TheClockTicksOnAndEscapeGivesTheSearchUpAtOnce) {
  Played played{
      ThinkingBackend(true, {keys::kEnter.Text()}, 3, ThinkingBackend::AfterTicks::kEscape), false, {}};
  Play(played, 5, kLong);
  ASSERT_EQ(played.backend.clocksWhileThinking.size(), 4u) << "the program waited apart from the search";
  // The clocks' row as each wait began: the first wait ends at the timer's
  // next second, less than a second into the game; each later one a second on.
  for (std::size_t i = 2; i < played.backend.clocksWhileThinking.size(); ++i)
    EXPECT_NE(played.backend.clocksWhileThinking[i], played.backend.clocksWhileThinking[i - 1]) << i;
  EXPECT_EQ(played.backend.answers, std::vector<std::string>{"typed " + keys::kEscape.Text()});
  EXPECT_NE(played.screen.find("DO YOU WANT TO PLAY AGAIN"), std::string::npos) << played.screen;
  EXPECT_TRUE(played.stopped) << "at the play-again question, the script done";
}

TEST(ThinkingApart, ARunStoppedWhileTheComputerThinksEndsCleanly) {
  for (const int ticks : {0, 2}) {
    Played played{
        ThinkingBackend(true, {keys::kEnter.Text()}, ticks, ThinkingBackend::AfterTicks::kStop), false, {}};
    Play(played, 5, kLong);
    EXPECT_TRUE(played.stopped) << ticks;
    EXPECT_EQ(played.backend.clocksWhileThinking.size(), static_cast<std::size_t>(ticks + 1)) << ticks;
    EXPECT_TRUE(played.backend.answers.empty()) << ticks;
  }
}

// Each level's keys for its first turn, thinking apart and thinking on the
// program's thread, within the same number of positions.
TEST(ThinkingApart, EachLevelPlaysTheBoxItPlaysOnTheProgramsThread) {
  for (int level = 1; level <= 5; ++level) {
    std::vector<std::string> answers[2];
    for (const bool apart : {false, true}) {
      Played played{
          ThinkingBackend(apart, {keys::kEnter.Text()}, 0, ThinkingBackend::AfterTicks::kWaitForTheSearch),
          false,
          {}};
      Play(played, level, 300'000);
      EXPECT_TRUE(played.stopped) << level;
      // On the program's thread nothing waits while the computer answers;
      // apart, whether the program waited at all depends on whether the
      // search was done first (TheClockTicksOn... sees the waits).
      if (!apart) {
        EXPECT_TRUE(played.backend.clocksWhileThinking.empty()) << level;
      }
      answers[apart] = played.backend.answers;
    }
    EXPECT_GE(answers[0].size(), 2u) << level << ": the box's keys, then the yes";
    EXPECT_EQ(answers[1], answers[0]) << level;
  }
}

}  // namespace
}  // namespace ituma::test
