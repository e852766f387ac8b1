// A back end for the services' tests: a settable clock, a queue of keys,
// and a record of what the services asked of it.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/Backend.h"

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
  double Now() const override { return now; }
  void Tone(int hz, int ticks) override { tones.push_back({hz, ticks}); }
  void Ended() override { ++ended; }

  double now = 43200.0;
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
