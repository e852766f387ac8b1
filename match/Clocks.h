// The players' clocks: each adds up the time of its player's turns and shows
// it as minutes and seconds at the top of the board screen.
#pragma once

#include <cstdint>

#include "editions/Edition.h"
#include "pc/Services.h"
#include "pc/TimerTicks.h"
#include "rules/GameState.h"
#include "screens/KeyWait.h"

namespace ituma {

class Clocks : public ClockService {
 public:
  Clocks(Services& io, const Edition& ed, const GameState& g) : io_(io), ed_(ed), g_(g) {}

  void ResetClocks() override;
  void UpdateClocks() override;

  // Whole clock ticks: a clock is a sum of differences of timer readings.
  Ticks southClock = 0;
  Ticks northClock = 0;
  Ticks lastClockTime = 0;           // the timer reading of the last reset or update
  std::int64_t lastClockSecond = 0;  // whole seconds of the last update's reading; never reset

 private:
  Services& io_;
  const Edition& ed_;
  const GameState& g_;
};

}  // namespace ituma
