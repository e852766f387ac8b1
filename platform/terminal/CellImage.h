// What one text cell of the frame looks like on a terminal: a character in a
// colour. A printed character shows as itself; a cell holding drawing but no
// text shows the drawing as a braille pattern of 2 x 4 dots, or the outline
// through it as a line character or in ASCII, or nothing but its label
// (Frame::Label).
#pragma once

#include <cstdint>

#include "pc/Frame.h"

namespace ituma::terminal {

struct CellImage {
  char32_t character = U' ';
  std::uint8_t colour = 0;      // 0..15; 0 for a blank cell
  std::uint8_t background = 0;  // 0..15: black but where a cell is shown reversed

  bool operator==(const CellImage&) const = default;
};

// The braille dot that pixel (x, y) of a cell belongs to: the cell is cut
// into 2 columns of 4 pixels and 4 rows of 3.5 pixels, a pixel row going to
// the dot row its top edge lies in (rows of 4, 3, 4 and 3 pixels).
constexpr int DotColumn(int x) { return x / 4; }
constexpr int DotRow(int y) { return (2 * y) / 7; }

// The bit of a dot in a braille code point's offset from U+2800.
constexpr std::uint8_t DotBit(int column, int row) {
  constexpr std::uint8_t kBits[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
  return kBits[row][column];
}

// How the cells that hold drawing but no text are shown: as braille
// patterns of the picture's pixels; as the outlines of its boxes and rings
// drawn with line characters, or with ASCII; or blank.
enum class Drawing { kBraille, kLines, kAscii, kNone };

// The line character of an outline through a cell (Frame::Line bits), or
// U' ' for none; `arcs`: rings get round corners.
char32_t LineCharacter(std::uint8_t outline, bool arcs);
// The same in ASCII: - | + for boxes, . ' ( ) for the rings' corners and sides.
char32_t AsciiLineCharacter(std::uint8_t outline);

// The image of the cell at row 1..25, column 1..80.
CellImage ImageOfCell(const Frame& frame, int row, int column, Drawing drawing = Drawing::kBraille,
                      bool arcs = true);

}  // namespace ituma::terminal
