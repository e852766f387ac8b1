// A seeded generator of plausible players at the keyboard: mostly the keys
// that play a game (SPACE to step, ENTER to choose, yes to confirm), with
// refusals, wrong keys, ESC, waits, keys typed ahead and the answers to
// the play-again question mixed in. It writes a whole run's keys at once.
#pragma once

#include <cstdint>
#include <string>

#include "editions/Edition.h"

namespace ituma::hardening {

struct PlayersOptions {
  int keys = 2000;         // keys after the menu, roughly
  double escape = 0.0003;  // the share of ESC among them
};

// A run's tokens for --keys, the same for the same `seed`.
std::string PlausiblePlayers(const Edition& ed, std::uint32_t seed, const PlayersOptions& options = {});

}  // namespace ituma::hardening
