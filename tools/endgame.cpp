// Builds the computer's endgame table into the user's cache folder, where the
// program finds it ($XDG_CACHE_HOME/ituma, else ~/.cache/ituma).
// Usage: ituma_endgame [--seeds N] [--threads T] [--output FILE] [--if-missing]
#include "computer/Endgame.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace ituma::computer;

namespace {

int Usage(const char* program) {
  std::fprintf(stderr, "usage: %s [--seeds N] [--threads T] [--output FILE] [--if-missing]\n", program);
  return 2;
}

// mkdir -p for the cache folder.
bool MakeFolders(const std::string& folder) {
  for (std::size_t at = 1; at <= folder.size(); ++at) {
    if (at < folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), 0755) != 0) {
      struct stat st {};
      if (::stat(part.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    }
  }
  return true;
}

// Whether `path` holds a whole table of `seeds` seeds already: mapped and
// checked as the program checks it, never read whole into memory.
bool HoldsTable(const std::string& path, int seeds) {
  std::string why;
  return EndgameFile::Open(path, seeds, why) != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  int seeds = kPlayersEndgameSeeds;
  int threads = static_cast<int>(std::thread::hardware_concurrency());
  std::string output;
  bool ifMissing = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--seeds" && i + 1 < argc) {
      seeds = std::atoi(argv[++i]);
    } else if (arg == "--threads" && i + 1 < argc) {
      threads = std::atoi(argv[++i]);
    } else if (arg == "--output" && i + 1 < argc) {
      output = argv[++i];
    } else if (arg == "--if-missing") {
      ifMissing = true;
    } else {
      return Usage(argv[0]);
    }
  }
  if (seeds < 1 || seeds > kEndgameMaxSeeds) {
    std::fprintf(stderr, "%s: --seeds takes 1 to %d\n", argv[0], kEndgameMaxSeeds);
    return 2;
  }
  if (threads < 1) threads = 1;
  if (output.empty()) {
    const std::string folder = EndgameCacheFolder();
    if (folder.empty() || !MakeFolders(folder)) {
      std::fprintf(stderr, "%s: no cache folder to write to (set XDG_CACHE_HOME or HOME, or use --output)\n",
                   argv[0]);
      return 1;
    }
    output = folder + "/" + EndgameFileName(seeds);
  }
  if (ifMissing) {
    if (HoldsTable(output, seeds)) return 0;
    std::printf("building the computer's endgame table once into %s%s\n", output.c_str(),
                seeds == kPlayersEndgameSeeds ? ", about 10 s" : "");
    std::fflush(stdout);
  }
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::uint8_t> bytes;
  try {
    bytes = BuildEndgameTable(seeds, threads);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  // Written beside its place, then moved there: a reader never sees half a table.
  const std::string partial = output + ".part";
  std::FILE* f = std::fopen(partial.c_str(), "wb");
  const bool written = f != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (f != nullptr && std::fclose(f) != 0) std::remove(partial.c_str());
  if (!written || std::rename(partial.c_str(), output.c_str()) != 0) {
    std::remove(partial.c_str());
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], output.c_str());
    return 1;
  }
  if (ifMissing) return 0;
  std::printf("%s: %zu positions of at most %d seeds, %.1f MB, built in %.1f s on %d threads\n",
              output.c_str(), (bytes.size() - EndgameTable::kHeaderBytes) / 2, seeds,
              static_cast<double>(bytes.size()) / 1e6, spent.count(), threads);
  return 0;
}
