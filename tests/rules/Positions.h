// Small helpers for building positions in the rules tests.
#pragma once

#include <array>
#include <vector>

#include "rules/Rules.h"

namespace ituma::test {

// Counts of boxes 1..12, written in box order.
using Counts = std::array<int, 12>;

inline BoxCounts ToBoxCounts(const Counts& c) {
  BoxCounts out{};
  for (int b = 1; b <= kBoxes; ++b) out[b] = static_cast<std::int16_t>(c[b - 1]);
  return out;
}

inline Counts FromBoxCounts(const BoxCounts& counts) {
  Counts out{};
  for (int b = 1; b <= kBoxes; ++b) out[b - 1] = counts[b];
  return out;
}

// A game in progress: the given board, `mover` to move, and the seeds that
// are not on the board shared out as captures so that 48 are accounted for.
inline GameState Position(Side mover, const Counts& board) {
  GameState g;
  StartGame(g);
  g.board = ToBoxCounts(board);
  int onBoard = 0;
  for (int c : board) onBoard += c;
  g.southCaptures = (kTotalSeeds - onBoard) / 2;
  g.northCaptures = kTotalSeeds - onBoard - g.southCaptures;
  g.sideToMove = mover;
  return g;
}

inline std::vector<int> MarkedBoxes(const GameState& g) {
  std::vector<int> marked;
  for (int b = 1; b <= kBoxes; ++b)
    if (g.harvestMark[b] != 0) marked.push_back(b);
  return marked;
}

// Sowing done the plain way: one seed into each following box, skipping the
// box the seeds were lifted from, which ends empty.
struct Sown {
  BoxCounts trial;
  int lastBox;
};

inline Sown SowSeedBySeed(const BoxCounts& board, int box) {
  Sown s{board, box};
  int seeds = s.trial[box];
  s.trial[box] = 0;
  while (seeds > 0) {
    s.lastBox = s.lastBox == kBoxes ? 1 : s.lastBox + 1;
    if (s.lastBox == box) continue;
    ++s.trial[s.lastBox];
    --seeds;
  }
  return s;
}

}  // namespace ituma::test
