#include "platform/posix/LocalClock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace ituma::posix {

double SecondsSinceMidnight() {
  using std::chrono::system_clock;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // to_time_t may round to the nearest second: the fraction is then
  // negative, or a second's worth.
  const double fraction =
      std::clamp(std::chrono::duration<double>(now - system_clock::from_time_t(t)).count(), 0.0, 0.999999);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

}  // namespace ituma::posix
