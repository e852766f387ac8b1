// The board screen of a game: the double frame, the twelve pits with their
// letters, the four stores, the players' names, the ESC hint and the two
// framed clocks at "00:00".
#include <array>
#include <string>

#include "screens/BoardCells.h"
#include "screens/Box.h"
#include "screens/ClockFace.h"
#include "screens/Geometry.h"
#include "screens/MessageRows.h"
#include "screens/Screens.h"

namespace ituma {
namespace {

// Where each box's letter stands: row 16 under the lower pits, row 4 over the
// upper ones, in the cell just left of the pit's centre line.
struct LabelCells {
  std::array<int, kBoxes + 1> LabelRow{};
  std::array<int, kBoxes + 1> LabelColumn{};
};

constexpr LabelCells MakeLabelCells() {
  LabelCells cells;
  for (int i = 1; i <= kBoxesPerRow; ++i) {
    cells.LabelRow[i] = 16;
    cells.LabelRow[kBoxesPerRow + i] = 4;
    cells.LabelColumn[i] = 8 * i + 12;
    cells.LabelColumn[kBoxesPerRow + i] = 68 - 8 * i;
  }
  return cells;
}

constexpr LabelCells kLabelCells = MakeLabelCells();

constexpr int kFrameOuterColour = 9;
constexpr int kFrameInnerColour = 11;
constexpr int kLetterColour = 10;
constexpr int kEscHintColour = 13;
constexpr int kClockFrameColour = 14;

constexpr double kPitAspect = 0.65;
constexpr double kStoreAspect = 0.73;

constexpr const char* kClockAtZero = "00:00";

}  // namespace

void DrawBoardScreen(Services& io, const Edition& ed, ClockService& clocks) {
  // A black screen.
  io.ClearScreen();
  io.SetColor(0);

  // The double frame.
  io.DrawBox(95, 70, 544, 196, kFrameOuterColour);
  io.DrawBox(99, 73, 540, 193, kFrameInnerColour);

  // The pits: two rings each, the upper row then the lower row per column.
  for (int k = 0; k < kBoxesPerRow; ++k) {
    const int x = PitX(k);
    io.DrawEllipse(x, kNorthPitY, 25, kFrameInnerColour, kPitAspect);
    io.DrawEllipse(x, kNorthPitY, 28, kFrameOuterColour, kPitAspect);
    io.DrawEllipse(x, kSouthPitY, 25, kFrameInnerColour, kPitAspect);
    io.DrawEllipse(x, kSouthPitY, 28, kFrameOuterColour, kPitAspect);
  }

  // The stores: SOUTH's pending harvest and captures on the left, NORTH's
  // captures and pending harvest on the right.
  io.DrawEllipse(48, 102, 23, kFrameInnerColour, kStoreAspect);
  io.DrawEllipse(48, 102, 26, kFrameOuterColour, kStoreAspect);
  io.DrawEllipse(48, 158, 30, kFrameInnerColour, kStoreAspect);
  io.DrawEllipse(48, 158, 33, kFrameOuterColour, kStoreAspect);
  io.DrawEllipse(591, 105, 30, kFrameInnerColour, kStoreAspect);
  io.DrawEllipse(591, 105, 33, kFrameOuterColour, kStoreAspect);
  io.DrawEllipse(591, 161, 23, kFrameInnerColour, kStoreAspect);
  io.DrawEllipse(591, 161, 26, kFrameOuterColour, kStoreAspect);

  // The letters; and each box's letter in its ring, two cells before its
  // count, for a terminal that shows no drawing.
  ShowBoxLabels(io);
  for (int b = 1; b <= kBoxes; ++b) io.LabelCells(CountCell(b).row, CountCell(b).column - 2, BoxLetter(b));

  // The players' names, still in the letters' colour.
  PrintAt(io, ed.southNameAt.row, ed.southNameAt.column, ed.southName);
  PrintAt(io, ed.northNameAt.row, ed.northNameAt.column, ed.northName);

  // ESC abandons a game; the hint says so.
  io.SetColor(kEscHintColour);
  PrintAt(io, rows::kQuestion, rows::kEscHintColumn, ed.escHint);

  // Both clocks start from zero now.
  clocks.ResetClocks();

  // The clocks in their frames.
  DrawBox(io, ed.southClockFrame, kClockFrameColour);
  io.SetColor(kClockColour);
  PrintAt(io, kClockRow, ed.southClockColumn, kClockAtZero);
  DrawBox(io, ed.northClockFrame, kClockFrameColour);
  io.SetColor(kClockColour);
  PrintAt(io, kClockRow, ed.northClockColumn, kClockAtZero);
}

void ShowBoxLabels(Services& io) {
  io.SetColor(kLetterColour);
  for (int b = 1; b <= kBoxes; ++b) {
    io.MoveCursor(kLabelCells.LabelRow[b], kLabelCells.LabelColumn[b]);
    io.PrintText(BoxLetter(b));
  }
}

}  // namespace ituma
