// The PC's timer in whole numbers: a reading is a count of clock ticks since
// midnight, 18.2065 ticks to the second (182065 / 10000), back to 0 at
// midnight. Times are taken in whole nanoseconds, so that a reading and a sum
// of the differences of readings are exact: 36413 ticks are 2000 s, not a
// hair less.
#pragma once

#include <cmath>
#include <cstdint>

namespace ituma {

using Ticks = std::int64_t;

inline constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
inline constexpr std::int64_t kNanosecondsPerDay = 86'400 * kNanosecondsPerSecond;
inline constexpr std::int64_t kTickRateTimesTenThousand = 182'065;  // 18.2065 ticks a second
// The same rate for times in seconds: a tone's length, the sound's samples.
inline constexpr double kTicksPerSecond = static_cast<double>(kTickRateTimesTenThousand) / 10'000.0;

// The reading `ns` nanoseconds after midnight (0 <= ns < a day): the ticks
// begun by then, ns * 182065 / 10^13 rounded down, computed without overflow.
constexpr Ticks TicksAt(std::int64_t ns) {
  const std::int64_t seconds = ns / kNanosecondsPerSecond, rest = ns % kNanosecondsPerSecond;
  return (seconds * kTickRateTimesTenThousand + rest * kTickRateTimesTenThousand / kNanosecondsPerSecond) /
         10'000;
}

// The readings of a day run from 0 to 1573041; the last one lasts 0.6 of a
// tick before midnight brings 0. Counting the step back to 0 as one tick,
// a day is 1573042 ticks.
inline constexpr Ticks kTicksPerDay = TicksAt(kNanosecondsPerDay - 1) + 1;

// The first nanosecond after midnight whose reading is `ticks` (0 <= ticks
// < kTicksPerDay): ticks * 10^13 / 182065 rounded up.
constexpr std::int64_t FirstNanosecondOf(Ticks ticks) {
  const std::int64_t laps = ticks / kTickRateTimesTenThousand, rest = ticks % kTickRateTimesTenThousand;
  return laps * 10'000 * kNanosecondsPerSecond +
         (rest * 10'000 * kNanosecondsPerSecond + kTickRateTimesTenThousand - 1) / kTickRateTimesTenThousand;
}

// The whole seconds in a count of ticks (>= 0), rounded down.
constexpr std::int64_t WholeSeconds(Ticks ticks) { return ticks * 10'000 / kTickRateTimesTenThousand; }

// The fewest ticks that make `seconds` whole seconds.
constexpr Ticks FirstTickOfSecond(std::int64_t seconds) {
  return (seconds * kTickRateTimesTenThousand + 9'999) / 10'000;
}

// A count of ticks in seconds, for showing it: the nearest double.
inline double TicksToSeconds(Ticks ticks) {
  return static_cast<double>(ticks * 10'000) / static_cast<double>(kTickRateTimesTenThousand);
}

// The whole nanosecond nearest to a time in seconds, saturated far beyond any
// run's length. A back end that keeps whole nanoseconds gets its own back.
inline std::int64_t ToNanoseconds(double seconds) {
  constexpr double kLimit = 1e18;  // about 31 years
  const double ns = seconds * 1e9;
  if (!(ns < kLimit)) return static_cast<std::int64_t>(kLimit);
  if (!(ns > -kLimit)) return -static_cast<std::int64_t>(kLimit);
  return std::llround(ns);
}

// The nanoseconds since midnight of a time counted from some midnight.
constexpr std::int64_t TimeOfDay(std::int64_t ns) {
  const std::int64_t t = ns % kNanosecondsPerDay;
  return t < 0 ? t + kNanosecondsPerDay : t;
}

}  // namespace ituma
