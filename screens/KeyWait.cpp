// The key wait of every question: throw away what was typed ahead, then
// sleep until a key comes. With the clocks running the sleep ends each time
// the timer enters a new whole second, so the clock display ticks on.
#include "screens/KeyWait.h"

#include <cstdint>
#include <limits>

#include "pc/PcKeys.h"
#include "pc/TimerTicks.h"

namespace ituma {
namespace {

// The first moment, in whole nanoseconds on the scale of `ns`, at which the
// timer reading has a whole-second part other than the one it has at `ns`:
// the first tick of
// the next second, or midnight, when the reading goes back to 0.
std::int64_t NextTimerSecond(std::int64_t ns) {
  const std::int64_t sinceMidnight = TimeOfDay(ns);
  const Ticks next = FirstTickOfSecond(WholeSeconds(TicksAt(sinceMidnight)) + 1);
  return ns - sinceMidnight + (next < kTicksPerDay ? FirstNanosecondOf(next) : kNanosecondsPerDay);
}

// The regions of a wait and whose keys it reads, declared to the back end
// for as long as it lasts.
class Declared {
 public:
  Declared(Services& io, const WaitPoint& point) : io_(io) {
    io_.frame().waiter = point.waiter;
    io_.MeanPresses(&point.presses);
  }
  ~Declared() {
    io_.MeanPresses(nullptr);
    io_.frame().waiter = Frame::Waiter::Either;
  }
  Declared(const Declared&) = delete;
  Declared& operator=(const Declared&) = delete;

 private:
  Services& io_;
};

}  // namespace

std::string WaitKey(Services& io, ClockService* clocks, bool refreshWhileDiscarding) {
  return WaitKey(io, clocks, WaitPoint{}, refreshWhileDiscarding);
}

std::string WaitKey(Services& io, ClockService* clocks, const WaitPoint& point, bool refreshWhileDiscarding) {
  const Declared declared(io, point);
  // Discard the keys typed ahead.
  for (;;) {
    if (refreshWhileDiscarding && clocks) clocks->UpdateClocks();
    if (io.ReadKey().empty()) break;
  }
  // Wait until a key has been read, refreshing the clocks on every poll.
  for (;;) {
    if (clocks) clocks->UpdateClocks();
    std::string key = io.ReadKey();
    if (!key.empty()) return key;
    if (clocks) {
      io.SleepUntilKeyOrAt(NextTimerSecond(io.NowNanoseconds()));
    } else {
      io.SleepUntilKeyOr(std::numeric_limits<double>::infinity());
    }
  }
}

bool WaitWhileWorking(Services& io, ClockService& clocks, const std::function<bool()>& done) {
  for (;;) {
    clocks.UpdateClocks();
    for (std::string key = io.ReadTypedKey(); !key.empty(); key = io.ReadTypedKey()) {
      if (keys::kEscape.Is(key)) return false;
    }
    if (done()) return true;
    io.SleepUntilKeyOrAt(NextTimerSecond(io.NowNanoseconds()));
  }
}

void PauseWithClocks(Services& io, ClockService& clocks, int units) {
  io.BeginPause(units);
  double left = std::max(units, 0) * kPauseUnit;
  while (left > 0) {
    const std::int64_t now = io.NowNanoseconds();
    const double piece = std::min(
        left, static_cast<double>(NextTimerSecond(now) - now) / static_cast<double>(kNanosecondsPerSecond));
    if (!(piece > 0)) break;
    io.SleepFor(piece);
    left -= piece;
    if (left > 0) clocks.UpdateClocks();
  }
}

}  // namespace ituma
