/*
 * Turns pixel rectangles into cell rectangles and marks the frame's cells along their edges with
 * line bits. Drawing and erasing share one walk, so an erase given the same rectangle reaches
 * exactly the cells that were drawn. Services::Outline tests a new outline against the last with
 * Nested and, if they match, erases the last and draws the rectangle around both.
 */
#include "pc/Outline.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace ituma {
namespace {

// With cells 8 pixels wide, x 7 is in column 1 and x 8 in column 2; x 640 would give 81 and is
// held at 80.
int ColumnOf(int x) { return std::clamp(x / Frame::kCellWidth + 1, 1, Frame::kColumns); }
int RowOf(int y) { return std::clamp(y / Frame::kCellHeight + 1, 1, Frame::kRows); }

// The cells along the outline, each with the lines it gets.
template <typename Visit>
void Perimeter(const CellRect& r, Visit visit) {
  for (int column = r.left; column <= r.right; ++column) {
    const bool end = column == r.left || column == r.right;
    std::uint8_t across = 0;
    if (column > r.left) across |= Frame::kLineLeft;
    if (column < r.right) across |= Frame::kLineRight;
    // A single row gets its horizontal bits in one visit, without corners; a single cell gets no
    // line bits at all.
    if (r.bottom == r.top) {
      visit(r.top, column, across);
      continue;
    }
    visit(r.top, column, static_cast<std::uint8_t>(across | (end ? Frame::kLineDown : 0)));
    visit(r.bottom, column, static_cast<std::uint8_t>(across | (end ? Frame::kLineUp : 0)));
  }
  for (int row = r.top + 1; row < r.bottom; ++row) {
    visit(row, r.left, static_cast<std::uint8_t>(Frame::kLineUp | Frame::kLineDown));
    if (r.right != r.left) visit(row, r.right, static_cast<std::uint8_t>(Frame::kLineUp | Frame::kLineDown));
  }
}

}  // namespace

CellRect CellsOf(int x1, int y1, int x2, int y2) {
  return {RowOf(std::min(y1, y2)), ColumnOf(std::min(x1, x2)), RowOf(std::max(y1, y2)),
          ColumnOf(std::max(x1, x2))};
}

bool Nested(const CellRect& a, const CellRect& b) {
  return std::abs(a.top - b.top) <= 1 && std::abs(a.left - b.left) <= 1 &&
         std::abs(a.bottom - b.bottom) <= 1 && std::abs(a.right - b.right) <= 1;
}

CellRect Around(const CellRect& a, const CellRect& b) {
  return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
          std::max(a.right, b.right)};
}

void DrawOutline(Frame& frame, const CellRect& r, bool ring, int colour) {
  Perimeter(r, [&](int row, int column, std::uint8_t bits) {
    Frame::Cell& cell = frame.At(row, column);
    if (ring) {
      bits = static_cast<std::uint8_t>(bits | Frame::kLineRing);
      // A ring one column wide has no separate east side to mark.
      if (column == r.right && r.right != r.left)
        bits = static_cast<std::uint8_t>(bits | Frame::kLineRingEast);
    }
    // Bits are added to those already there, so crossing outlines join, but the colour is the
    // latest one's.
    cell.outline = static_cast<std::uint8_t>(cell.outline | bits);
    cell.lineColour = static_cast<std::uint8_t>(colour & 15);
  });
}

void EraseOutline(Frame& frame, const CellRect& r) {
  Perimeter(r, [&](int row, int column, std::uint8_t) { frame.At(row, column).outline = 0; });
}

}  // namespace ituma
