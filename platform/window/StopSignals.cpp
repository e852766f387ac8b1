#include "platform/window/StopSignals.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace ituma {

namespace {

int g_pipe[2] = {-1, -1};
volatile std::sig_atomic_t g_arrived = 0;
struct sigaction g_previousInt, g_previousTerm;

extern "C" void OnStopSignal(int) {
  const int saved = errno;
  g_arrived = 1;
  const char byte = 's';
  [[maybe_unused]] const auto written = write(g_pipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

StopSignals::StopSignals(unsigned eventType) : eventType_(eventType) {
  g_arrived = 0;
  if (pipe(g_pipe) != 0) return;
  fcntl(g_pipe[1], F_SETFL, O_NONBLOCK);
  fcntl(g_pipe[0], F_SETFD, FD_CLOEXEC);
  fcntl(g_pipe[1], F_SETFD, FD_CLOEXEC);
  watcher_ = std::thread([this] { Watch(); });
  // A second signal, while the first is being handled, ends the program.
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(SIGINT, &action, &g_previousInt);
  sigaction(SIGTERM, &action, &g_previousTerm);
}

StopSignals::~StopSignals() {
  if (g_pipe[0] < 0) return;
  sigaction(SIGINT, &g_previousInt, nullptr);
  sigaction(SIGTERM, &g_previousTerm, nullptr);
  closing_ = true;
  const char byte = 'q';
  [[maybe_unused]] const auto written = write(g_pipe[1], &byte, 1);
  watcher_.join();
  close(g_pipe[0]);
  close(g_pipe[1]);
  g_pipe[0] = g_pipe[1] = -1;
}

bool StopSignals::Arrived() const { return g_arrived != 0; }

void StopSignals::Watch() {
  // The signals go to the other threads; this one only waits on the pipe.
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);
  char byte = 0;
  while (!closing_) {
    const auto got = read(g_pipe[0], &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || closing_) break;
    SDL_Event event{};
    event.type = eventType_;
    SDL_PushEvent(&event);
  }
}

}  // namespace ituma
