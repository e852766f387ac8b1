#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "program/Run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ituma::FileSink out(stdout);
  ituma::FileSink err(stderr);
  int status = ituma::Run(args, ituma::LinkedEdition(), out, err);
#ifndef __EMSCRIPTEN__
  // The last of standard output reaches its file only when it is closed
  // (a file system may report a failure only then). A standard output that
  // was closed before the start and got nothing is no failure.
  errno = 0;
  if (std::fclose(stdout) != 0 && errno != EBADF && status == 0) {
    err.Write(std::string(ituma::LinkedEdition().programName.View()) +
              ": write error: " + std::strerror(errno) + "\n");
    status = 1;
  }
#endif
  return status;
}
