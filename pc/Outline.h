// The outlines of the boxes and rings as lines through the text cells, for
// the back ends that draw them with characters: each box or ring runs along
// the cells that hold its edges' pixels, and a ring drawn just inside or
// around the one before it (the double frames, the pits' two rings) is one
// outline round both.
#pragma once

#include "pc/Frame.h"

namespace ituma {

struct CellRect {  // rows 1..25, columns 1..80, inclusive
  int top, left, bottom, right;
  bool operator==(const CellRect&) const = default;
};

// The cells of the pixels from x1, y1 to x2, y2 (either way round), kept on
// the screen.
CellRect CellsOf(int x1, int y1, int x2, int y2);

// Whether each side of `a` lies within one cell of the same side of `b`.
bool Nested(const CellRect& a, const CellRect& b);
CellRect Around(const CellRect& a, const CellRect& b);

void DrawOutline(Frame& frame, const CellRect& r, bool ring, int colour);
// Takes the lines of an outline drawn along `r` off its cells.
void EraseOutline(Frame& frame, const CellRect& r);

}  // namespace ituma
