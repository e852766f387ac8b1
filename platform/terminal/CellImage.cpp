#include "platform/terminal/CellImage.h"

#include <array>

#include "pc/Cp437.h"

namespace ituma::terminal {

namespace {

// In code page 437, 255 is the no-break space, as empty to the eye as 0 and 32.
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
      // Pixel (5, 7) of a cell falls in dot column 5 / 4 = 1 and dot row 14 / 7 = 2, which is bit
      // 0x20.
      dots |= DotBit(DotColumn(x), DotRow(y));
      ++counts[pixel];
    }
  }
  if (dots == 0) return {};
  std::uint8_t colour = 1;
  // Counting up with a strict comparison is what leaves a tie to the lower colour.
  for (std::uint8_t c = 2; c < 16; ++c) {
    if (counts[c] > counts[colour]) colour = c;
  }
  return {static_cast<char32_t>(0x2800 + dots), colour};
}

// How each outline through a cell is drawn, by its four line bits: with
// line characters (a ring's corner round where arcs are wanted), and in
// ASCII (a ring's corners and sides apart from a box's; the side of a ring
// by the side of the ring it stands on).
struct LineGlyphs {
  char32_t line = U' ', arc = U' ';
  char32_t ascii = U' ', asciiRing = U' ', asciiRingEast = U' ';
};

constexpr std::array<LineGlyphs, 16> MakeLineGlyphs() {
  std::array<LineGlyphs, 16> glyphs{};
  const struct {
    int bits;
    LineGlyphs glyphs;
  } kTable[] = {
      {kLeft, {U'\u2500', U'\u2500', U'-', U'-', U'-'}},
      {kRight, {U'\u2500', U'\u2500', U'-', U'-', U'-'}},
      {kLeft | kRight, {U'\u2500', U'\u2500', U'-', U'-', U'-'}},
      {kUp, {U'\u2502', U'\u2502', U'|', U'(', U')'}},
      {kDown, {U'\u2502', U'\u2502', U'|', U'(', U')'}},
      {kUp | kDown, {U'\u2502', U'\u2502', U'|', U'(', U')'}},
      {kDown | kRight, {U'\u250C', U'\u256D', U'+', U'.', U'.'}},
      {kDown | kLeft, {U'\u2510', U'\u256E', U'+', U'.', U'.'}},
      {kUp | kRight, {U'\u2514', U'\u2570', U'+', U'\'', U'\''}},
      {kUp | kLeft, {U'\u2518', U'\u256F', U'+', U'\'', U'\''}},
      {kUp | kDown | kRight, {U'\u251C', U'\u251C', U'+', U'+', U'+'}},
      {kUp | kDown | kLeft, {U'\u2524', U'\u2524', U'+', U'+', U'+'}},
      {kLeft | kRight | kDown, {U'\u252C', U'\u252C', U'+', U'+', U'+'}},
      {kLeft | kRight | kUp, {U'\u2534', U'\u2534', U'+', U'+', U'+'}},
      {kUp | kDown | kLeft | kRight, {U'\u253C', U'\u253C', U'+', U'+', U'+'}},
  };
  for (const auto& entry : kTable) glyphs[static_cast<std::size_t>(entry.bits)] = entry.glyphs;
  return glyphs;
}
constexpr std::array<LineGlyphs, 16> kLineGlyphs = MakeLineGlyphs();

}  // namespace

char32_t LineCharacter(std::uint8_t outline, bool arcs) {
  const LineGlyphs& glyphs = kLineGlyphs[outline & 15];
  return arcs && (outline & Frame::kLineRing) ? glyphs.arc : glyphs.line;
}

char32_t AsciiLineCharacter(std::uint8_t outline) {
  const LineGlyphs& glyphs = kLineGlyphs[outline & 15];
  if (!(outline & Frame::kLineRing)) return glyphs.ascii;
  return outline & Frame::kLineRingEast ? glyphs.asciiRingEast : glyphs.asciiRing;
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
      if (const Frame::Label& label = frame.LabelAt(row, column); label.character != 0) {
        return {kCp437ToUnicode[label.character], static_cast<std::uint8_t>(label.colour & 15)};
      }
      break;
  }
  return {};
}

}  // namespace ituma::terminal
