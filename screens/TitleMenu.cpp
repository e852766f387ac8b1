// The title screen, built up step by step with a pause after each step, and
// the menu Play, Rules, End worked with SPACE and ENTER.
#include <array>
#include <string>

#include "pc/PcKeys.h"
#include "screens/Box.h"
#include "screens/Geometry.h"
#include "screens/Logo.h"
#include "screens/Screens.h"

namespace ituma {
namespace {

constexpr int kTitleBoxColour = 13;
constexpr int kNoticeColour = 14;
constexpr std::array<int, 3> kNamePieceColours = {11, 15, 12};
constexpr int kVersionColour = 15;
constexpr std::array<int, kLogoGlyphs + 1> kGlyphColours = {0, 14, 13, 13, 13, 13};
constexpr int kMarkColour = 14;
constexpr int kMenuInnerFrameColour = 14;
constexpr int kMenuOuterFrameColour = 13;
constexpr int kStepPause = 5;

constexpr int kNoticeRow = 23;
constexpr int kLabelRow = 23;
constexpr int kFirstMarkRow = 7, kFirstMarkColumn = 48;
constexpr int kSecondMarkRow = 7, kSecondMarkColumn = 63;

// The menu's colours (its place: screens/Geometry.h).
constexpr int kHighlightColour = 15;
constexpr int kItemColour = 7;
constexpr int kHintColour = 12;
constexpr int kMenuPause = 5;

void DrawGlyph(Services& io, int n) {
  io.SetColor(kGlyphColours[static_cast<std::size_t>(n)]);
  for (const GlyphLine& line : LogoGlyph(n)) {
    io.MoveCursor(line.row, line.column);
    io.PrintText(line.text);
  }
}

// The author's name, characters 5-12 of the notice, again in three colours.
void PrintNamePieces(Services& io, const Edition& ed) {
  const std::string_view notice = ed.notice;
  PrintAt(io, kNoticeRow, ed.namePieceColumns[0], kNamePieceColours[0], notice.substr(4, 3));
  PrintAt(io, kNoticeRow, ed.namePieceColumns[1], kNamePieceColours[1], notice.substr(7, 2));
  PrintAt(io, kNoticeRow, ed.namePieceColumns[2], kNamePieceColours[2], notice.substr(9, 3));
}

void PrintVersion(Services& io, const Edition& ed) {
  PrintAt(io, ed.versionAt.row, ed.versionAt.column, kVersionColour, ed.version);
}

MenuChoice ChoiceOf(int item) {
  switch (item) {
    case 1:
      return MenuChoice::Play;
    case 2:
      return MenuChoice::Rules;
    default:
      return MenuChoice::End;
  }
}

}  // namespace

void TitleScreen(Services& io, const Edition& ed) {
  // Start-up.
  io.SetGraphicsScreen();
  io.ClearScreen();

  // The author's notice and the version, each in its box.
  DrawBox(io, ed.noticeBox, kTitleBoxColour);
  DrawBox(io, ed.versionBox, kTitleBoxColour);
  PrintAt(io, kNoticeRow, ed.noticeColumn, kNoticeColour, ed.notice);
  if (ed.versionBeforeNamePieces) {
    PrintVersion(io, ed);
    PrintNamePieces(io, ed);
  } else {
    PrintNamePieces(io, ed);
    PrintVersion(io, ed);
  }
  io.Pause(kStepPause);

  // The logo, letter by letter, with the two marks.
  DrawGlyph(io, 1);
  io.Pause(kStepPause);
  DrawGlyph(io, 2);
  io.Pause(kStepPause);
  DrawGlyph(io, 3);
  io.Pause(kStepPause);
  PrintAt(io, kFirstMarkRow, kFirstMarkColumn, kMarkColour, "/");
  io.Pause(kStepPause);
  DrawGlyph(io, 4);
  io.Pause(kStepPause);
  DrawGlyph(io, 5);
  io.Pause(kStepPause);
  PrintAt(io, kSecondMarkRow, kSecondMarkColumn, kMarkColour, "/");
  io.Pause(kStepPause);

  // The label, one character at a time, each in its own colour.
  DrawBox(io, ed.labelBox, kTitleBoxColour);
  for (int i = 0; i < ed.labelLength; ++i) {
    const LabelLetter& letter = ed.label[static_cast<std::size_t>(i)];
    PrintAt(io, kLabelRow, letter.column, letter.colour, std::string_view(&letter.character, 1));
  }
  io.Pause(kStepPause);

  // The double frame around the menu.
  DrawBox(io, kMenuInnerFrame, kMenuInnerFrameColour);
  DrawBox(io, kMenuOuterFrame, kMenuOuterFrameColour);
}

MenuChoice MainMenu(Services& io, const Edition& ed) {
  int selected = 1;
  for (;;) {
    // The items, the selected one highlighted.
    for (int item = 1; item <= 3; ++item) {
      PrintAt(io, kMenuRow + item - 1, kMenuColumn, item == selected ? kHighlightColour : kItemColour,
              ed.menuItems[static_cast<std::size_t>(item - 1)]);
    }

    // The eye on the lit item.
    FocusOn(io, kMenuRow + selected - 1, kMenuColumn, ed.menuItems[static_cast<std::size_t>(selected - 1)]);

    // One fresh key; the clocks are not running.
    const std::string key = WaitKey(io, nullptr, MenuWait(selected));

    // ENTER takes the selected item.
    if (keys::kEnter.Is(key)) return ChoiceOf(selected);

    // SPACE moves the highlight on, from the last item back to the first.
    if (keys::kSpace.Is(key)) {
      selected = selected % 3 + 1;
      continue;
    }

    // Any other key: the tone and the hint over the items for a while.
    io.Tone(kWrongKeyHz, kWrongKeyTicks);
    for (int line = 0; line < 3; ++line) {
      PrintAt(io, kMenuRow + line, kMenuColumn, kHintColour, ed.menuHint[static_cast<std::size_t>(line)]);
    }
    FocusOn(io, kMenuRow, kMenuColumn, ed.menuHint[0]);
    io.Pause(kMenuPause);
  }
}

}  // namespace ituma
