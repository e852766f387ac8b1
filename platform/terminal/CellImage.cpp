#include "platform/terminal/CellImage.h"

#include <array>

#include "pc/Cp437.h"

namespace ituma::terminal {

namespace {

bool IsBlank(std::uint8_t character) { return character == 0 || character == 32 || character == 255; }

constexpr std::uint8_t kUp = Frame::kLineUp, kDown = Frame::kLineDown, kLeft = Frame::kLineLeft,
                       kRight = Frame::kLineRight;

// The drawing inside a cell: the braille pattern of its lit dots and the
// colour most of its lit pixels have (the lower colour on a tie).
CellImage BrailleOfCell(const Frame& frame, int row, int column) {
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

char32_t LineCharacter(std::uint8_t outline, bool arcs) {
  const bool round = arcs && (outline & Frame::kLineRing);
  switch (outline & 15) {
    case 0:
      return U' ';
    case kLeft:
    case kRight:
    case kLeft | kRight:
      return U'\u2500';
    case kUp:
    case kDown:
    case kUp | kDown:
      return U'\u2502';
    case kDown | kRight:
      return round ? U'\u256D' : U'\u250C';
    case kDown | kLeft:
      return round ? U'\u256E' : U'\u2510';
    case kUp | kRight:
      return round ? U'\u2570' : U'\u2514';
    case kUp | kLeft:
      return round ? U'\u256F' : U'\u2518';
    case kUp | kDown | kRight:
      return U'\u251C';
    case kUp | kDown | kLeft:
      return U'\u2524';
    case kLeft | kRight | kDown:
      return U'\u252C';
    case kLeft | kRight | kUp:
      return U'\u2534';
    default:
      return U'\u253C';
  }
}

char32_t AsciiLineCharacter(std::uint8_t outline) {
  const bool ring = outline & Frame::kLineRing;
  switch (outline & 15) {
    case 0:
      return U' ';
    case kLeft:
    case kRight:
    case kLeft | kRight:
      return U'-';
    case kUp:
    case kDown:
    case kUp | kDown:
      return ring ? ((outline & Frame::kLineRingEast) ? U')' : U'(') : U'|';
    case kDown | kRight:
    case kDown | kLeft:
      return ring ? U'.' : U'+';
    case kUp | kRight:
    case kUp | kLeft:
      return ring ? U'\'' : U'+';
    default:
      return U'+';
  }
}

CellImage ImageOfCell(const Frame& frame, int row, int column, Drawing drawing, bool arcs) {
  const Frame::Cell& cell = frame.At(row, column);
  // A printed space clears its cell's pixels, so drawing found under one was
  // drawn after it and is what the picture shows.
  if (cell.printed && !IsBlank(cell.character)) {
    return {kCp437ToUnicode[cell.character], static_cast<std::uint8_t>(cell.colour & 15)};
  }
  switch (drawing) {
    case Drawing::kBraille:
      return BrailleOfCell(frame, row, column);
    case Drawing::kLines:
    case Drawing::kAscii:
      if (cell.outline == 0) return {};
      return {
          drawing == Drawing::kLines ? LineCharacter(cell.outline, arcs) : AsciiLineCharacter(cell.outline),
          static_cast<std::uint8_t>(cell.lineColour & 15)};
    case Drawing::kNone:
      break;
  }
  return {};
}

}  // namespace ituma::terminal
