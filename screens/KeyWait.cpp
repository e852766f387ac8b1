// The key wait of every question: throw away what was typed ahead, then
// sleep until a key comes. With the clocks running the sleep ends each time
// the timer enters a new whole second, so the clock display ticks on.
#include "screens/KeyWait.h"

#include <cmath>
#include <limits>

namespace ituma {
namespace {

// The first moment, on the scale of `now`, at which the timer reading
// (whole clock ticks, back to 0 at midnight) has a whole-second part other
// than the one it has at `now`.
double NextTimerSecond(double now) {
  const double day = now - std::fmod(now, kSecondsPerDay);
  const auto reading = [day](double t) { return std::floor((t - day) * kTicksPerSecond) / kTicksPerSecond; };
  const double second = std::floor(reading(now));
  const double tick = std::ceil((second + 1) * kTicksPerSecond);
  double deadline = day + tick / kTicksPerSecond;
  if (deadline >= day + kSecondsPerDay) return day + kSecondsPerDay;  // midnight: the timer reads 0
  // The division may land a hair before the tick; step up to the first
  // moment that reads it, so that a wait until the deadline always ends in
  // the new second.
  for (int i = 0; i < 64 && (std::floor(reading(deadline)) == second || deadline <= now); ++i) {
    deadline = std::nextafter(deadline, std::numeric_limits<double>::infinity());
  }
  return deadline;
}

}  // namespace

std::string WaitKey(Services& io, ClockService* clocks, bool refreshWhileDiscarding) {
  // 1. Discard the keys typed ahead.
  for (;;) {
    if (refreshWhileDiscarding && clocks) clocks->UpdateClocks();
    if (io.ReadKey().empty()) break;
  }
  // 2. Wait until a key has been read, refreshing the clocks on every poll.
  for (;;) {
    if (clocks) clocks->UpdateClocks();
    std::string key = io.ReadKey();
    if (!key.empty()) return key;  // 3.
    io.SleepUntilKeyOr(clocks ? NextTimerSecond(io.Now()) : std::numeric_limits<double>::infinity());
  }
}

}  // namespace ituma
