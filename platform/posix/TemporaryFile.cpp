#include "platform/posix/TemporaryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstddef>
#include <cstring>

namespace ituma::posix {
namespace {

// The name, for the handlers: fixed storage, written only while the
// signals wait, and read by them.
char gName[PATH_MAX];
volatile std::sig_atomic_t gMade = 0;

// The signals whose default action ends the program, which the handlers
// answer: every one but those that stop, continue or are ignored by default,
// and SIGXFSZ, which a writer ignores to see its write fail.
constexpr int kFixedSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE, SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,  SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};
constexpr int kFixedCount = static_cast<int>(sizeof kFixedSignals / sizeof kFixedSignals[0]);
constexpr int kMostSignals = kFixedCount + 64;  // and the real-time ones
int gSignals[kMostSignals];
int gSignalCount = 0;
struct sigaction gPrevious[kMostSignals];

void ListSignals() {
  if (gSignalCount > 0) return;
  for (int s : kFixedSignals) gSignals[gSignalCount++] = s;
#ifdef SIGRTMIN
  for (int s = SIGRTMIN; s <= SIGRTMAX && gSignalCount < kMostSignals; ++s) gSignals[gSignalCount++] = s;
#endif
}

extern "C" void OnEndingSignal(int number) {
  if (gMade) unlink(gName);
  gMade = 0;
  signal(number, SIG_DFL);
  raise(number);
}

// Blocks the ending signals for as long as it lives.
class Held {
 public:
  Held() {
    sigset_t all;
    sigemptyset(&all);
    for (int i = 0; i < gSignalCount; ++i) sigaddset(&all, gSignals[i]);
    sigprocmask(SIG_BLOCK, &all, &before_);
  }
  ~Held() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;

 private:
  sigset_t before_;
};

// A signal ignored when the file is made (a shell's background job) stays
// ignored; the others get the handler, their dispositions kept to put back.
void Install() {
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < gSignalCount; ++i) {
    sigaction(gSignals[i], nullptr, &gPrevious[i]);
    if (gPrevious[i].sa_handler != SIG_IGN) sigaction(gSignals[i], &action, nullptr);
  }
}

void Uninstall() {
  for (int i = 0; i < gSignalCount; ++i) sigaction(gSignals[i], &gPrevious[i], nullptr);
}

}  // namespace

int TemporaryFile::Make(const std::string& target) {
  Remove();
  ListSignals();
  const auto slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  constexpr std::size_t kRoom = NAME_MAX - (sizeof "..XXXXXX" - 1);
  if (base.size() > kRoom) base.resize(kRoom);
  const std::string name = folder + "." + base + ".XXXXXX";
  if (name.size() >= sizeof gName) {
    errno = ENAMETOOLONG;
    return -1;
  }
  // The signals wait while the file is made and its name handed to their
  // handler: one coming in between would leave the file behind.
  const Held held;
  std::memcpy(gName, name.c_str(), name.size() + 1);
  const int fd = mkostemp(gName, O_CLOEXEC);
  if (fd < 0) return -1;
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  gMade = 1;
  Install();
  return fd;
}

const char* TemporaryFile::Name() const { return gMade ? gName : ""; }

bool TemporaryFile::RenameOnto(const std::string& target) {
  if (!gMade) {
    errno = ENOENT;
    return false;
  }
  const Held held;
  if (rename(gName, target.c_str()) != 0) return false;
  gMade = 0;
  Uninstall();
  return true;
}

void TemporaryFile::Remove() {
  if (!gMade) return;
  const Held held;
  const int saved = errno;
  unlink(gName);
  gMade = 0;
  Uninstall();
  errno = saved;
}

}  // namespace ituma::posix
