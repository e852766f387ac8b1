// The shared key wait of every question: typed-ahead keys are thrown away,
// then the program sleeps until a key arrives, refreshing the players'
// clocks once a second when asked to.
#pragma once

#include <functional>
#include <string>

#include "pc/Services.h"
#include "screens/WaitPoint.h"

namespace ituma {

// The players' clocks as the screens and the key wait see them; the match
// layer owns them.
class ClockService {
 public:
  virtual ~ClockService() = default;
  virtual void ResetClocks() = 0;
  virtual void UpdateClocks() = 0;
};

// The short tone that answers a wrong key at every question.
inline constexpr int kWrongKeyHz = 330;
inline constexpr int kWrongKeyTicks = 1;

// Discards waiting keys, then waits for one key and returns it. With
// `clocks`, UpdateClocks runs on every poll (and, with
// `refreshWhileDiscarding`, before each read of the discard too).
// A press of the pointer meanwhile stands for the keys that `point` gives it.
std::string WaitKey(Services& io, ClockService* clocks, const WaitPoint& point,
                    bool refreshWhileDiscarding = false);
// The same where a press means nothing.
std::string WaitKey(Services& io, ClockService* clocks, bool refreshWhileDiscarding = false);

// Sleeps while work done on another thread goes on, until `done()` (the
// work wakes the sleep with Services::Wake as it ends), refreshing the
// clocks at each new timer second and reading the keys typed meanwhile:
// false as soon as one is ESC, the others dropped.
bool WaitWhileWorking(Services& io, ClockService& clocks, const std::function<bool()>& done);

// A pause of `units` (no key is read) through which the clocks refresh at
// each new timer second, as they do while a person waits to answer.
void PauseWithClocks(Services& io, ClockService& clocks, int units);

}  // namespace ituma
