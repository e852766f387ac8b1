#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "program/Run.h"

int main(int argc, char** argv) {
#ifndef __EMSCRIPTEN__
  // A file grown past the size limit (ulimit -f) is a failed write, said
  // and ended with status 1 as for a full disk, rather than a run killed
  // without a word.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  std::vector<std::string> args;
  try {
    args.assign(argv + 1, argv + argc);
  } catch (const std::bad_alloc&) {
    // Nothing has been opened yet: say so plainly, with no allocation.
    const auto name = ituma::LinkedEdition().programName.View();
    std::fwrite(name.data(), 1, name.size(), stderr);
    std::fputs(": out of memory\n", stderr);
    return 1;
  }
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
