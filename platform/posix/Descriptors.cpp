/*
 * Tests for a shortage by duplicating standard error `count` times, holding all the copies at
 * once.
 */
#include "platform/posix/Descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace ituma::posix {

std::string DescriptorShortage(int count) {
  std::vector<int> opened;
  std::string reason;
  for (int i = 0; i < count; ++i) {
    const int fd = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
      // Other failures, such as a closed standard error, are not reported as a shortage.
      if (errno == EMFILE || errno == ENFILE) reason = std::strerror(errno);
      break;
    }
    opened.push_back(fd);
  }
  for (int fd : opened) close(fd);
  return reason;
}

}  // namespace ituma::posix
