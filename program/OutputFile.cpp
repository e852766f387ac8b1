/*
 * Checks, opens, writes and closes one named output file, turning failures into one-line messages.
 * The shared state is file_, null except between a successful Open and Close, and failure_, which
 * Close reads at the end. A caller must call Close itself to learn of a failure, since the
 * destructor drops the reason.
 */
#include "program/OutputFile.h"

#include <cerrno>
#include <cstring>

#ifndef __EMSCRIPTEN__
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ituma {

OutputFile::~OutputFile() {
  std::string ignored;
  Close(ignored);
}

std::string OutputFile::Message(const std::string& reason) const {
  return "cannot write " + what_ + " '" + path_ + "': " + reason;
}

bool OutputFile::CanWrite(std::string& error) const {
#ifdef __EMSCRIPTEN__
  error = Message("the browser build writes no files");
  return false;
#else
  if (access(path_.c_str(), F_OK) == 0) {
    if (access(path_.c_str(), W_OK) == 0) return true;
    error = Message(std::strerror(errno));
    return false;
  }
  // Only a missing name goes on to the folder check; ENOTDIR, for one, is refused here.
  if (errno != ENOENT) {
    error = Message(std::strerror(errno));
    return false;
  }
  // A new file: its folder must let us make it.
  const auto slash = path_.rfind('/');
  // "t.log" gives ".", "/t.log" gives "/", and "logs/t.log" gives "logs".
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
  error = Message("the browser build writes no files");
  return false;
#else
  errno = 0;
  file_ = std::fopen(path_.c_str(), "wb");
  if (!file_) error = Message(errno != 0 ? std::strerror(errno) : "it cannot be created");
  return file_ != nullptr;
#endif
}

void OutputFile::Write(std::string_view text) {
  if (file_) FileSink::Write(text);
}

bool OutputFile::Close(std::string& error) {
  if (!file_) return true;
  Flush();
  errno = 0;
  const bool closed = std::fclose(file_) == 0;
  // A second Close, such as the destructor's, then returns true at once.
  file_ = nullptr;
  // An earlier failure keeps its own reason.
  if (!closed && failure_.empty()) Fail();
  if (failure_.empty()) return true;
  error = Message(failure_);
  return false;
}

}  // namespace ituma
