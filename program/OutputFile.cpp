#include "program/OutputFile.h"

#include <cerrno>
#include <cstring>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ituma {
namespace {

// What is kept before it is written: as much as a C file's buffer holds, so
// that a reader of a FIFO gets the text as often as before.
constexpr std::size_t kBuffer = 4096;

}  // namespace

OutputFile::~OutputFile() {
  std::string ignored;
  Close(ignored);
}

std::string OutputFile::Message(const std::string& reason) const {
  return Fill(words_.cannotWrite, {what_, path_, reason});
}

std::string OutputFile::GivenUpMessage() const {
  return Fill(GivenUpByThePlayer() ? words_.lacksItsEndPlayer : words_.lacksItsEnd, {what_, path_});
}

bool OutputFile::CanWrite(std::string& error) const {
#ifdef __EMSCRIPTEN__
  error = Message(std::string(words_.browserWritesNoFiles));
  return false;
#else
  if (access(path_.c_str(), F_OK) == 0) {
    if (access(path_.c_str(), W_OK) == 0) return true;
    error = Message(std::strerror(errno));
    return false;
  }
  if (errno != ENOENT) {
    error = Message(std::strerror(errno));
    return false;
  }
  // A new file: its folder must let us make it.
  const auto slash = path_.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path_.substr(0, slash);
  if (access(folder.c_str(), W_OK | X_OK) == 0) return true;
  error = Message(std::strerror(errno));
  return false;
#endif
}

bool OutputFile::OpensBeforeTheFrontEnd() const {
#ifdef __EMSCRIPTEN__
  return false;
#else
  struct stat st {};
  // A name that does not exist yet gives false, so its creation waits.
  return stat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
#endif
}

bool OutputFile::Open(std::string& error) {
#ifdef __EMSCRIPTEN__
  error = Message(std::string(words_.browserWritesNoFiles));
  return false;
#else
  // A FIFO's open waits here for its reader, until a signal ends the wait.
  fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    error = Message(std::strerror(errno));
    return false;
  }
  // Anything but a file on a disk may take no more for a while: its writes
  // then return at once, and the back end decides how long to wait.
  struct stat st {};
  if (fstat(fd_, &st) == 0 && !S_ISREG(st.st_mode)) fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
  return true;
#endif
}

void OutputFile::Write(std::string_view text) {
  if (fd_ < 0 || !failure_.empty() || GivenUp()) return;
  pending_ += text;
  if (pending_.size() >= kBuffer) Drain();
}

void OutputFile::Flush() {
  if (fd_ >= 0) Drain();
}

void OutputFile::Drain() {
#ifndef __EMSCRIPTEN__
  std::size_t done = 0;
  while (done < pending_.size() && failure_.empty() && !GivenUp()) {
    const ssize_t n = write(fd_, pending_.data() + done, pending_.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (backend_) {
        givenUp_ = backend_->WaitToWrite(fd_);
      } else if (stopped_) {
        givenUp_ = WriteWait::kSignalled;
      } else {
        pollfd writable{fd_, POLLOUT, 0};
        while (poll(&writable, 1, -1) < 0 && errno == EINTR) {
        }
      }
    } else {
      failure_ = n < 0 ? std::string(std::strerror(errno)) : std::string(words_.writeFailed);
    }
  }
#endif
  pending_.clear();
}

bool OutputFile::Close(std::string& error) {
  if (fd_ < 0) return true;
  Drain();
#ifndef __EMSCRIPTEN__
  if (close(fd_) != 0 && failure_.empty() && errno != EINTR) failure_ = std::strerror(errno);
#endif
  fd_ = -1;
  if (failure_.empty()) return true;
  error = Message(failure_);
  return false;
}

}  // namespace ituma
