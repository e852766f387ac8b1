#include "platform/terminal/CellImage.h"

#include <array>

#include "platform/Cp437.h"

namespace ituma::terminal {

namespace {

bool IsBlank(std::uint8_t character) { return character == 0 || character == 32 || character == 255; }

// The drawing inside a cell: the braille pattern of its lit dots and the
// colour most of its lit pixels have (the lower colour on a tie).
CellImage DrawingOfCell(const Frame& frame, int row, int column) {
  std::uint8_t dots = 0;
  std::array<int, 16> counts{};
  const int x0 = (column - 1) * Frame::kCellWidth;
  const int y0 = (row - 1) * Frame::kCellHeight;
  for (int y = 0; y < Frame::kCellHeight; ++y) {
    for (int x = 0; x < Frame::kCellWidth; ++x) {
      const std::uint8_t pixel = frame.Pixel(x0 + x, y0 + y) & 15;
      if (pixel == 0) continue;
      dots |= DotBit(DotColumn(x), DotRow(y));
      ++counts[pixel];
    }
  }
  if (dots == 0) return {};
  std::uint8_t colour = 1;
  for (std::uint8_t c = 2; c < 16; ++c) {
    if (counts[c] > counts[colour]) colour = c;
  }
  return {static_cast<char32_t>(0x2800 + dots), colour};
}

}  // namespace

CellImage ImageOfCell(const Frame& frame, int row, int column) {
  const Frame::Cell& cell = frame.At(row, column);
  // A printed space clears its cell's pixels, so drawing found under one was
  // drawn after it and is what the picture shows.
  if (cell.printed && !IsBlank(cell.character)) {
    return {kCp437ToUnicode[cell.character], static_cast<std::uint8_t>(cell.colour & 15)};
  }
  return DrawingOfCell(frame, row, column);
}

}  // namespace ituma::terminal
