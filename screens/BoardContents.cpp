// The board's contents: the seed count of every box, both players' captures,
// the pending harvest of the player to move, and the removal of the CAPTURE
// labels when no harvest is on display.
#include <string>
#include <string_view>

#include "pc/DecimalText.h"
#include "screens/BoardCells.h"
#include "screens/Screens.h"

namespace ituma {
namespace {

constexpr int kCountColour = 7;
constexpr int kHarvestedColour = 14;
constexpr std::string_view kBlankCount = "   ";
constexpr std::string_view kSpaces = "                ";  // enough for either eraser

// The stores' cells: captures lower left and upper right, pending harvests
// upper left and lower right.
constexpr int kSouthCapturesRow = 12, kSouthCapturesColumn = 5;
constexpr int kNorthCapturesRow = 8, kNorthCapturesColumn = 73;
constexpr int kSouthHarvestRow = 8, kSouthHarvestColumn = 5;
constexpr int kNorthHarvestRow = 12, kNorthHarvestColumn = 73;

// The rows the board's words stand for: the clocks, the letters, the pits,
// the stores and the names.
constexpr int kDescribedFirstRow = 1, kDescribedLastRow = 16;

// A count in its field: a zero is three spaces, never a digit.
void PrintCount(Services& io, int n) {
  if (n == 0) {
    io.PrintText(kBlankCount);
  } else {
    io.PrintNumber(n);
  }
}

// The board in words: NORTH's boxes a..f and store, SOUTH's A..F and
// store, every count said (an empty box "0"), the harvest a tried move
// would make, after its taker's store ("NORTH CAPTURE 2": the label beside
// the small store stands on the other side's name row, and read as a row it
// would be "SOUTH CAPTURE"), and the side to move, for the rows of the
// clocks, the pits and the stores, which a reader of the rows would hear as
// numbers without their boxes.
std::string BoardInWords(const Edition& ed, const GameState& g, const BoxCounts& board, bool harvestShown) {
  std::string words;
  const auto row = [&](int first, Side side, std::string_view store, int captures, int harvest) {
    for (int b = first; b < first + 6; ++b) {
      words += std::string(BoxLetter(b)) + " " + DecimalText(board[b]) + ", ";
    }
    words += std::string(store) + " " + DecimalText(captures);
    if (harvestShown && g.sideToMove == side && harvest != 0) {
      words += ", " + std::string(side == Side::South ? ed.southName : ed.northName) + " " +
               std::string(ed.captureLabel) + " " + DecimalText(harvest);
    }
    words += ". ";
  };
  row(7, Side::North, ed.northStore, g.northCaptures, g.northHarvest);
  row(1, Side::South, ed.southStore, g.southCaptures, g.southHarvest);
  std::string_view suffix = ed.turnSuffix;
  while (!suffix.empty() && suffix.back() == '.') suffix.remove_suffix(1);
  words += std::string(ed.turnPrefix) +
           std::string(g.sideToMove == Side::South ? ed.southName : ed.northName) + std::string(suffix) + ".";
  return words;
}

}  // namespace

void ShowBoard(Services& io, const Edition& ed, const GameState& g, const BoxCounts& board,
               bool harvestShown) {
  io.SetColor(kCountColour);

  // The twelve boxes, harvested ones in yellow.
  for (int b = 1; b <= kBoxes; ++b) {
    io.MoveCursor(CountCell(b).row, CountCell(b).column);
    if (g.harvestMark[b] == 1) io.SetColor(kHarvestedColour);
    PrintCount(io, board[b]);
    io.SetColor(kCountColour);
  }

  // The captures.
  io.MoveCursor(kSouthCapturesRow, kSouthCapturesColumn);
  PrintCount(io, g.southCaptures);
  io.MoveCursor(kNorthCapturesRow, kNorthCapturesColumn);
  PrintCount(io, g.northCaptures);

  // Both pending-harvest stores emptied.
  io.MoveCursor(kNorthHarvestRow, kNorthHarvestColumn);
  io.PrintText(kBlankCount);
  io.MoveCursor(kSouthHarvestRow, kSouthHarvestColumn);
  io.PrintText(kBlankCount);

  // No harvest on display: both CAPTURE labels go.
  if (!harvestShown) {
    const std::string_view eraser = kSpaces.substr(0, static_cast<std::size_t>(ed.captureEraserLength));
    io.MoveCursor(ed.southCaptureEraserAt.row, ed.southCaptureEraserAt.column);
    io.PrintText(eraser);
    io.MoveCursor(ed.northCaptureEraserAt.row, ed.northCaptureEraserAt.column);
    io.PrintText(eraser);
  }

  // The mover's pending harvest, in the small store on his side.
  if (harvestShown && g.sideToMove == Side::South && g.southHarvest != 0) {
    io.MoveCursor(kSouthHarvestRow, kSouthHarvestColumn);
    io.PrintNumber(g.southHarvest);
  }
  if (harvestShown && g.sideToMove == Side::North && g.northHarvest != 0) {
    io.MoveCursor(kNorthHarvestRow, kNorthHarvestColumn);
    io.PrintNumber(g.northHarvest);
  }
  io.Describe(kDescribedFirstRow, kDescribedLastRow, g.sideToMove == Side::South ? 1 : 2,
              BoardInWords(ed, g, board, harvestShown));
}

}  // namespace ituma
