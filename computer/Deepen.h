// The search's entry points for the player: iterative deepening to a best
// move, or to a score for every box; the pieces of a score the player needs.
#pragma once

#include <cstdint>
#include <vector>

#include "computer/Endgame.h"
#include "computer/Position.h"
#include "computer/Search.h"
#include "computer/TranspositionTable.h"

namespace ituma::computer {

inline constexpr int kDeepest = 64;

// Deepens one half-move at a time up to `maxDepth`; with a budget
// (`bounded`), the last completed depth's move stands when it runs out.
Choice Deepen(TranspositionTable& table, const EndgameTable* endgame, const Position& p, int maxDepth,
              Budget budget, bool bounded);

// Every playable box of `p`, in the order the search tries them, with the
// search's score after it, deepening up to `maxDepth` within `positions`
// (0: no bound); the last completed depth's scores stand.
std::vector<Choice> ScoreEveryBox(TranspositionTable& table, const EndgameTable* endgame, const Position& p,
                                  int maxDepth, std::int64_t positions);

std::vector<int> PlayableBoxes(const Position& p);
// The position's Zobrist hash.
std::uint64_t Hash(const Position& p);

}  // namespace ituma::computer
