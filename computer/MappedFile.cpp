#include "computer/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>

namespace ituma::computer {
namespace {

// The mapped files, in fixed storage that the handler only reads (and marks).
struct Region {
  std::atomic<std::uintptr_t> start{0};
  std::atomic<std::size_t> size{0};
  std::atomic<bool> damaged{false};
};
std::array<Region, 8> gRegions;
std::mutex gRegister;
struct sigaction gPrevious {};
bool gInstalled = false;

extern "C" void OnBusError(int number, siginfo_t* info, void* context) {
  const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
  for (Region& r : gRegions) {
    const std::uintptr_t start = r.start.load();
    const std::size_t size = r.size.load();
    if (start == 0 || at < start || at - start >= size) continue;
    // Zero pages where the file was: the read that faulted reads 0 and
    // returns, and the mark tells its reader to give the file up.
    void* zeros = ::mmap(reinterpret_cast<void*>(start), size, PROT_READ,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (zeros == MAP_FAILED) break;
    r.damaged.store(true);
    return;
  }
  // Not a file of ours: as if this handler had never been there.
  ::sigaction(number, &gPrevious, nullptr);
  if (info->si_code <= 0) {  // sent, not a fault: send it again
    ::raise(number);
  } else if ((gPrevious.sa_flags & SA_SIGINFO) != 0 && gPrevious.sa_sigaction != nullptr) {
    gPrevious.sa_sigaction(number, info, context);
  }
  // A fault returns to the read, which faults again under the old handler.
}

void InstallOnce() {
  if (gInstalled) return;
  gInstalled = true;
  struct sigaction action {};
  action.sa_sigaction = OnBusError;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO;
  ::sigaction(SIGBUS, &action, &gPrevious);
}

std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

std::unique_ptr<MappedFile> MappedFile::Open(const std::string& path, std::string& why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    why = Reason("cannot see what it is");
    ::close(fd);
    return nullptr;
  }
  if (!S_ISREG(st.st_mode) || st.st_size <= 0) {
    why = S_ISDIR(st.st_mode)    ? "a folder, not a file"
          : !S_ISREG(st.st_mode) ? "not a regular file"
                                 : "empty";
    ::close(fd);
    return nullptr;
  }
  const auto size = static_cast<std::size_t>(st.st_size);
  void* bytes = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
  const int mapError = errno;
  ::close(fd);
  if (bytes == MAP_FAILED) {
    why = std::string("cannot map it: ") + std::strerror(mapError);
    return nullptr;
  }
  const std::lock_guard<std::mutex> lock(gRegister);
  for (std::size_t slot = 0; slot < gRegions.size(); ++slot) {
    Region& r = gRegions[slot];
    if (r.start.load() != 0) continue;
    r.damaged.store(false);
    r.size.store(size);
    r.start.store(reinterpret_cast<std::uintptr_t>(bytes));
    InstallOnce();
    return std::unique_ptr<MappedFile>(
        new MappedFile(static_cast<const std::uint8_t*>(bytes), size, static_cast<int>(slot)));
  }
  ::munmap(bytes, size);
  why = "too many files mapped at once";
  return nullptr;
}

MappedFile::~MappedFile() {
  const std::lock_guard<std::mutex> lock(gRegister);
  Region& r = gRegions[static_cast<std::size_t>(slot_)];
  r.start.store(0);
  r.size.store(0);
  ::munmap(const_cast<std::uint8_t*>(bytes_), size_);
}

const std::atomic<bool>& MappedFile::Damage() const {
  return gRegions[static_cast<std::size_t>(slot_)].damaged;
}

}  // namespace ituma::computer
