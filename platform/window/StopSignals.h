// SIGINT and SIGTERM end the run: the handler only sets a flag and writes a
// byte to a pipe; a watcher thread, asleep on that pipe, turns it into an SDL
// event so that the main thread's wait wakes at once.
#pragma once

#include <atomic>
#include <thread>

namespace ituma {

class StopSignals {
 public:
  // `eventType`: the SDL user event to push when a signal arrives.
  explicit StopSignals(unsigned eventType);
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  bool Arrived() const;

 private:
  void Watch();

  unsigned eventType_;
  std::atomic<bool> closing_{false};
  std::thread watcher_;
};

}  // namespace ituma
