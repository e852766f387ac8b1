/*
 * The handler sets an atomic flag for the kind of signal and writes a byte to a pipe, which wakes
 * whoever polls its read end. TakeSignals empties the pipe and clears the flags, so repeated
 * signals merge into one. Installation comes first, as it makes the pipe.
 */
#include "platform/terminal/Signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace ituma::terminal {

namespace {

constexpr std::array<int, 6> kSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGCONT};

int gPipe[2] = {-1, -1};
std::atomic<bool> gStop{false}, gResized{false}, gResumed{false};
std::array<struct sigaction, kSignals.size()> gPrevious{};

extern "C" void OnSignal(int number) {
  const int saved = errno;
  if (number == SIGWINCH) {
    gResized = true;
  } else if (number == SIGCONT) {
    gResumed = true;
  } else {
    gStop = true;
  }
  // The flag is already set, so a reader woken by this byte finds it.
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(gPipe[1], &byte, 1);
  errno = saved;
}

bool MakePipe() {
  if (pipe(gPipe) != 0) return false;
  for (int fd : gPipe) {
    // Without O_NONBLOCK the draining read in TakeSignals would block on the emptied pipe.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  return true;
}

}  // namespace

bool InstallSignalHandlers(std::string& error) {
  if (!MakePipe()) {
    error = std::string("cannot make a pipe for the signals: ") + std::strerror(errno);
    return false;
  }
  gStop = gResized = gResumed = false;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a wait on the keyboard returns at once
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &gPrevious[i]);
  return true;
}

void RemoveSignalHandlers() {
  // Restored before the pipe closes, so that OnSignal never writes to a closed descriptor.
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &gPrevious[i], nullptr);
  for (int& fd : gPipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

int SignalPipe() { return gPipe[0]; }

SignalsSeen TakeSignals() {
  char bytes[64];
  // Drained before the flags are taken: the other order could swallow a new signal's byte and
  // leave its flag unnoticed.
  while (read(gPipe[0], bytes, sizeof bytes) > 0) {
  }
  SignalsSeen seen;
  seen.stop = gStop.exchange(false);
  seen.resized = gResized.exchange(false);
  seen.resumed = gResumed.exchange(false);
  return seen;
}

}  // namespace ituma::terminal
