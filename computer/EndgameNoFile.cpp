// A build without files (the browser's): no endgame table.
#include "computer/Endgame.h"

namespace ituma::computer {

class MappedFile {};

std::string EndgameCacheFolder() { return {}; }

EndgameFile::~EndgameFile() = default;

std::unique_ptr<EndgameFile> EndgameFile::Open(const std::string&, int, std::string& why) {
  why = "no files in this build";
  return nullptr;
}

const EndgameTable* InstalledEndgameTable() { return nullptr; }

// Nor is a table ever there to read.
std::optional<EndgameEntry> EndgameTable::Probe(const Position&) const { return std::nullopt; }
std::optional<int> EndgameTable::ValueOf(const Position&) const { return std::nullopt; }
std::optional<int> EndgameTable::ValueOfMove(const Position&, int) const { return std::nullopt; }
int EndgameTable::BestBox(const Position&) const { return 0; }

// No table is ever read here, nor built.
std::vector<std::uint8_t> PackEndgameBlock(const std::uint8_t*, std::size_t) { return {}; }
bool UnpackEndgameBlock(const std::uint8_t*, std::size_t, std::uint8_t*, std::size_t) { return false; }
bool CanUnpackEndgameBlocks() { return false; }

}  // namespace ituma::computer
