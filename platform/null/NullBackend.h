// The smallest back end, and the template for a new one: it shows nothing,
// its keys are a list given to it, pressed one at a time as the program
// waits for a key, and its time is a counter that only the waits advance.
// A real back end puts its own screen, keyboard, clock and sound where this
// one has none (HACKING.md, "Adding a back end").
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "pc/Backend.h"
#include "pc/PcKeys.h"

namespace ituma {

class NullBackend : public Backend {
 public:
  // `keys` as PC keys (pc/PcKeys.h), `startTime` in seconds since midnight.
  NullBackend(std::vector<std::string> keys, double startTime) : keys_(std::move(keys)), now_(startTime) {}

  // A real back end draws frame.dirty's part of frame.pixels (or the text
  // cells) here.
  void Show(const Frame&) override { ++shown_; }
  std::string PollKey() override { return buffer_.Pop(); }
  // Presses the next key of the list; with none left the run is over, as
  // when a window is closed.
  void WaitForKey(double deadline) override;
  void Sleep(double seconds) override { now_ += seconds; }
  double Now() const override { return now_; }
  void Tone(int, int) override { ++tones_; }

  int FramesShown() const { return shown_; }
  int TonesStarted() const { return tones_; }

 private:
  std::vector<std::string> keys_;
  std::size_t next_ = 0;
  KeyBuffer buffer_;  // every back end keeps its keys in one, 15 at most
  double now_;
  int shown_ = 0;
  int tones_ = 0;
};

}  // namespace ituma
