/*
 * Counts a tone down sample by sample, then writes zeros until the next Start().
 */
#include "platform/window/SquareWave.h"

#include <cmath>

#include "pc/Backend.h"

namespace ituma {

void SquareWave::Start(int hz, int ticks) {
  step_ = hz > 0 ? static_cast<double>(hz) / rate_ : 0.0;
  phase_ = 0;
  left_ = hz > 0 && ticks > 0 ? std::lround(ticks * rate_ / kTicksPerSecond) : 0;
}

void SquareWave::Fill(std::int16_t* out, int count) {
  for (int i = 0; i < count; ++i) {
    if (left_ <= 0) {
      out[i] = 0;
      continue;
    }
    out[i] = phase_ < 0.5 ? amplitude_ : static_cast<std::int16_t>(-amplitude_);
    phase_ += step_;
    // Carrying the remainder over keeps the pitch true when a cycle isn't a whole number of
    // samples.
    if (phase_ >= 1.0) phase_ -= 1.0;
    --left_;
  }
}

}  // namespace ituma
