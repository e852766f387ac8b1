// How a cell of the frame looks on the terminal: its printed character, or
// the braille picture of the drawing in it.
#include <gtest/gtest.h>

#include <functional>

#include "platform/terminal/CellImage.h"

namespace ituma::terminal {
namespace {

// Paints pixels of cell (row 2, column 3) with `colour` where `lit(x, y)`
// holds, x 0..7 and y 0..13 inside the cell.
void PaintCell(Frame& frame, int colour, const std::function<bool(int, int)>& lit) {
  for (int y = 0; y < Frame::kCellHeight; ++y) {
    for (int x = 0; x < Frame::kCellWidth; ++x) {
      if (lit(x, y)) frame.Pixel(16 + x, 14 + y) = static_cast<std::uint8_t>(colour);
    }
  }
}

TEST(CellImage, PrintedCharacterShowsInItsColourOverAnyDrawing) {
  struct Case {
    std::uint8_t character, colour;
    CellImage expected;
  } cases[] = {
      {'A', 12, {U'A', 12}},     {0x82, 14, {U'\u00E9', 14}},  // e acute
      {0x93, 7, {U'\u00F4', 7}},                               // o circumflex
      {0xDB, 9, {U'\u2588', 9}},                               // full block
      {'4', 31, {U'4', 15}},                                   // colours beyond 15 wrap
  };
  for (const Case& c : cases) {
    Frame frame;
    frame.At(2, 3) = {c.character, c.colour, true};
    PaintCell(frame, 5, [](int, int) { return true; });
    EXPECT_EQ(ImageOfCell(frame, 2, 3), c.expected) << int(c.character);
  }
}

// A cell's drawing, given by the pixels lit in it, and the character it shows as.
struct DrawingCase {
  const char* what;
  std::function<bool(int, int)> lit;
  char32_t expected;
};

TEST(CellImage, DrawingShowsAsBrailleDots) {
  const DrawingCase cases[] = {
      {"nothing", [](int, int) { return false; }, U' '},
      {"top pixel row", [](int, int y) { return y == 0; }, U'\u2809'},
      {"pixel row 3, still the first dot row", [](int, int y) { return y == 3; }, U'\u2809'},
      {"pixel row 4, the second dot row", [](int, int y) { return y == 4; }, U'\u2812'},
      {"pixel row 7, the third dot row", [](int, int y) { return y == 7; }, U'\u2824'},
      {"bottom pixel row", [](int, int y) { return y == 13; }, U'\u28C0'},
      {"left pixel column 3", [](int x, int) { return x == 3; }, U'\u2847'},
      {"right pixel column 4", [](int x, int) { return x == 4; }, U'\u28B8'},
      {"one pixel, bottom right", [](int x, int y) { return x == 7 && y == 13; }, U'\u2880'},
      {"all of it", [](int, int) { return true; }, U'\u28FF'},
  };
  for (const DrawingCase& c : cases) {
    Frame frame;
    PaintCell(frame, 9, c.lit);
    const CellImage image = ImageOfCell(frame, 2, 3);
    EXPECT_EQ(image.character, c.expected) << c.what;
    EXPECT_EQ(image.colour, c.expected == U' ' ? 0 : 9) << c.what;
    // The neighbours stay blank.
    EXPECT_EQ(ImageOfCell(frame, 2, 4), CellImage{}) << c.what;
    EXPECT_EQ(ImageOfCell(frame, 3, 3), CellImage{}) << c.what;
  }
}

// Without braille, a cell on an outline shows the outline's line character
// in its colour, whatever its pixels; one off every outline is blank.
TEST(CellImage, OutlinesShowAsLinesOrAscii) {
  constexpr std::uint8_t U = Frame::kLineUp, D = Frame::kLineDown, L = Frame::kLineLeft,
                         R = Frame::kLineRight, O = Frame::kLineRing, E = Frame::kLineRingEast;
  const struct {
    std::uint8_t outline;
    char32_t lines, arcs, ascii;
  } cases[] = {
      {0, U' ', U' ', U' '},
      {L | R, U'\u2500', U'\u2500', U'-'},
      {R, U'\u2500', U'\u2500', U'-'},
      {U | D, U'\u2502', U'\u2502', U'|'},
      {D | R, U'\u250C', U'\u250C', U'+'},
      {U | L, U'\u2518', U'\u2518', U'+'},
      {L | R | D, U'\u252C', U'\u252C', U'+'},
      {U | D | L, U'\u2524', U'\u2524', U'+'},
      {U | D | L | R, U'\u253C', U'\u253C', U'+'},
      {O | D | R, U'\u250C', U'\u256D', U'.'},
      {O | E | D | L, U'\u2510', U'\u256E', U'.'},
      {O | U | R, U'\u2514', U'\u2570', U'\''},
      {O | E | U | L, U'\u2518', U'\u256F', U'\''},
      {O | U | D, U'\u2502', U'\u2502', U'('},
      {O | E | U | D, U'\u2502', U'\u2502', U')'},
      {O | L | R, U'\u2500', U'\u2500', U'-'},
  };
  for (const auto& c : cases) {
    Frame frame;
    frame.At(2, 3).outline = c.outline;
    frame.At(2, 3).lineColour = 9;
    PaintCell(frame, 5, [](int, int y) { return y == 0; });  // pixels of no shape
    const std::uint8_t colour = c.outline ? 9 : 0;
    EXPECT_EQ(ImageOfCell(frame, 2, 3, Drawing::kLines, false), (CellImage{c.lines, colour}))
        << int(c.outline);
    EXPECT_EQ(ImageOfCell(frame, 2, 3, Drawing::kLines, true), (CellImage{c.arcs, colour})) << int(c.outline);
    EXPECT_EQ(ImageOfCell(frame, 2, 3, Drawing::kAscii), (CellImage{c.ascii, colour})) << int(c.outline);
    EXPECT_EQ(ImageOfCell(frame, 2, 3, Drawing::kNone), CellImage{}) << int(c.outline);
  }
}

TEST(CellImage, PrintedCharacterShowsOverAnOutline) {
  Frame frame;
  frame.At(2, 3) = {'4', 7, true, Frame::kLineLeft | Frame::kLineRight, 9};
  for (Drawing drawing : {Drawing::kLines, Drawing::kAscii, Drawing::kNone}) {
    EXPECT_EQ(ImageOfCell(frame, 2, 3, drawing), (CellImage{U'4', 7}));
  }
}

// A label stands for the drawing where none is shown, and only there: the
// other drawings show the ring, and printed text shows over the label.
TEST(CellImage, ALabelShowsWhereTheDrawingIsNone) {
  struct Case {
    const char* what;
    Frame::Cell cell;
    Drawing drawing;
    CellImage image;
  } cases[] = {
      {"none, a ring's side",
       {0, 0, false, Frame::kLineRing | Frame::kLineUp | Frame::kLineDown, 9},
       Drawing::kNone,
       {U'A', 10}},
      {"none, an empty cell", {}, Drawing::kNone, {U'A', 10}},
      {"none, a printed space", {' ', 7, true}, Drawing::kNone, {U'A', 10}},
      {"none, printed text", {'4', 7, true}, Drawing::kNone, {U'4', 7}},
      {"lines",
       {0, 0, false, Frame::kLineRing | Frame::kLineUp | Frame::kLineDown, 9},
       Drawing::kLines,
       {U'\u2502', 9}},
      {"ascii",
       {0, 0, false, Frame::kLineRing | Frame::kLineUp | Frame::kLineDown, 9},
       Drawing::kAscii,
       {U'(', 9}},
  };
  for (const Case& c : cases) {
    Frame frame;
    frame.At(2, 3) = c.cell;
    frame.LabelAt(2, 3) = {'A', 10};
    EXPECT_EQ(ImageOfCell(frame, 2, 3, c.drawing), c.image) << c.what;
  }
}

TEST(CellImage, DrawingAfterAPrintedSpaceShows) {
  Frame frame;
  frame.At(2, 3) = {' ', 7, true};
  EXPECT_EQ(ImageOfCell(frame, 2, 3), CellImage{});
  PaintCell(frame, 11, [](int, int y) { return y == 13; });
  EXPECT_EQ(ImageOfCell(frame, 2, 3), (CellImage{U'\u28C0', 11}));
}

TEST(CellImage, DrawingTakesItsMostFrequentColour) {
  Frame frame;
  PaintCell(frame, 10, [](int, int) { return true; });
  PaintCell(frame, 12, [](int x, int y) { return x < 4 && y < 4; });
  EXPECT_EQ(ImageOfCell(frame, 2, 3), (CellImage{U'\u28FF', 10}));

  Frame tie;  // as many pixels of 3 as of 5
  PaintCell(tie, 5, [](int x, int) { return x < 4; });
  PaintCell(tie, 3, [](int x, int) { return x >= 4; });
  EXPECT_EQ(ImageOfCell(tie, 2, 3).colour, 3);
}

}  // namespace
}  // namespace ituma::terminal
