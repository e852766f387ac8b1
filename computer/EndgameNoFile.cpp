// A build without files (the browser's): no endgame table.
#include "computer/Endgame.h"

namespace ituma::computer {

std::string EndgameCacheFolder() { return {}; }

std::string EndgameFileName(int maxSeeds) { return "endgame-" + std::to_string(maxSeeds) + ".tbl"; }

const EndgameTable* InstalledEndgameTable() { return nullptr; }

}  // namespace ituma::computer
