// The speaker's tone as samples: a square wave of a given pitch for a given
// number of timer ticks, then silence. Starting a tone replaces the one
// playing. Used from the audio thread only; the back end hands it requests.
#pragma once

#include <cstdint>

namespace ituma {

class SquareWave {
 public:
  SquareWave(int sampleRate, std::int16_t amplitude) : rate_(sampleRate), amplitude_(amplitude) {}

  void Start(int hz, int ticks);
  // Writes `count` samples: the tone while it lasts, silence after.
  void Fill(std::int16_t* out, int count);
  bool Playing() const { return left_ > 0; }

 private:
  int rate_;
  std::int16_t amplitude_;
  double step_ = 0;   // cycles a sample
  double phase_ = 0;  // 0..1 within a cycle
  long left_ = 0;     // samples still to play
};

}  // namespace ituma
