// The signals that end the run, for the window: a watcher thread, asleep on
// the shared signal pipe, turns each into an SDL event so that the main
// thread's wait wakes at once.
#pragma once

#include <atomic>
#include <thread>

#include "platform/posix/SignalPipe.h"

namespace ituma {

class StopSignals {
 public:
  // `eventType`: the SDL user event to push when a signal arrives.
  explicit StopSignals(unsigned eventType);
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal that ended the run, or 0.
  int Arrived() const { return pipe_.Stop(); }
  // A descriptor that is readable once a signal has ended the run, for a
  // wait outside the events (a file that takes no more); -1 if none.
  int StoppedFd() const { return stopped_[0]; }

 private:
  void Watch();

  unsigned eventType_;
  posix::SignalPipe pipe_{posix::SignalPipe::Listen::kStopSignals};
  std::atomic<bool> closing_{false};
  int wake_[2] = {-1, -1};     // wakes the watcher to end it
  int stopped_[2] = {-1, -1};  // written once a signal ended the run, never read
  std::thread watcher_;
};

}  // namespace ituma
