// The players' clocks: the time of each turn charged to its mover, shown as
// minutes and seconds, across pauses, turn changes, games and midnight.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "editions/Edition.h"
#include "tests/match/Fixtures.h"

namespace ituma::test {
namespace {

// A timer reading is rounded down to a clock tick, so a charged interval may
// be off by about one tick either way.
constexpr double kTick = 0.06;

// The display changes when the timer enters a new whole second, and shows
// the clock as it stood then. The waits below count on the board being drawn
// half-way through a second of the timer (the title takes whole seconds, the
// menu key half of one): a wait of N.75 s ends a quarter second after the
// timer's second in which the clock passed N.5, and so reads N.
TEST(Clocks, BoardIsDrawnHalfWayThroughASecond) {
  const auto lines = Split(RunHeadless(EnglishEdition(), "ENTER", Traced()));
  const int drawn = Find(lines, Print(2, 72, 7, "00:00"));
  ASSERT_GE(drawn, 0);
  const double t = lines[static_cast<std::size_t>(drawn)].time;
  ASSERT_NEAR(t - std::floor(t), 0.5, 1e-6) << "the timings of the clock tests no longer hold";
}

TEST(Clocks, ShowMinutesAndSecondsOfTheMoversTime) {
  struct Case {
    const char* wait;
    double seconds;
    const char* shown;
  };
  const Case cases[] = {
      {"+5.75", 5.75, "00:05"},         {"+307.75", 307.75, "05:07"},
      {"+600.75", 600.75, "10:00"},     {"+3690.75", 3690.75, "01:30"},  // hours are not shown
      {"+32767.75", 32767.75, "06:07"},                                  // 9 h 6 min 7 s
      {"+40000.75", 40000.75, "06:40"},                                  // and the display simply goes on
  };
  for (const Case& c : cases) {
    const HeadlessResult r = RunHeadless(EnglishEdition(), std::string("ENTER ") + c.wait);
    EXPECT_EQ(r.TextAt(2, 5, 5), c.shown) << c.wait;
    EXPECT_NEAR(r.Footer("south-clock"), c.seconds, kTick) << c.wait;
    EXPECT_EQ(r.TextAt(2, 72, 5), "00:00") << c.wait;
    EXPECT_EQ(r.Footer("north-clock"), 0.0) << c.wait;
  }
}

// Each whole second of the timer that the wait goes through reprints the
// clock once, and only once, however often the clocks are refreshed.
TEST(Clocks, ReprintOncePerSecondOfTheTimer) {
  const auto lines = Split(RunHeadless(EnglishEdition(), "ENTER +10.75", Traced()));
  // The whole second of each picture after the board's own "00:00"; a
  // reprint comes at the first tick of its second, so the trace's time has
  // the timer's whole second.
  std::vector<long> seconds;
  for (const TraceLine& l : lines) {
    if (l.what.rfind("print 2 5 7 ", 0) == 0 &&
        l.what.size() == std::string("print 2 5 7 \"00:00\"").size()) {
      seconds.push_back(static_cast<long>(std::floor(l.time)));
    }
  }
  ASSERT_FALSE(seconds.empty());
  seconds.erase(seconds.begin());
  ASSERT_EQ(seconds.size(), 12U) << "the second the wait starts in, and the 11 it enters";
  for (std::size_t i = 1; i < seconds.size(); ++i) {
    EXPECT_EQ(seconds[i], seconds[0] + static_cast<long>(i)) << i;
  }
}

TEST(Clocks, ChargeEachTurnToItsMover) {
  // SOUTH thinks 5 s before ENTER and 3.75 s before y; NORTH then 7.5 s.
  const HeadlessResult r = RunHeadless(EnglishEdition(), "ENTER +5 ENTER +3.75 y +7.5");
  EXPECT_NEAR(r.Footer("south-clock"), 8.75, kTick);
  EXPECT_NEAR(r.Footer("north-clock"), 7.5, kTick);
  EXPECT_EQ(r.TextAt(2, 5, 5), "00:08");
  // NORTH's turn begins a quarter second into a timer second, so his last
  // reprint came at 6.75 s.
  EXPECT_EQ(r.TextAt(2, 72, 5), "00:06");
}

TEST(Clocks, LoseNoTimeWhileAPauseRuns) {
  const double unit = RunHeadless(EnglishEdition(), "").Footer("pause-unit");
  // A wrong key's hint (3 + 2 units) in the middle of 19 s of thinking.
  const HeadlessResult hint = RunHeadless(EnglishEdition(), "ENTER +10 x +9 ENTER");
  EXPECT_NEAR(hint.Footer("south-clock"), 19.0 + 5 * unit, kTick);
  // The 7 units a forced harvest stays in view belong to its mover.
  const HeadlessResult forced =
      RunHeadless(EnglishEdition(), "ENTER +3 y +2.5", From({{6, 1}, {7, 1}, {10, 4}}, 21, 21));
  EXPECT_NEAR(forced.Footer("south-clock"), 3.0 + 7 * unit, kTick);
  EXPECT_NEAR(forced.Footer("north-clock"), 2.5, kTick);
  EXPECT_EQ(forced.TextAt(2, 72, 5), "00:02");
}

// A hint's pause is cut in two by a refresh: a second that begins in its
// first 3 units shows before the last 2 have run.
TEST(Clocks, RefreshBetweenTheHalvesOfAHintsPause) {
  const auto lines = Split(RunHeadless(EnglishEdition(), "ENTER +0.25 x", Traced()));
  const int first = Find(lines, "pause 3");
  const int second = Find(lines, "pause 2", first);
  ASSERT_GT(second, first);
  EXPECT_TRUE(Contains(lines, Print(2, 5, 7, " 0: 0"), first, second));
}

TEST(Clocks, StandStillAfterTheGameAndStartFromZeroInTheNext) {
  const HeadlessResult waited = RunHeadless(EnglishEdition(), "ENTER +4.75 ESC +30");
  EXPECT_NEAR(waited.Footer("south-clock"), 4.75, kTick);
  EXPECT_EQ(waited.TextAt(2, 5, 5), "00:04");
  const HeadlessResult next = RunHeadless(EnglishEdition(), "ENTER +4.75 ESC p");
  EXPECT_EQ(next.Footer("south-clock"), 0.0);
  EXPECT_EQ(next.TextAt(2, 5, 5), "00:00");
}

TEST(Clocks, CrossMidnightWithoutNegativeTime) {
  HeadlessOptions o;
  o.startTime = "23:59:30";
  const HeadlessResult south = RunHeadless(EnglishEdition(), "ENTER +60.75", o);
  EXPECT_LT(south.Footer("time"), 3600.0) << "the timer has gone round";
  EXPECT_NEAR(south.Footer("south-clock"), 60.75, kTick);
  EXPECT_EQ(south.TextAt(2, 5, 5), "01:00");
  // Across midnight in NORTH's turn, after a move made before it.
  const HeadlessResult north = RunHeadless(EnglishEdition(), "ENTER +5 ENTER +5 y +40.75", o);
  EXPECT_NEAR(north.Footer("south-clock"), 10.0, kTick);
  EXPECT_NEAR(north.Footer("north-clock"), 40.75, kTick);
  EXPECT_EQ(north.TextAt(2, 72, 5), "00:40");
}

// The timer's readings are whole ticks, 10^7 / 182065 ms each, and a clock is
// a sum of differences of readings, so it holds whole ticks exactly: a clock
// that reaches a whole number of seconds shows it at once.
class ExactTicks {
 public:
  static std::int64_t Reading(std::int64_t ms) { return ms * 182065 / 10'000'000; }
  static std::int64_t FirstMs(std::int64_t ticks) { return (ticks * 10'000'000 + 182064) / 182065; }
  static std::int64_t FirstTickOfSecond(std::int64_t s) { return (s * 182065 + 9'999) / 10'000; }
  static std::int64_t Seconds(std::int64_t ticks) { return ticks * 10'000 / 182065; }
};

std::string Wait(std::int64_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "+%lld.%03lld ", static_cast<long long>(ms / 1000),
                static_cast<long long>(ms % 1000));
  return text;
}

// SOUTH and NORTH each play two moves (a think before ENTER, another before
// the yes), then SOUTH thinks until his clock holds `ticks` exactly; NORTH's
// last yes is timed for that, and the run ends at the first tick of a timer
// second, so the display is reprinted at that moment.
TEST(Clocks, HoldExactSumsOfTicksOverSeveralTurns) {
  struct Case {
    const Edition& ed;
    std::int64_t ticks;
    const char* shown;
    std::int64_t menu, waits[7];  // ms
  };
  const Case cases[] = {
      {EnglishEdition(), 36413, "33:20", 400, {129100, 1750, 79620, 1450, 3000, 2000, 500}},  // 2000 s
      {FrenchEdition(), 36413, "33:20", 400, {129100, 1750, 79620, 1450, 3000, 2000, 500}},
      {EnglishEdition(), 72826, "06:40", 730, {2000, 2000, 2000, 2000, 2000, 2000, 2000}},  // 4000 s
      {EnglishEdition(), 109239, "40:00", 10, {999, 1, 12345, 678, 901, 234, 567}},         // 6000 s
      {FrenchEdition(), 182065, "46:40", 250, {300000, 1, 1, 1, 700000, 2, 3}},             // 10000 s
      {EnglishEdition(), 36412, "33:19", 400, {129100, 1750, 79620, 1450, 3000, 2000, 500}},
      {EnglishEdition(), 183, "00:10", 500, {250, 250, 250, 250, 250, 250, 250}},  // 10.05 s
      {FrenchEdition(), 182, "00:09", 500, {250, 250, 250, 250, 250, 250, 250}},   // 9.9965 s
      {EnglishEdition(), 596573, "06:07", 120, {55, 5000, 3, 3, 30000, 1, 1}},     // 32767 s and a bit
      {EnglishEdition(), 728260, "06:40", 120, {55, 5000, 3, 3, 30000, 1, 1}},     // 40000 s
  };
  for (const Case& c : cases) {
    const std::string yes(1, c.ed.yes.upper);
    // The board is drawn at the menu key's press: the title ends on a whole second.
    const auto title = Split(RunHeadless(c.ed, "", Traced()));
    ASSERT_FALSE(title.empty());
    const std::int64_t drawn = std::llround(title.back().time) * 1000 + c.menu;
    std::string keys = Wait(c.menu) + "ENTER ";
    std::int64_t t = drawn, south = 0, last = ExactTicks::Reading(drawn);
    for (int move = 0; move < 3; ++move) {
      keys += Wait(c.waits[2 * move]) + "ENTER " + Wait(c.waits[2 * move + 1]) + yes + " ";
      t += c.waits[2 * move] + c.waits[2 * move + 1];
      if (move % 2 == 0) south += ExactTicks::Reading(t) - last;  // SOUTH's moves
      last = ExactTicks::Reading(t);
    }
    // NORTH's second move: its yes at the reading that leaves SOUTH the rest,
    // which ends at the first tick of a second a few seconds on.
    keys += Wait(c.waits[6]) + "ENTER ";
    t += c.waits[6];
    const std::int64_t rest = c.ticks - south;
    ASSERT_GT(rest, 0) << c.ticks;
    const std::int64_t end =
        ExactTicks::FirstTickOfSecond(ExactTicks::Seconds(ExactTicks::Reading(t) + rest) + 3);
    const std::int64_t northYes = ExactTicks::FirstMs(end - rest);
    ASSERT_GT(northYes, t);
    const std::int64_t endMs = ExactTicks::FirstMs(end);
    keys += Wait(northYes - t) + yes + " " + Wait(endMs - northYes);

    const HeadlessResult r = RunHeadless(c.ed, keys);
    ASSERT_EQ(r.status, 0) << keys << r.err;
    EXPECT_EQ(r.TextAt(2, c.ed.southClockColumn, 5), c.shown) << keys;
    EXPECT_NEAR(r.Footer("south-clock"), static_cast<double>(c.ticks) * 10'000 / 182065, 0.005) << keys;
  }
}

// The run that showed a clock of 2000 s as 33:19, in both editions.
TEST(Clocks, ShowTwoThousandSecondsAsTheyAre) {
  for (const Edition* ed : {&EnglishEdition(), &FrenchEdition()}) {
    const std::string yes(1, ed->yes.lower);
    const auto lines = Split(RunHeadless(
        *ed, "+0.40 ENTER +129.10 ENTER +1.75 " + yes + " +79.62 ENTER +1.45 " + yes + " +1868.516 x",
        Traced()));
    // The clock's reprint in the wrong key's hint, when it holds 36413 ticks.
    const int key = Find(lines, "key x");
    ASSERT_GT(key, 0);
    std::string shown;
    const std::string prefix = "print 2 " + std::to_string(ed->southClockColumn) + " 7 ";
    for (std::size_t i = static_cast<std::size_t>(key); i < lines.size() && shown.empty(); ++i) {
      const std::string& what = lines[i].what;
      if (what.rfind(prefix, 0) == 0 && what.size() == prefix.size() + 7) shown = what.substr(prefix.size());
    }
    EXPECT_EQ(shown, "\"33:20\"") << ed->yes.lower;
  }
}

TEST(Clocks, StandWhereTheEditionPutsThem) {
  const HeadlessResult r = RunHeadless(FrenchEdition(), "ENTER +65.75");
  EXPECT_EQ(r.TextAt(2, 4, 5), "01:05");
  EXPECT_EQ(r.TextAt(2, 72, 5), "00:00");
}

}  // namespace
}  // namespace ituma::test
