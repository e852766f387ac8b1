// The players' clocks: each adds up the time of its player's turns and shows
// it as minutes and seconds at the top of the board screen.
#pragma once

#include "editions/Edition.h"
#include "rules/GameState.h"
#include "screens/KeyWait.h"
#include "screens/Services.h"

namespace ituma {

class Clocks : public ClockService {
 public:
  Clocks(Services& io, const Edition& ed, const GameState& g) : io_(io), ed_(ed), g_(g) {}

  void ResetClocks() override;
  void UpdateClocks() override;

  double SouthClock = 0.0;  // seconds
  double NorthClock = 0.0;
  double LastClockTime = 0.0;  // the timer reading of the last reset or update
  long LastClockSecond = 0;    // whole seconds of the last update's reading; never reset

 private:
  Services& io_;
  const Edition& ed_;
  const GameState& g_;
};

}  // namespace ituma
