#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "program/Run.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/PageText.h"
#endif

int main(int argc, char** argv) {
#ifndef __EMSCRIPTEN__
  // A file grown past the size limit (ulimit -f) is a failed write, said
  // and ended with status 1 as for a full disk, rather than a run killed
  // without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  // The system's own reasons in the messages (a missing file's, a refused
  // connection's) in the language of the locale; the rest of the words are
  // the edition's.
  std::setlocale(LC_MESSAGES, "");
#endif
  std::vector<std::string> args;
  try {
    args.assign(argv + 1, argv + argc);
  } catch (const std::bad_alloc&) {
    // Nothing has been opened yet: say so plainly, with no allocation.
    const ituma::Edition& ed = ituma::LinkedEdition();
    const auto name = ed.programName.View();
    const std::string_view words = ed.messages.outOfMemory;
    std::fwrite(name.data(), 1, name.size(), stderr);
    std::fputs(": ", stderr);
    std::fwrite(words.data(), 1, words.size(), stderr);
    std::fputs("\n", stderr);
    return 1;
  }
#ifdef __EMSCRIPTEN__
  ituma::PageText out(ituma::PageText::Stream::Output);
  ituma::PageText err(ituma::PageText::Stream::Error);
#else
  ituma::FileSink out(stdout);
  ituma::FileSink err(stderr);
#endif
  int status = ituma::Run(args, ituma::LinkedEdition(), out, err);
#ifndef __EMSCRIPTEN__
  // The last of standard output reaches its file only when it is closed
  // (a file system may report a failure only then). A standard output that
  // was closed before the start and got nothing is no failure.
  errno = 0;
  if (std::fclose(stdout) != 0 && errno != EBADF && status == 0) {
    const ituma::Edition& ed = ituma::LinkedEdition();
    err.Write(std::string(ed.programName.View()) + ": " +
              ituma::Fill(ed.messages.writeError, {std::strerror(errno)}) + "\n");
    status = 1;
  }
#endif
  return status;
}
