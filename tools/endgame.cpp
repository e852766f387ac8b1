// Builds the computer's endgame table into the user's cache folder, where the
// program finds it ($XDG_CACHE_HOME/ituma, else ~/.cache/ituma).
//
// The table is written under a name of its own beside its place, checked,
// and then renamed into place, so that a reader never sees half a table and
// two builds at once never share a file; the temporary file is removed on
// every way out, a signal's among them.
#include "computer/Endgame.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "pc/CommandLine.h"
#include "platform/posix/TemporaryFile.h"
#include "tools/WholeNumber.h"

using namespace ituma::computer;

namespace {

constexpr int kMostThreads = 1024;

const char* gProgram = "ituma_endgame";

int Usage() {
  std::fprintf(stderr, "usage: %s [--seeds N] [--threads T] [--output FILE] [--if-missing] (try --help)\n",
               gProgram);
  return 2;
}

void Help() {
  std::printf(
      "Usage: %s [--seeds N] [--threads T] [--output FILE] [--if-missing]\n"
      "\n"
      "Builds the endgame table of ITUMA's computer opponent into the cache folder\n"
      "($XDG_CACHE_HOME/ituma, else ~/.cache/ituma), where the games read it.\n"
      "\n"
      "  --seeds N       solve the positions of at most N seeds, 1 to %d (default %d)\n"
      "  --threads T     work on at most T threads, 1 to %d; 0, the default, is one\n"
      "                  for each core\n"
      "  --output FILE   write the table to FILE (a regular file or a new name)\n"
      "                  instead of the cache folder\n"
      "  --if-missing    do nothing when the file holds a whole table already\n"
      "  --version       print the version\n"
      "  --help          print this help\n",
      gProgram, kEndgameMaxSeeds, kPlayersEndgameSeeds, kMostThreads);
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", gProgram, message.c_str());
  return 1;
}

std::string Reason(int error) { return std::strerror(error); }

// mkdir -p for the cache folder; the reason in `why` when it fails.
bool MakeFolders(const std::string& folder, std::string& why) {
  for (std::size_t at = 1; at <= folder.size(); ++at) {
    if (at < folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), 0755) == 0) continue;
    const int error = errno;
    struct stat st {};
    if (::stat(part.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
    why = "cannot make the folder " + part + ": " + Reason(error == EEXIST ? ENOTDIR : error);
    return false;
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// What is at `path`, when it is something the table may not replace.
std::string NotReplaceable(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? "" : Reason(errno);
  if (S_ISREG(st.st_mode)) return "";
  if (S_ISLNK(st.st_mode)) return "a symbolic link";
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISFIFO(st.st_mode)) return "a FIFO";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
  return "not a regular file";
}

// Whether `path` holds a whole table of `seeds` seeds already: mapped and
// checked as the program checks it, never read whole into memory.
bool HoldsTable(const std::string& path, int seeds) {
  std::string why;
  return EndgameFile::Open(path, seeds, why) != nullptr;
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes, int& error) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A file's size as a person reads it: bytes, kB or MB, never "0.0 MB".
std::string Size(std::size_t bytes) {
  char text[32];
  if (bytes < 1000) {
    std::snprintf(text, sizeof text, "%zu bytes", bytes);
  } else if (bytes < 1'000'000) {
    std::snprintf(text, sizeof text, "%.1f kB", static_cast<double>(bytes) / 1e3);
  } else {
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
  }
  return text;
}

// Standard output's last word: a summary that could not be written is a
// failure, as for any file.
int Finish() {
  if (std::fflush(stdout) != 0 || std::ferror(stdout))
    return Fail("cannot write to standard output: " + Reason(errno));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int seeds = kPlayersEndgameSeeds;
  int threads = 0;
  std::string output;
  bool outputGiven = false;
  bool ifMissing = false;
  bool help = false, version = false;
  enum { kSeeds, kThreads, kOutput, kIfMissing, kHelp, kVersion };
  const std::vector<ituma::OptionSpelling> spellings = {{"--seeds", true},  {"--threads", true},
                                                        {"--output", true}, {"--if-missing", false},
                                                        {"--help", false},  {"--version", false}};
  std::optional<ituma::CommandLineFault> fault;
  const bool read = ituma::ReadCommandLine(
      std::vector<std::string>(argv + 1, argv + argc), spellings,
      [&](std::size_t option, const std::string& value) {
        switch (option) {
          case kSeeds:
            if (const auto v = ituma::tools::WholeNumber(value.c_str(), 1, kEndgameMaxSeeds)) {
              seeds = static_cast<int>(*v);
              return true;
            }
            std::fprintf(stderr, "%s: --seeds takes a whole number from 1 to %d, not '%s'\n", gProgram,
                         kEndgameMaxSeeds, value.c_str());
            return false;
          case kThreads:
            if (const auto v = ituma::tools::WholeNumber(value.c_str(), 0, kMostThreads)) {
              threads = static_cast<int>(*v);
              return true;
            }
            std::fprintf(stderr,
                         "%s: --threads takes a whole number from 0 (one for each core) to %d, not '%s'\n",
                         gProgram, kMostThreads, value.c_str());
            return false;
          case kOutput:
            output = value;
            outputGiven = true;
            if (!output.empty()) return true;
            std::fprintf(stderr, "%s: --output needs a file name\n", gProgram);
            return false;
          case kIfMissing:
            return ifMissing = true;
          case kHelp:
            return help = true;
          default:
            return version = true;
        }
      },
      fault);
  if (fault) {
    const char* name = fault->name.c_str();
    switch (fault->kind) {
      case ituma::CommandLineFault::kUnknownOption:
        std::fprintf(stderr, "%s: unknown option '%s'\n", gProgram, name);
        break;
      case ituma::CommandLineFault::kUnexpectedArgument:
        std::fprintf(stderr, "%s: unexpected argument '%s'\n", gProgram, name);
        break;
      case ituma::CommandLineFault::kGivenTwice:
        std::fprintf(stderr, "%s: option '%s' is given twice\n", gProgram, name);
        break;
      case ituma::CommandLineFault::kTakesNoValue:
        std::fprintf(stderr, "%s: option '%s' takes no value\n", gProgram, name);
        break;
      case ituma::CommandLineFault::kNeedsValue:
        std::fprintf(stderr, "%s: %s needs a value\n", gProgram, name);
        break;
    }
    return Usage();
  }
  if (!read) return 2;
  if (help) {
    Help();
    return Finish();
  }
  if (version) {
    std::printf("%s V.%s\n", gProgram, ITUMA_VERSION);
    return Finish();
  }
  if (threads == 0) threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));

  if (!outputGiven) {
    const std::string folder = EndgameCacheFolder();
    if (folder.empty())
      return Fail("no cache folder to write to (set XDG_CACHE_HOME or HOME, or use --output)");
    std::string why;
    if (!MakeFolders(folder, why)) {
      // Which setting named the folder, to say what to change.
      const char* cache = std::getenv("XDG_CACHE_HOME");
      const bool fromCache = cache != nullptr && cache[0] == '/';
      return Fail(why + " (the cache folder " + folder + ", from " + (fromCache ? "XDG_CACHE_HOME" : "HOME") +
                  "; set XDG_CACHE_HOME to a folder that can be written, or use --output)");
    }
    output = folder + "/" + EndgameFileName(seeds);
  }
  // Only a regular file is replaced: never a device, a FIFO or what a link
  // points to.
  if (const std::string what = NotReplaceable(output); !what.empty())
    return Fail(output + ": " + what + "; the table is written only to a regular file or a new name");
  if (ifMissing && HoldsTable(output, seeds)) return 0;

  // The temporary file first: a folder that cannot be written is said before
  // the build, not after it.
  std::signal(SIGXFSZ, SIG_IGN);  // a file too large fails its write, and is said
  ituma::posix::TemporaryFile temporary;
  const int fd = temporary.Make(output);
  if (fd < 0) return Fail("cannot write in " + FolderOf(output) + ": " + Reason(errno));
  auto fail = [&](const std::string& message) {
    ::close(fd);
    temporary.Remove();
    return Fail(message);
  };

  if (ifMissing) {
    std::printf("building the computer's endgame table once into %s%s\n", output.c_str(),
                seeds == kPlayersEndgameSeeds ? ", about 15 s on two cores" : "");
    std::fflush(stdout);
  }
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::uint8_t> bytes;
  int used = 1;
  try {
    bytes = BuildEndgameTable(seeds, threads, &used);
  } catch (const std::bad_alloc&) {
    return fail("out of memory building the table of " + std::to_string(seeds) + " seeds");
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  int error = 0;
  if (!WriteAll(fd, bytes, error)) return fail("cannot write " + output + ": " + Reason(error));
  if (::close(fd) != 0) {
    error = errno;
    temporary.Remove();
    return Fail("cannot write " + output + ": " + Reason(error));
  }
  // Read back as the program reads it before it takes the place of another.
  if (!HoldsTable(temporary.Name(), seeds)) {
    temporary.Remove();
    return Fail("cannot write " + output + ": the table read back is not the one written");
  }
  if (!temporary.RenameOnto(output)) {
    error = errno;
    temporary.Remove();
    return Fail("cannot write " + output + ": " + Reason(error));
  }
  if (ifMissing) return Finish();
  std::printf("%s: %llu positions of at most %d seeds, %s, built in %.1f s on %d thread%s\n", output.c_str(),
              static_cast<unsigned long long>(EndgameIndex(seeds).Count()), seeds, Size(bytes.size()).c_str(),
              spent.count(), used, used == 1 ? "" : "s");
  return Finish();
}
