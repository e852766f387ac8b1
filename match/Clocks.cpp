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
  SouthClock = 0;
  NorthClock = 0;
  LastClockTime = io_.ReadTimer();
}

void Clocks::UpdateClocks() {
  const Ticks t = io_.ReadTimer();
  // All the time since the previous refresh goes to the side to move, whose
  // clock is shown again once the timer has entered a new whole second.
  Ticks& clock = g_.SideToMove == Side::South ? SouthClock : NorthClock;
  clock += Elapsed(LastClockTime, t);
  const std::int64_t second = WholeSeconds(t);
  ShowClock(io_, ed_, g_.SideToMove, WholeSeconds(clock), second != LastClockSecond);
  LastClockTime = t;
  LastClockSecond = second;
}

}  // namespace ituma
