// A brute-force solution of the endgame through the rules engine, for the
// tests to hold the computer's answers against.
#pragma once

#include <cstdint>
#include <vector>

#include "computer/Endgame.h"
#include "rules/GameState.h"

namespace ituma::computer {

// A game at the start of SOUTH's turn with `board` seen from him (his row
// first), `mover` seeds captured by him and the rest of the `seeds` off the
// board by NORTH.
GameState GameOf(const RelativeBoard& board, int mover, int seeds);

// The final difference of captures for `side` in a finished game.
int Difference(const GameState& g, Side side);

// A playable box of a position played by the rules engine: the final
// difference for the mover where it ends the game, else the child's number.
struct RulesMove {
  int box = 0;
  bool ends = false;
  int worth = 0;
  std::uint64_t child = 0;
};
// Every playable box of the position numbered by `index` (none at a famine).
std::vector<RulesMove> MovesThroughRules(const EndgameIndex& index, const RelativeBoard& board, int mover,
                                         int seeds);

// Every position of at most `seeds` seeds, by `EndgameIndex(seeds)`: the best
// final difference of captures for the side to move.
std::vector<int> BruteForce(int seeds);

}  // namespace ituma::computer
