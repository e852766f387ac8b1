// The endgame table's file in the user's cache folder, mapped into memory.
#include <cstdlib>

#include "computer/Endgame.h"
#include "computer/MappedFile.h"

namespace ituma::computer {

// XDG_CACHE_HOME wins over HOME, and either counts only as an absolute path: unset, empty or
// relative values are passed over. An empty result means there is no folder to look in.
std::string EndgameCacheFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache != nullptr && cache[0] == '/') return std::string(cache) + "/ituma";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.cache/ituma";
  return {};
}

EndgameFile::EndgameFile(std::unique_ptr<MappedFile> file, EndgameTable table)
    : file_(std::move(file)), table_(std::move(table)) {}

EndgameFile::~EndgameFile() = default;

bool EndgameFile::Damaged() const { return file_->Damage().load(); }

std::unique_ptr<EndgameFile> EndgameFile::Open(const std::string& path, int maxSeeds, std::string& why) {
  std::unique_ptr<MappedFile> file = MappedFile::Open(path, why);
  if (!file) return nullptr;
  auto table = EndgameTable::Over(file->Bytes(), file->Size(), &file->Damage());
  // A read past a shortened file's end yields zeros instead of failing, so the mark is checked
  // even when a table came back.
  if (!table || file->Damage().load()) {
    why = "not an endgame table of this version";
    return nullptr;
  }
  if (maxSeeds != kAnySeeds && table->MaxSeeds() != maxSeeds) {
    why = "a table of " + std::to_string(table->MaxSeeds()) + " seeds, not " + std::to_string(maxSeeds);
    return nullptr;
  }
  if (!table->ChecksumHolds()) {
    why = file->Damage().load() ? "cut short while it was read" : "damaged (its checksum does not hold)";
    return nullptr;
  }
  // Moving the pointer leaves the mapping at its address, so the bytes handed to Over stay where
  // they were.
  return std::unique_ptr<EndgameFile>(new EndgameFile(std::move(file), std::move(*table)));
}

const EndgameTable* InstalledEndgameTable() {
  // Looked up once, on the first call; the outcome, null included, lasts for the process, so a
  // file added later goes unseen.
  static const std::unique_ptr<EndgameFile> file = []() -> std::unique_ptr<EndgameFile> {
    const std::string folder = EndgameCacheFolder();
    if (folder.empty()) return nullptr;
    // Largest first; a rejected file only leads on to the next smaller size.
    for (int seeds = kLargestLookedFor; seeds >= 1; --seeds) {
      std::string why;
      if (auto found = EndgameFile::Open(folder + "/" + EndgameFileName(seeds), seeds, why)) return found;
    }
    return nullptr;
  }();
  return file ? &file->Table() : nullptr;
}

}  // namespace ituma::computer
