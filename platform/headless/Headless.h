// The headless back end: keys come from a script, time is virtual and
// passes only while the program waits, nothing is shown or sounded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "pc/Backend.h"
#include "pc/PcKeys.h"
#include "pc/TimerTicks.h"
#include "platform/headless/KeyScript.h"

namespace ituma {

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(KeyScript script, double startTime);

  void Show(const Frame& frame) override;
  std::string PollKey() override;
  std::string PollTypedKey() override;
  // Throws RunStopped once the script has no key left and its last wait
  // is over.
  void WaitForKey(double deadline) override;
  void WaitForKeyUntil(std::int64_t deadline) override;
  void Sleep(double seconds) override;
  double Now() const override {
    return static_cast<double>(now_) / static_cast<double>(kNanosecondsPerSecond);
  }
  std::int64_t NowNanoseconds() const override { return now_; }
  void Tone(int hz, int ticks) override;
  void MeanPresses(const PressMeaning* meaning) override { pressed_.Mean(meaning); }

  // The keys the script's pointer presses have stood for so far, and the
  // keys typed ahead that found the buffer full and were lost.
  int KeysOfPresses() const { return pressed_.Given(); }
  int KeysLost() const { return lost_; }

 private:
  bool KeyPending() const { return next_ < script_.presses.size(); }
  void BeginWait();
  // Waits for the next press, or until `deadline` (nanoseconds) where one is
  // given and still ahead.
  void WaitUntil(const std::int64_t* deadline);

  KeyScript script_;
  // Virtual time in whole nanoseconds, so that it stays exact: the services
  // take a reading back from Now() to the very nanosecond.
  std::int64_t now_;
  KeyBuffer buffer_;  // the keys typed ahead, 15 at most as at a keyboard
  PressedKeys pressed_;
  int lost_ = 0;
  std::size_t next_ = 0;        // the next press of the script
  bool waiting_ = false;        // the wait for the next press (or the last wait) has begun
  std::int64_t pressTime_ = 0;  // when that wait ends
};

}  // namespace ituma
