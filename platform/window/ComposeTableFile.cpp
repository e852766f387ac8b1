#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/window/ComposeTable.h"

namespace ituma {

namespace {

bool PlayerHasOwnTable() {
  if (std::getenv("XCOMPOSEFILE") != nullptr) return true;
  const char* home = std::getenv("HOME");
  return home != nullptr && *home != '\0' && access((std::string(home) + "/.XCompose").c_str(), F_OK) == 0;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

ComposeTableFile::ComposeTableFile() {
  if (PlayerHasOwnTable()) return;
  const int fd = memfd_create("ituma-compose", MFD_CLOEXEC);
  if (fd < 0) return;  // Xlib reads the locale's own table, as without this
  // Named through /proc; where that is not mounted, the locale's own table
  // is read as without this (a name Xlib cannot open would leave none).
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (!WriteAll(fd, kComposeTable, std::strlen(kComposeTable)) || access(path.c_str(), R_OK) != 0 ||
      setenv("XCOMPOSEFILE", path.c_str(), 1) != 0) {
    close(fd);
    return;
  }
  fd_ = fd;
}

ComposeTableFile::~ComposeTableFile() {
  if (fd_ < 0) return;
  unsetenv("XCOMPOSEFILE");
  close(fd_);
}

}  // namespace ituma
