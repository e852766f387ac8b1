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

inline constexpr int kBoxes = 12;
inline constexpr int kSeedsPerBox = 4;
inline constexpr int kTotalSeeds = 48;

using BoxCounts = std::array<std::int16_t, kBoxes + 1>;  // [1..12]

struct GameState {
  BoxCounts Board{};
  BoxCounts TrialBoard{};
  std::array<std::uint8_t, kBoxes + 1> HarvestMark{};  // 0/1
  int SouthCaptures = 0;
  int NorthCaptures = 0;
  int SouthHarvest = 0;  // pending: given by the move under consideration (or a famine)
  int NorthHarvest = 0;
  int SouthRowSeeds = 0;  // counted at every turn start
  int NorthRowSeeds = 0;
  Side SideToMove = Side::North;
  std::array<int, 7> PlayableBoxes{};  // [1..PlayableCount], ascending box numbers
  int PlayableCount = 0;
  int Cursor = 1;     // 1..PlayableCount
  int ChosenBox = 0;  // PlayableBoxes[Cursor]
};

}  // namespace ituma
