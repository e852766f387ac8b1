// The state of one game: the twelve boxes, the captures, the side to move,
// the trial board on which a move is tried, and the marks of the boxes that
// the tried move harvests. Boxes are numbered 1..12 in sowing order: 1..6 are
// SOUTH's row (the lower row, left to right), 7..12 NORTH's row (the upper
// row, right to left); box 1 follows box 12. Arrays are indexed by box
// number, so element 0 is unused.
#pragma once

#include <array>
#include <cstdint>

namespace ituma {

enum class Side : std::uint8_t { South, North };

inline constexpr int kBoxesPerRow = 6;  // a side's row
inline constexpr int kBoxes = 2 * kBoxesPerRow;
inline constexpr int kSeedsPerBox = 4;
inline constexpr int kTotalSeeds = 48;

using BoxCounts = std::array<std::int16_t, kBoxes + 1>;  // [1..12]

struct GameState {
  BoxCounts board{};
  BoxCounts trialBoard{};
  std::array<std::uint8_t, kBoxes + 1> harvestMark{};  // 0/1
  int southCaptures = 0;
  int northCaptures = 0;
  int southHarvest = 0;  // pending: given by the move under consideration (or a famine)
  int northHarvest = 0;
  int southRowSeeds = 0;  // counted at every turn start
  int northRowSeeds = 0;
  Side sideToMove = Side::North;
  std::array<int, kBoxesPerRow + 1> playableBoxes{};  // [1..playableCount], ascending box numbers
  int playableCount = 0;
  int cursor = 1;     // 1..playableCount
  int chosenBox = 0;  // playableBoxes[cursor]
};

}  // namespace ituma
