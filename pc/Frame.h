// The software screen's memory: a 640 x 350 picture of palette indices with
// the 80 x 25 text grid laid over it, the outlines of its boxes and rings as
// lines through the cells, and the cell the eye is at. Every back end shows
// this; the services of the screens layer are the only writers.
#pragma once

#include <array>
#include <cstdint>

namespace ituma {

struct Frame {
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 350;
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;
  static constexpr int kCellWidth = 8;
  static constexpr int kCellHeight = 14;

  // The line of an outline drawn through a cell since it was last printed:
  // the sides of the cell it joins, whether it is a ring's, and on which
  // side of the ring the cell is, so that a back end without the picture's
  // pixels can draw the shape (the braille view draws the pixels instead).
  enum Line : std::uint8_t {
    kLineUp = 1,
    kLineDown = 2,
    kLineLeft = 4,
    kLineRight = 8,
    kLineRing = 16,      // part of a ring's outline
    kLineRingEast = 32,  // on the ring's right-hand side
  };

  // What was last printed in a text cell since the last clear, and the
  // outline drawn through it since.
  struct Cell {
    std::uint8_t character = 0;  // code page 437
    std::uint8_t colour = 0;     // 0..15
    bool printed = false;
    std::uint8_t outline = 0;     // Line bits
    std::uint8_t lineColour = 0;  // 0..15

    bool operator==(const Cell&) const = default;
  };

  // The cell that the eye is at while the program waits: the box on offer,
  // the lit menu item, the place after the question. Row 0: none. `what`
  // names what is there where the row's text alone does not (the box on
  // offer: its letter and count), code page 437, empty where nothing needs it.
  struct Focus {
    int row = 0, column = 0;
    std::array<char, 16> what{};  // NUL-terminated
    bool operator==(const Focus&) const = default;
  };

  // The part of the picture changed since a back end last showed it.
  struct Dirty {
    int x1 = kWidth, y1 = kHeight, x2 = -1, y2 = -1;  // inclusive; empty when x2 < x1
    bool Empty() const { return x2 < x1; }
    void Add(int ax1, int ay1, int ax2, int ay2) {
      if (ax1 < x1) x1 = ax1;
      if (ay1 < y1) y1 = ay1;
      if (ax2 > x2) x2 = ax2;
      if (ay2 > y2) y2 = ay2;
    }
    void All() { Add(0, 0, kWidth - 1, kHeight - 1); }
    void Clear() { *this = Dirty{}; }
  };

  // Whose keys the wait running now reads, for a back end that gives each
  // player a keyboard of their own: either player's (the menu, the pages,
  // the play-again question, and between waits), or only the side's whose
  // turn and questions they are.
  enum class Waiter : std::uint8_t { Either, South, North };

  // A character that stands for the drawing alone in a cell, for a back end
  // that shows no drawing (a pit's letter in its ring beside the count), so
  // that a row read as text still tells its boxes apart. Character 0: none.
  struct Label {
    std::uint8_t character = 0;  // code page 437
    std::uint8_t colour = 0;     // 0..15
    bool operator==(const Label&) const = default;
  };

  // The board in words, for a back end that speaks the screen: each box
  // with its letter and count, the stores, the side to move (code page 437,
  // NUL-terminated; empty where no board is shown), and the rows of the text
  // grid it stands for, which such a back end need not read out.
  struct Description {
    std::array<char, 320> text{};
    int firstRow = 0, lastRow = 0;
    int mover = 0;  // the side to move (1, 2): a change is a turn's start
    bool operator==(const Description&) const = default;
  };

  std::array<std::uint8_t, kWidth * kHeight> pixels{};  // palette indices 0..15
  std::array<Cell, kColumns * kRows> cells{};
  std::array<Label, kColumns * kRows> labels{};
  Dirty dirty;
  Focus focus;
  Description description;
  Waiter waiter = Waiter::Either;

  std::uint8_t& Pixel(int x, int y) { return pixels[static_cast<std::size_t>(y * kWidth + x)]; }
  std::uint8_t Pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y * kWidth + x)]; }
  // row 1..25, column 1..80 as the services number them
  Label& LabelAt(int row, int column) {
    return labels[static_cast<std::size_t>((row - 1) * kColumns + (column - 1))];
  }
  const Label& LabelAt(int row, int column) const {
    return labels[static_cast<std::size_t>((row - 1) * kColumns + (column - 1))];
  }
  Cell& At(int row, int column) {
    return cells[static_cast<std::size_t>((row - 1) * kColumns + (column - 1))];
  }
  const Cell& At(int row, int column) const {
    return cells[static_cast<std::size_t>((row - 1) * kColumns + (column - 1))];
  }
};

// The standard 16-colour palette, as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

}  // namespace ituma
