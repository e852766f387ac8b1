#include "match/Clocks.h"

#include <cstdint>

#include "screens/ClockFace.h"

namespace ituma {
namespace {

// The ticks between two timer readings; the timer returns to 0 at midnight,
// so a reading below the previous one has crossed it, and the step back to 0
// counts as one tick like every other step of the reading.
Ticks Elapsed(Ticks from, Ticks to) {
  Ticks elapsed = to - from;
  if (elapsed < 0) elapsed += kTicksPerDay;
  return elapsed;
}

}  // namespace

void Clocks::ResetClocks() {
  southClock = 0;
  northClock = 0;
  lastClockTime = io_.ReadTimer();
}

void Clocks::UpdateClocks() {
  const Ticks t = io_.ReadTimer();
  // All the time since the previous refresh goes to the side to move, whose
  // clock is shown again once the timer has entered a new whole second.
  Ticks& clock = g_.sideToMove == Side::South ? southClock : northClock;
  clock += Elapsed(lastClockTime, t);
  const std::int64_t second = WholeSeconds(t);
  ShowClock(io_, ed_, g_.sideToMove, WholeSeconds(clock), second != lastClockSecond);
  lastClockTime = t;
  lastClockSecond = second;
}

}  // namespace ituma
