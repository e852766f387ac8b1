/*
 * Runs a thread that sleeps in poll until the signal pipe or the destructor's byte wakes it. The
 * constructor starts it only once the signal pipe and the wake pipe are ready; otherwise the
 * destructor has nothing to join. Each stop it takes marks the stopped pipe first, then queues the
 * SDL event.
 */
#include "platform/window/StopSignals.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

namespace ituma {

StopSignals::StopSignals(unsigned eventType) : eventType_(eventType) {
  std::string error;
  if (!pipe_.Ready(error) || pipe(wake_) != 0) return;
  // The watcher runs without this pair too; StoppedFd() is then -1, which poll ignores.
  if (pipe(stopped_) != 0) stopped_[0] = stopped_[1] = -1;
  for (int fd : {wake_[0], wake_[1], stopped_[0], stopped_[1]})
    if (fd >= 0) fcntl(fd, F_SETFD, FD_CLOEXEC);
  watcher_ = std::thread([this] { Watch(); });
}

StopSignals::~StopSignals() {
  if (!watcher_.joinable()) return;
  closing_ = true;
  const char byte = 'q';
  [[maybe_unused]] const auto written = write(wake_[1], &byte, 1);
  // Joined before the descriptors close, because the watcher still polls and writes them.
  watcher_.join();
  for (int fd : {wake_[0], wake_[1], stopped_[0], stopped_[1]})
    if (fd >= 0) close(fd);
}

void StopSignals::Watch() {
  // The signals go to the other threads; this one only waits on the pipes.
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);
  while (!closing_) {
    pollfd fds[2] = {{pipe_.Fd(), POLLIN, 0}, {wake_[0], POLLIN, 0}};
    const int ready = poll(fds, 2, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || closing_ || (fds[1].revents & POLLIN)) break;
    if (pipe_.Take().stop == 0) continue;
    if (stopped_[1] >= 0) {
      const char byte = 's';
      [[maybe_unused]] const auto written = write(stopped_[1], &byte, 1);
    }
    SDL_Event event{};
    event.type = eventType_;
    SDL_PushEvent(&event);
  }
}

}  // namespace ituma
