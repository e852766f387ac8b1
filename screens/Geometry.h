// Where the board's pits and the menu's items lie: written once for the
// screens that draw them, the presses that land on them and their tests.
#pragma once

#include "editions/Edition.h"
#include "rules/Rules.h"

namespace ituma {

// A point of the frame, in pixels.
struct PixelPoint {
  int x = 0, y = 0;
};

// The pits' rings: six columns 64 pixels apart from x 160, NORTH's row
// (boxes 7..12, right to left) round y 105, SOUTH's (boxes 1..6, left to
// right) round y 161.
inline constexpr int kFirstPitX = 160, kPitSpacing = 64;
inline constexpr int kNorthPitY = 105, kSouthPitY = 161;

// The x of the pits' column `column`, 0 the row's left.
constexpr int PitX(int column) { return kFirstPitX + kPitSpacing * column; }
// The column of a box's pit.
constexpr int PitColumn(int box) { return InSouthRow(box) ? box - 1 : kBoxes - box; }
// The centre of a box's pit.
constexpr PixelPoint PitCentre(int box) {
  return {PitX(PitColumn(box)), InSouthRow(box) ? kSouthPitY : kNorthPitY};
}

// The menu: three items of nine cells, one under the other from row 20,
// column 35, inside a double frame.
inline constexpr int kMenuItems = 3;
inline constexpr int kMenuRow = 20, kMenuColumn = 35;
inline constexpr Rect kMenuInnerFrame{265, 263, 350, 309};
inline constexpr Rect kMenuOuterFrame{261, 260, 354, 312};

}  // namespace ituma
