// The clocks at the edges of the timer: a game across midnight, when the
// timer returns to 0, and a player's time far past the 32767 s that a 16-bit
// count would hold. The display goes on as minutes and seconds, hours left
// out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "tests/hardening/CheckedRun.h"
#include "tests/support/HeadlessRun.h"

namespace ituma::hardening {
namespace {

// "MM:SS" of a clock's whole seconds, hours left out.
std::string Display(long long seconds) {
  char text[8];
  std::snprintf(text, sizeof text, "%02lld:%02lld", seconds / 60 % 60, seconds % 60);
  return text;
}

double Seconds(const char* hhmmss) {
  int h = 0, m = 0, s = 0;
  std::sscanf(hhmmss, "%d:%d:%d", &h, &m, &s);
  return h * 3600.0 + m * 60.0 + s;
}

// SOUTH thinks `south` seconds over his first box and plays it; NORTH
// thinks `north` seconds and steps to his next box.
struct Case {
  const char* start;
  double south, north;
};

TEST(ClockEdges, ChargeEachPlayerHisTimeAcrossMidnightAndPastNineHours) {
  const Case cases[] = {
      {"12:00:00", 40, 25},    // the day's middle, to compare with
      {"23:59:30", 40, 25},    // SOUTH's thinking crosses midnight
      {"23:59:50", 5, 25},     // NORTH's does
      {"23:59:59", 0.5, 0.5},  // the turn passes at midnight
      {"12:00:00", 3690, 1},   // an hour and 1:30 reads 01:30
      {"12:00:00", 33000, 2},  // 9 h 10 min, past 32767 s
      {"23:59:30", 40000, 3},  // past 32767 s and across midnight
      {"00:00:00", 1, 90000},  // more than a whole day
  };
  for (const Case& c : cases) {
    // The title runs until the menu's key; SOUTH's clock runs from the
    // board's drawing to his confirmation half a second after his choice.
    const double title = test::RunHeadless(EnglishEdition(), "", {}).Footer("time") - 43200.0;
    std::ostringstream script;
    script << "ENTER +" << c.south << " ENTER ENTER +" << c.north << " SPACE";
    const std::string keys = script.str();
    const std::string what = std::string(c.start) + ", " + keys;
    test::HeadlessOptions options;
    options.startTime = c.start;
    const test::HeadlessResult r = test::RunHeadless(EnglishEdition(), keys, options);
    ASSERT_EQ(r.status, 0) << what << r.err;
    const double south = r.Footer("south-clock"), north = r.Footer("north-clock");
    // The time of both waits, to within a clock tick; the drawing in between
    // takes none.
    EXPECT_NEAR(south, c.south + 0.5, 0.1) << what;
    EXPECT_NEAR(north, c.north, 0.1) << what;
    const double end = std::fmod(Seconds(c.start) + title + 0.5 + c.south + 0.5 + c.north, 86400.0);
    EXPECT_NEAR(r.Footer("time"), end, 0.1) << what;
    // After a long wait the display shows the clock's whole seconds or, in
    // the first moment of a timer second, the second before.
    for (const auto& [column, clock] : {std::pair{5, south}, std::pair{72, north}}) {
      const auto whole = static_cast<long long>(std::floor(clock));
      const std::string shown = r.TextAt(2, column, 5);
      EXPECT_TRUE(shown == Display(whole) || shown == Display(whole - 1))
          << what << ": column " << column << " shows '" << shown << "' for " << clock << " s";
    }
    // And at every key on the way: nothing charged backwards, nothing out
    // of range.
    const CheckedRun run = PlayChecked(EnglishEdition(), keys, Seconds(c.start));
    EXPECT_TRUE(run.faults.empty()) << what << ": " << Describe(run);
    EXPECT_EQ(run.dump, r.out) << what;
  }
}

// Months at the menu, whose wait costs nothing, bring the game's start past
// 2^23 s and 2^24 s, where a time in seconds no longer holds every
// nanosecond, and to the most a script may wait: the clocks run on there,
// and the run ends as soon as at noon.
TEST(ClockEdges, RunOnAfterMonthsAtTheMenu) {
  const struct {
    int weeks;
    int more;  // seconds at the menu besides the weeks
  } cases[] = {
      {13, 482908},  // the game begins 100 s before 2^23 s
      {14, 0},       // and 14 weeks after noon
      {27, 404316},  // 100 s before 2^24 s
      {51, 604000},  // 52 weeks but 800 s, less the game's own waits
  };
  for (const auto& c : cases) {
    std::ostringstream script;
    for (int i = 0; i < c.weeks; ++i) script << "+604800 ";
    script << "+" << c.more << " ENTER +200 ENTER ENTER";
    const std::string keys = script.str();
    const std::string what = std::to_string(c.weeks) + " weeks and " + std::to_string(c.more) + " s";
    const double title = test::RunHeadless(EnglishEdition(), "", {}).Footer("time") - 43200.0;
    const test::HeadlessResult r = test::RunHeadless(EnglishEdition(), keys, {});
    ASSERT_EQ(r.status, 0) << what << r.err;
    EXPECT_NEAR(r.Footer("south-clock"), 200.5, 0.1) << what;
    const double end = std::fmod(43200.0 + c.weeks * 604800.0 + c.more + title + 200 + 0.5, 86400.0);
    EXPECT_NEAR(r.Footer("time"), end, 0.1) << what;
    EXPECT_EQ(r.TextAt(2, 5, 5), "03:20") << what;
  }
}

}  // namespace
}  // namespace ituma::hardening
