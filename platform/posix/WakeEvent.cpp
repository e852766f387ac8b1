/*
 * Keeps a non-blocking eventfd whose counter Wake raises and Take reads back to zero; if creation
 * fails, both do nothing and Ready gives the reason.
 */
#include "platform/posix/WakeEvent.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace ituma::posix {

WakeEvent::WakeEvent() : fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  // Kept now, since later calls may overwrite errno before Ready is asked.
  if (fd_ < 0) error_ = errno;
}

WakeEvent::~WakeEvent() {
  if (fd_ >= 0) close(fd_);
}

bool WakeEvent::Ready(std::string& error) const {
  if (error_ == 0) return true;
  error = std::strerror(error_);
  return false;
}

void WakeEvent::Wake() const {
  if (fd_ < 0) return;
  const std::uint64_t one = 1;
  // A full counter (EAGAIN) is readable already; an interrupted write is
  // written again.
  while (write(fd_, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

bool WakeEvent::Take() const {
  if (fd_ < 0) return false;
  std::uint64_t count = 0;
  ssize_t n = 0;
  // After three Wakes one read gives 3 and zeroes the counter; with none pending it fails with
  // EAGAIN instead of blocking.
  while ((n = read(fd_, &count, sizeof count)) < 0 && errno == EINTR) {
  }
  return n == static_cast<ssize_t>(sizeof count) && count > 0;
}

}  // namespace ituma::posix
