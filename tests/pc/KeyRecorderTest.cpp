// The record of the keys on a busy machine, where the clock moves while the
// program works between two waits: the headless run that plays the record
// back reads one time between two waits, so the recorded run must read the
// same there, or what the program works out from its looks (the clocks,
// split between the sides as a move is made) comes out otherwise.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "FakeBackend.h"
#include "pc/KeyRecorder.h"
#include "pc/TextSink.h"

namespace ituma {
namespace {

class Lines : public TextSink {
 public:
  void Write(std::string_view text) override { text_ += text; }
  std::string text_;
};

TEST(KeyRecorder, TheClockStandsStillBetweenTwoWaitsAsInTheRunThatPlaysTheRecord) {
  auto fake = std::make_unique<test::FakeBackend>();
  fake->step = 0.3;  // every reading of the real clock a third of a second on
  test::FakeBackend& inner = *fake;
  Lines record;
  KeyRecorder recorder(std::move(fake), record, "ituma_en", "game.keys");
  const double infinity = std::numeric_limits<double>::infinity();
  struct Step {
    const char* what;
    bool waits;  // the step is a wait or a sleep, after which the clock is read anew
  };
  const Step steps[] = {
      {"a poll that finds nothing", false}, {"a wait", true},  {"a poll that finds a key", false},
      {"the work the key makes", false},    {"a sleep", true}, {"a poll that finds nothing", false},
  };
  double look = recorder.Now();
  for (const Step& step : steps) {
    const std::string what = step.what;
    if (what == "a wait") {
      recorder.WaitForKey(infinity);
    } else if (what == "a sleep") {
      recorder.Sleep(1);
    } else if (what == "a poll that finds a key") {
      inner.keys.push_back("y");
      EXPECT_EQ(recorder.PollKey(), "y");
    } else if (what == "the work the key makes") {
      recorder.Now();
    } else {
      EXPECT_EQ(recorder.PollKey(), "");
    }
    const double now = recorder.Now();
    if (step.waits) {
      EXPECT_GT(now, look) << what << ": the clock is read anew after it";
    } else {
      EXPECT_EQ(now, look) << what << ": the clock moved between two waits";
    }
    EXPECT_NEAR(static_cast<double>(recorder.NowNanoseconds()) / 1e9, now, 1e-6) << what;
    look = now;
  }
  // The key was read at the first look after the wait, 0.6 s after the
  // start (12:00:00, the first reading; then the test's look, then that
  // one): the headless run presses it there.
  EXPECT_NE(record.text_.find("\n+0.600000000 y\n"), std::string::npos) << record.text_;
}

}  // namespace
}  // namespace ituma
