// A back end for the services' tests: a settable clock (one that moves as it is read, if asked), a queue of
// keys, and a record of what the services asked of it.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "pc/Backend.h"

namespace ituma::test {

class FakeBackend : public Backend {
 public:
  void Show(const Frame&) override { ++shown; }
  std::string PollKey() override {
    if (keys.empty()) return {};
    std::string key = keys.front();
    keys.pop_front();
    return key;
  }
  void WaitForKey(double deadline) override {
    events.push_back("wait");
    deadlines.push_back(deadline);
  }
  void Sleep(double seconds) override {
    events.push_back("sleep");
    now += seconds;
  }
  double Now() const override {
    const double reading = now;
    now += step;
    return reading;
  }
  void Tone(int hz, int ticks) override { tones.push_back({hz, ticks}); }
  void Ended() override { ++ended; }

  mutable double now = 43200.0;
  double step = 0;  // how far the clock moves at each reading: a busy machine's program
  std::deque<std::string> keys;
  int shown = 0, ended = 0;
  std::vector<std::string> events;
  std::vector<double> deadlines;
  struct Sound {
    int hz, ticks;
  };
  std::vector<Sound> tones;
};

}  // namespace ituma::test
