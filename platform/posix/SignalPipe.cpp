/*
 * Carries signals out of their handler: OnSignal notes the kind in atomics and writes a byte to a
 * non-blocking pipe, and Take empties the pipe and collects the notes. The state is global because
 * a handler is given only the signal's number.
 */
#include "platform/posix/SignalPipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace ituma::posix {

namespace {

constexpr std::array<int, 4> kStopSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// Must begin with kStopSignals in full: Count gives the length of the prefix to install.
constexpr std::array<int, 6> kAllSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGCONT};

int gPipe[2] = {-1, -1};
std::atomic<int> gStop{0};
std::atomic<bool> gResized{false}, gResumed{false};
std::array<struct sigaction, kAllSignals.size()> gPrevious{};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the handler may only touch lock-free atomics");

extern "C" void OnSignal(int number) {
  // The interrupted code may be about to read errno, which write can change.
  const int saved = errno;
  if (number == SIGWINCH) {
    gResized = true;
  } else if (number == SIGCONT) {
    gResumed = true;
  } else {
    int none = 0;
    // Only the first stop signal is kept: SIGTERM after SIGINT changes nothing.
    gStop.compare_exchange_strong(none, number);
  }
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(gPipe[1], &byte, 1);
  errno = saved;
}

std::size_t Count(SignalPipe::Listen listen) {
  return listen == SignalPipe::Listen::kStopSignals ? kStopSignals.size() : kAllSignals.size();
}

}  // namespace

SignalPipe::SignalPipe(Listen listen) : listen_(listen) {
  if (pipe(gPipe) != 0) {
    error_ = errno;
    gPipe[0] = gPipe[1] = -1;
    return;
  }
  for (int fd : gPipe) {
    // Non-blocking at both ends: a full pipe cannot hang the handler, and Take's loop ends once
    // the pipe is empty.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  // Cleared before the handlers go in, so that a signal arriving at once is not wiped.
  gStop = 0;
  gResized = gResumed = false;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // The libraries' own system calls go on; the waits (poll and its kind)
  // return at once whatever the flag, and the pipe wakes them anyway.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < Count(listen_); ++i) sigaction(kAllSignals[i], &action, &gPrevious[i]);
}

SignalPipe::~SignalPipe() {
  if (error_ != 0) return;
  // The old handlers return before the pipe closes, or OnSignal could write to a closed
  // descriptor.
  for (std::size_t i = 0; i < Count(listen_); ++i) sigaction(kAllSignals[i], &gPrevious[i], nullptr);
  for (int& fd : gPipe) {
    close(fd);
    fd = -1;
  }
}

bool SignalPipe::Ready(std::string& error) const {
  if (error_ == 0) return true;
  error = std::strerror(error_);
  return false;
}

int SignalPipe::Fd() const { return gPipe[0]; }

SignalsSeen SignalPipe::Take() {
  char bytes[64];
  // Emptied before the flags are read: a signal in between leaves its byte for the next wait,
  // where the other order could swallow it unseen.
  while (read(gPipe[0], bytes, sizeof bytes) > 0) {
  }
  SignalsSeen seen;
  seen.stop = gStop.load();
  seen.resized = gResized.exchange(false);
  seen.resumed = gResumed.exchange(false);
  return seen;
}

int SignalPipe::Stop() const { return gStop.load(); }

}  // namespace ituma::posix
