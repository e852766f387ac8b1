// What one text cell of the frame looks like on a terminal: a character in a
// colour. A printed character shows as itself; a cell holding drawing but no
// text shows the drawing as a braille pattern of 2 x 4 dots, or, where the
// terminal has no braille, as the line or block character nearest to it.
#pragma once

#include <cstdint>

#include "platform/Frame.h"

namespace ituma::terminal {

struct CellImage {
  char32_t character = U' ';
  std::uint8_t colour = 0;  // 0..15; 0 for a blank cell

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

enum class Drawing { kBraille, kLinesAndBlocks };

// The line and block characters a drawing may become, each with its shape on
// a grid of 3 x 3 parts of the cell (bit 8 the top left, bit 0 the bottom
// right; a part is lit when any of its pixels is).
struct ShapeCharacter {
  char32_t character;
  std::uint16_t parts;
};
inline constexpr ShapeCharacter kShapeCharacters[] = {
    {U'\u2500', 0b000'111'000},  // horizontal line
    {U'\u2502', 0b010'010'010},  // vertical line
    {U'\u250C', 0b000'011'010},  // corners
    {U'\u2510', 0b000'110'010}, {U'\u2514', 0b010'011'000},
    {U'\u2518', 0b010'110'000}, {U'\u251C', 0b010'011'010},  // tees
    {U'\u2524', 0b010'110'010}, {U'\u252C', 0b000'111'010},
    {U'\u2534', 0b010'111'000}, {U'\u253C', 0b010'111'010},  // cross
    {U'\u2580', 0b111'000'000},                              // upper half block
    {U'\u2584', 0b000'000'111},                              // lower half block
    {U'\u258C', 0b100'100'100},                              // left half block
    {U'\u2590', 0b001'001'001},                              // right half block
    {U'\u2588', 0b111'111'111},                              // full block
};

// The image of the cell at row 1..25, column 1..80.
CellImage ImageOfCell(const Frame& frame, int row, int column, Drawing drawing = Drawing::kBraille);

}  // namespace ituma::terminal
