/*
 * Keeps a copy of the restoring bytes and modes in globals and registers one routine, RestoreNow,
 * for normal exit, std::terminate and the fatal signals. Whichever comes first clears gArmed and
 * restores; later ones find it cleared and do nothing. The hooks stay installed after DisarmGuard,
 * which merely clears the flag.
 */
#include "platform/terminal/Guard.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <exception>

namespace ituma::terminal {

namespace {

constexpr std::array<int, 5> kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Fixed storage: the fatal-signal handler may only read it.
char gRestore[512];
std::size_t gRestoreLength = 0;
termios gModes{};
std::atomic<bool> gArmed{false};
bool gInstalled = false;
std::terminate_handler gPreviousTerminate = nullptr;

void RestoreNow() {
  if (!gArmed.exchange(false)) return;
  std::size_t done = 0;
  while (done < gRestoreLength) {
    const ssize_t n = write(STDOUT_FILENO, gRestore + done, gRestoreLength - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  tcsetattr(STDIN_FILENO, TCSADRAIN, &gModes);
}

void AtExit() { RestoreNow(); }

void OnTerminate() {
  RestoreNow();
  if (gPreviousTerminate) gPreviousTerminate();
  std::abort();
}

extern "C" void OnFatalSignal(int number) {
  RestoreNow();
  signal(number, SIG_DFL);
  // The signal is blocked while its handler runs, so the raised one takes the default action once
  // this returns.
  raise(number);
}

void InstallOnce() {
  if (gInstalled) return;
  gInstalled = true;
  std::atexit(AtExit);
  gPreviousTerminate = std::set_terminate(OnTerminate);
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  for (int number : kFatalSignals) {
    struct sigaction previous {};
    sigaction(number, nullptr, &previous);
    // A handler that something else has already set, or an ignored signal, is left as it is.
    if (previous.sa_handler == SIG_DFL) sigaction(number, &action, nullptr);
  }
}

}  // namespace

void ArmGuard(const std::string& restore, const termios& modes) {
  // Bytes that do not fit are dropped whole, never cut inside a sequence; the modes are still
  // restored.
  gRestoreLength = restore.size() < sizeof gRestore ? restore.size() : 0;
  for (std::size_t i = 0; i < gRestoreLength; ++i) gRestore[i] = restore[i];
  gModes = modes;
  InstallOnce();
  gArmed = true;
}

void DisarmGuard() { gArmed = false; }

}  // namespace ituma::terminal
