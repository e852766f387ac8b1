// The two text pages: the rules, which lead into a game, and the farewell,
// which ends the program.
#include "screens/Screens.h"

namespace ituma {
namespace {

constexpr int kStarsColour = 12;
constexpr int kRulesTitleColour = 13;
constexpr int kFirstLetterColour = 10;
constexpr int kTextColour = 14;
constexpr int kClosingColour = 11;
constexpr int kHeaderRow = 1;
constexpr int kClosingRow = 23;
constexpr std::string_view kStars = "*******";

}  // namespace

void RulesPage(Services& io, const Edition& ed) {
  io.ClearScreen();

  // The header; row 2 stays blank.
  PrintAt(io, kHeaderRow, ed.rulesHeaderColumns[0], kStarsColour, kStars);
  PrintAt(io, kHeaderRow, ed.rulesHeaderColumns[1], kRulesTitleColour, ed.rulesTitle);
  PrintAt(io, kHeaderRow, ed.rulesHeaderColumns[2], kStarsColour, kStars);

  // The paragraphs: each first letter apart, the text right after it.
  for (int i = 0; i < ed.rulesLineCount; ++i) {
    const RulesLine& line = ed.rulesLines[static_cast<std::size_t>(i)];
    if (!line.letter.Empty()) PrintAt(io, line.row, 1, kFirstLetterColour, line.letter);
    PrintAt(io, line.row, 1 + static_cast<int>(line.letter.Size()), kTextColour, line.text);
  }

  PrintAt(io, kClosingRow, 1, kClosingColour, ed.rulesClosing);
  FocusAfter(io, kClosingRow, 1, ed.rulesClosing);
  WaitKey(io, nullptr, AnyKeyWait());
}

void FarewellScreen(Services& io, const Edition& ed) {
  io.ClearScreen();
  io.SetColor(kTextColour);
  for (int i = 0; i < ed.farewellLineCount; ++i) {
    const PlacedText& line = ed.farewellLines[static_cast<std::size_t>(i)];
    io.MoveCursor(line.row, 1);
    io.PrintText(line.text);
  }

  PrintAt(io, kClosingRow, 1, kClosingColour, ed.farewellClosing);
  FocusAfter(io, kClosingRow, 1, ed.farewellClosing);
  WaitKey(io, nullptr, AnyKeyWait());
  io.ClearScreen();
  io.EndProgram();
}

}  // namespace ituma
