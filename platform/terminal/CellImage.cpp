#include "platform/terminal/CellImage.h"

#include <array>

#include "platform/Cp437.h"

namespace ituma::terminal {

namespace {

bool IsBlank(std::uint8_t character) { return character == 0 || character == 32 || character == 255; }

// The part of the 3 x 3 grid that pixel (x, y) of a cell lies in: columns
// of 3, 2 and 3 pixels, rows of 5, 4 and 5.
constexpr int PartBit(int x, int y) {
  const int column = x < 3 ? 0 : x < 5 ? 1 : 2;
  const int row = y < 5 ? 0 : y < 9 ? 1 : 2;
  return 8 - (row * 3 + column);
}

// The line or block character whose shape differs from `parts` in the
// fewest parts (the first such in the table).
char32_t NearestShape(std::uint16_t parts) {
  char32_t best = kShapeCharacters[0].character;
  int fewest = 10;
  for (const ShapeCharacter& shape : kShapeCharacters) {
    const int differing = __builtin_popcount(static_cast<unsigned>(shape.parts ^ parts));
    if (differing < fewest) {
      fewest = differing;
      best = shape.character;
    }
  }
  return best;
}

// The drawing inside a cell: the braille pattern of its lit dots (or the
// nearest line or block) and the colour most of its lit pixels have (the
// lower colour on a tie).
CellImage DrawingOfCell(const Frame& frame, int row, int column, Drawing drawing) {
  std::uint8_t dots = 0;
  std::uint16_t parts = 0;
  std::array<int, 16> counts{};
  const int x0 = (column - 1) * Frame::kCellWidth;
  const int y0 = (row - 1) * Frame::kCellHeight;
  for (int y = 0; y < Frame::kCellHeight; ++y) {
    for (int x = 0; x < Frame::kCellWidth; ++x) {
      const std::uint8_t pixel = frame.Pixel(x0 + x, y0 + y) & 15;
      if (pixel == 0) continue;
      dots |= DotBit(DotColumn(x), DotRow(y));
      parts = static_cast<std::uint16_t>(parts | (1u << PartBit(x, y)));
      ++counts[pixel];
    }
  }
  if (dots == 0) return {};
  std::uint8_t colour = 1;
  for (std::uint8_t c = 2; c < 16; ++c) {
    if (counts[c] > counts[colour]) colour = c;
  }
  if (drawing == Drawing::kLinesAndBlocks) return {NearestShape(parts), colour};
  return {static_cast<char32_t>(0x2800 + dots), colour};
}

}  // namespace

CellImage ImageOfCell(const Frame& frame, int row, int column, Drawing drawing) {
  const Frame::Cell& cell = frame.At(row, column);
  // A printed space clears its cell's pixels, so drawing found under one was
  // drawn after it and is what the picture shows.
  if (cell.printed && !IsBlank(cell.character)) {
    return {kCp437ToUnicode[cell.character], static_cast<std::uint8_t>(cell.colour & 15)};
  }
  return DrawingOfCell(frame, row, column, drawing);
}

}  // namespace ituma::terminal
