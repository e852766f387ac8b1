// The headless back end under the services' key wait: when scripted keys
// are pressed, what a wait throws away, how virtual time moves, and where
// the run stops.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "editions/Edition.h"
#include "pc/Services.h"
#include "pc/Trace.h"
#include "platform/headless/Headless.h"
#include "screens/KeyWait.h"

namespace ituma {
namespace {

// Records the timer reading of every refresh, like the players' clocks.
class RecordingClocks : public ClockService {
 public:
  explicit RecordingClocks(Services& io) : io_(io) {}
  void ResetClocks() override {}
  void UpdateClocks() override {
    // Both lists grow together, so one index gives a poll's timer reading and its virtual time.
    readings.push_back(io_.ReadTimer());
    times.push_back(io_.Now());
  }
  std::vector<Ticks> readings;
  std::vector<double> times;

 private:
  Services& io_;
};

// The members are declared in the order they depend on one another, so destruction, which runs
// backwards, takes the clocks first and the trace's text last.
class HeadlessWaitTest : public ::testing::Test {
 protected:
  // Builds the back end, the services on it and the clocks on those, in that order because each
  // holds on to the one before. A test may call it again for a fresh run, but the trace text
  // carries on from the earlier one.
  void Start(const std::string& tokens, double start = 43200.0) {
    std::string error;
    auto script = ParseKeyScript(tokens, EnglishEdition().messages, error);
    ASSERT_TRUE(script.has_value()) << error;
    backend.emplace(std::move(*script), start);
    io.emplace(*backend, &trace);
    clocks.emplace(*io);
  }
  std::string Wait(bool withClocks = false) { return WaitKey(*io, withClocks ? &*clocks : nullptr); }

  std::ostringstream traceText;
  Trace trace{traceText};
  std::optional<HeadlessBackend> backend;
  std::optional<Services> io;
  std::optional<RecordingClocks> clocks;
};

TEST_F(HeadlessWaitTest, KeysComeHalfASecondOrTheirWaitIn) {
  Start("a +2 b +0 c +1.25 +0.5 d");  // +0: at the wait's first poll after its discard
  // Waits add up from the previous key: b comes 2 after 43200.5, c at once, and d after 1.25 + 0.5
  // = 1.75, at 43204.25.
  const struct {
    const char* key;
    double at;
  } expected[] = {{"a", 43200.5}, {"b", 43202.5}, {"c", 43202.5}, {"d", 43204.25}};
  for (const auto& e : expected) {
    EXPECT_EQ(Wait(), e.key);
    EXPECT_DOUBLE_EQ(io->Now(), e.at) << e.key;
  }
}

TEST_F(HeadlessWaitTest, NoKeyIsPressedDuringAPause) {
  Start("+1 a");
  // Ten pause units of 0.2 seconds. The key's one second is counted from the wait at 43202, not
  // from the start, so it arrives at 43203.
  io->Pause(10);  // two seconds
  EXPECT_EQ(io->ReadKey(), "") << "the key's wait only begins when the program waits";
  EXPECT_DOUBLE_EQ(io->Now(), 43202.0);
  EXPECT_EQ(Wait(), "a");
  EXPECT_DOUBLE_EQ(io->Now(), 43203.0);
}

TEST_F(HeadlessWaitTest, TypedAheadKeysAreThrownAwayByTheNextWait) {
  Start("a ~b ~c d");
  EXPECT_EQ(Wait(), "a");
  EXPECT_DOUBLE_EQ(io->Now(), 43200.5);
  io->Pause(3);
  EXPECT_EQ(Wait(), "d") << "b and c lay in the buffer and were discarded";
  EXPECT_DOUBLE_EQ(io->Now(), 43200.5 + 0.6 + 0.5);
  // The trace shows b and c being read at 43201.10, when the second wait empties the buffer; the
  // half second before d runs from there.
  const std::string t = traceText.str();
  EXPECT_NE(t.find("43201.10 key b\n43201.10 key c\n"), std::string::npos) << t;
  EXPECT_NE(t.find("43201.60 key d\n"), std::string::npos) << t;
}

TEST_F(HeadlessWaitTest, TypedAheadKeysAreThereForAReadWithoutAWait) {
  Start("~x ENTER ~y");
  EXPECT_EQ(io->ReadKey(), "x") << "typed ahead before the program starts";
  // ENTER is not typed ahead, so a plain read finds nothing until a wait lets it be pressed.
  EXPECT_EQ(io->ReadKey(), "");
  EXPECT_EQ(Wait(), "\r");
  EXPECT_EQ(io->ReadKey(), "y") << "typed ahead the instant ENTER was read";
  EXPECT_DOUBLE_EQ(io->Now(), 43200.5);
}

TEST_F(HeadlessWaitTest, AKeyTypedAheadWhileFifteenWaitIsLost) {
  std::string tokens;
  // Sixteen keys, one more than the buffer holds, so G is the one dropped.
  for (const char* key : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F", "G"})
    tokens += std::string(" ~") + key;
  for (const std::string& script : {tokens + " ENTER", "ENTER" + tokens}) {
    Start(script);
    // With ENTER first, the others are typed only once it has been read. In the other script a
    // wait here would discard the very keys the test wants to read.
    if (script.rfind("ENTER", 0) == 0) {
      EXPECT_EQ(Wait(), "\r");
    }
    std::string read;
    for (std::string key; !(key = io->ReadKey()).empty();) read += key;
    EXPECT_EQ(read, "123456789ABCDEF") << script;
  }
}

TEST_F(HeadlessWaitTest, RunStopsAtTheFirstWaitWithNoKeyLeft) {
  Start("");
  // Five units make one second, so the run stops at 43201.
  io->Pause(5);
  EXPECT_THROW(Wait(true), RunStopped);
  EXPECT_DOUBLE_EQ(io->Now(), 43201.0) << "no time passes in the last wait";
  EXPECT_EQ(clocks->readings.size(), 1u) << "it polled once";
}

TEST_F(HeadlessWaitTest, TrailingWaitLetsTheLastWaitRunOnThenPollsOnceMore) {
  // The wait at the end belongs to no key: it moves time from 43200.5 to 43203 before the run
  // stops.
  Start("a +2.5");
  EXPECT_EQ(Wait(), "a");
  EXPECT_THROW(Wait(true), RunStopped);
  EXPECT_DOUBLE_EQ(io->Now(), 43203.0);
  ASSERT_FALSE(clocks->readings.empty());
  EXPECT_EQ(clocks->readings.back(), io->ReadTimer()) << "the final moment was polled";
}

// With the clocks, the wait wakes each time the timer enters a new whole
// second, and at the key's press; it sleeps no longer than a second at a
// time, and never wakes for nothing in between.
TEST_F(HeadlessWaitTest, ClockWaitPollsAtEachNewTimerSecond) {
  // The starts fall on a whole second, just before one and midway, and the last two cross
  // midnight.
  const struct {
    double start;
    double wait;
  } cases[] = {{43200.0, 4.3}, {43200.97, 3.0}, {43210.5, 20.0}, {86398.2, 3.5}, {86399.99, 1.0}};
  for (const auto& c : cases) {
    char tokens[32];
    std::snprintf(tokens, sizeof tokens, "+%g k", c.wait);
    Start(tokens, c.start);
    EXPECT_EQ(Wait(true), "k");
    // The virtual time runs on past 86400, as in 86398.2 + 3.5 = 86401.7; only the timer's seconds
    // begin again at 0.
    EXPECT_DOUBLE_EQ(io->Now(), c.start + c.wait);
    const std::vector<Ticks>& r = clocks->readings;
    const std::vector<double>& t = clocks->times;
    ASSERT_GE(r.size(), 2u);
    EXPECT_EQ(t.front(), c.start) << "the first poll is at once";
    EXPECT_EQ(t.back(), c.start + c.wait) << "the last is at the press";
    // The last poll is left out because the press may fall anywhere within a second; the checks
    // above cover it.
    for (std::size_t i = 1; i + 1 < r.size(); ++i) {
      std::int64_t step = WholeSeconds(r[i]) - WholeSeconds(r[i - 1]);
      // From second 86399 to 0 the difference is -86399, and adding 86400 makes it the single step
      // it is.
      if (step < 0) step += 86400;  // midnight
      EXPECT_LE(t[i] - t[i - 1], 1.0 + 1e-9) << c.start << ": poll " << i;
      if (step == 1) {
        EXPECT_EQ(r[i], FirstTickOfSecond(WholeSeconds(r[i])))
            << c.start << ": poll " << i << " not at the first tick of its second";
      } else {
        // A poll that finds the same second is allowed only after a full second's sleep, the
        // longest the wait takes at once.
        EXPECT_EQ(step, 0) << c.start << ": poll " << i << " skipped a second";
        EXPECT_NEAR(t[i] - t[i - 1], 1.0, 1e-9) << c.start << ": poll " << i << " woke early";
      }
    }
  }
}

TEST_F(HeadlessWaitTest, WaitWithoutClocksSkipsStraightToThePress) {
  Start("+30 k");
  EXPECT_EQ(Wait(), "k");
  EXPECT_DOUBLE_EQ(io->Now(), 43230.0);
  // Without clocks there is nothing to refresh, so the thirty seconds pass with no reading taken.
  EXPECT_TRUE(clocks->readings.empty());
}

TEST_F(HeadlessWaitTest, ClocksRefreshWhileDiscardingWhenAsked) {
  Start("a ~b ~c d");
  EXPECT_EQ(Wait(), "a");
  // The last argument asks for refreshes during the discard too. The key d is pressed at 43201.0,
  // half a second after a, so no further poll falls between the wait's first and the press.
  EXPECT_EQ(WaitKey(*io, &*clocks, true), "d");
  // Three reads in the discard (b, c, empty), then the wait's first poll
  // and the one at the press.
  EXPECT_EQ(clocks->readings.size(), 5u);
}

}  // namespace
}  // namespace ituma
