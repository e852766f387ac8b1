// A descriptor that another thread makes readable, so that a wait in poll(2)
// on the keyboard and the signals also wakes for work done apart. Wake-ups
// do not add up: however many came, one Take empties it.
#pragma once

#include <string>

namespace ituma::posix {

class WakeEvent {
 public:
  WakeEvent();
  ~WakeEvent();
  WakeEvent(const WakeEvent&) = delete;
  WakeEvent& operator=(const WakeEvent&) = delete;

  // False, with the reason, if the descriptor could not be made.
  bool Ready(std::string& error) const;

  // The descriptor to wait on for reading.
  int Fd() const { return fd_; }
  // Makes it readable; safe from any thread, and from a signal handler.
  void Wake() const;
  // Whether a wake-up came since the last call, which empties it.
  bool Take() const;

 private:
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace ituma::posix
