// The endgame table's file in the user's cache folder, mapped into memory.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "computer/Endgame.h"

namespace ituma::computer {

std::string EndgameCacheFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache != nullptr && cache[0] == '/') return std::string(cache) + "/ituma";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.cache/ituma";
  return {};
}

std::string EndgameFileName(int maxSeeds) { return "endgame-" + std::to_string(maxSeeds) + ".tbl"; }

namespace {

// The mapping lives until the program ends; a file that is not a whole
// table is left alone.
std::optional<EndgameTable> MapTable(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<EndgameTable> table;
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    const auto size = static_cast<std::size_t>(st.st_size);
    void* bytes = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (bytes != MAP_FAILED) {
      table = EndgameTable::Over(static_cast<const std::uint8_t*>(bytes), size);
      if (!table) ::munmap(bytes, size);
    }
  }
  ::close(fd);
  return table;
}

}  // namespace

const EndgameTable* InstalledEndgameTable() {
  static const std::optional<EndgameTable> table = [] {
    const std::string folder = EndgameCacheFolder();
    if (folder.empty()) return std::optional<EndgameTable>{};
    return MapTable(folder + "/" + EndgameFileName(kPlayersEndgameSeeds));
  }();
  return table ? &*table : nullptr;
}

}  // namespace ituma::computer
