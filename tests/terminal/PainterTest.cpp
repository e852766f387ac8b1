// What the terminal is sent: only the cells that changed, in their place and
// colour, the screen centred, the request when the terminal is too small.
#include <gtest/gtest.h>

#include "platform/terminal/Painter.h"

namespace ituma::terminal {
namespace {

Codes AnsiCodes(ColourDepth depth) {
  Codes codes;
  codes.moveTo = "\x1b[%i%p1%d;%p2%dH";
  codes.clear = "\x1b[H\x1b[2J";
  codes.reset = "\x1b[0m";
  codes.bold = "\x1b[1m";
  codes.foreground = depth == ColourDepth::kEight
                         ? "\x1b[3%p1%dm"
                         : "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  codes.background = "\x1b[4%p1%dm";
  codes.defaults = "\x1b[39;49m";
  codes.depth = depth;
  return codes;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// What is written, without the codes that set colours.
std::string WithoutColours(std::string text) {
  for (std::size_t at = text.find("\x1b["); at != std::string::npos; at = text.find("\x1b[", at)) {
    const std::size_t end = text.find_first_not_of("0123456789;", at + 2);
    if (end != std::string::npos && text[end] == 'm') {
      text.erase(at, end + 1 - at);
    } else {
      ++at;
    }
  }
  return text;
}

TEST(Painter, WritesOnlyWhatChanged) {
  Painter painter(AnsiCodes(ColourDepth::kSixteen));
  painter.Resize(25, 80);
  const std::string first = painter.Paint();
  EXPECT_EQ(Count(first, "\x1b[2J"), 1u);
  EXPECT_EQ(Count(first, " "), 2000u);  // every cell once, on black
  EXPECT_EQ(painter.Paint(), "");

  painter.Wanted(5, 10) = {U'X', 12};
  EXPECT_EQ(painter.Paint(), "\x1b[5;10H\x1b[91mX");
  EXPECT_EQ(painter.Paint(), "");

  // Neighbours share one move; a colour already set is not set again.
  painter.Wanted(7, 1) = {U'a', 12};
  painter.Wanted(7, 2) = {U'\u2809', 12};
  painter.Wanted(7, 3) = {U'\u00E9', 2};
  EXPECT_EQ(painter.Paint(), "\x1b[7;1Ha\xE2\xA0\x89\x1b[32m\xC3\xA9");

  // A cell set back to a blank needs no colour.
  painter.Wanted(5, 10) = {};
  EXPECT_EQ(painter.Paint(), "\x1b[5;10H ");
}

TEST(Painter, CentresTheScreenInALargerTerminal) {
  Painter painter(AnsiCodes(ColourDepth::kSixteen));
  painter.Resize(31, 100);
  painter.Paint();
  painter.Wanted(1, 1) = {U'A', 7};
  painter.Wanted(25, 80) = {U'Z', 7};
  EXPECT_EQ(painter.Paint(), "\x1b[4;11H\x1b[37mA\x1b[28;90HZ");
}

TEST(Painter, AsksForTheSizeUntilTheTerminalIsLargeEnough) {
  Painter painter(AnsiCodes(ColourDepth::kSixteen));
  painter.Wanted(3, 3) = {U'Q', 15};
  painter.Resize(20, 70);
  const std::string request = painter.Paint();
  EXPECT_NE(request.find("80 x 24"), std::string::npos) << request;
  EXPECT_NE(request.find("70 x 20"), std::string::npos) << request;
  EXPECT_EQ(request.find('Q'), std::string::npos);
  painter.Wanted(3, 4) = {U'R', 15};
  EXPECT_EQ(painter.Paint(), "");  // the request stays, nothing else is written

  painter.Resize(10, 30);  // narrower than the request: it goes on on the next rows
  const std::string narrow = painter.Paint();
  EXPECT_NE(
      narrow.find("\x1b[1;1HPlease make the terminal\x1b[2;1H80 x 24 or larger (it is\x1b[3;1H30 x 10)"),
      std::string::npos)
      << narrow;

  painter.Resize(25, 80);  // all of the screen comes back
  const std::string back = painter.Paint();
  EXPECT_NE(back.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(back.find("QR"), std::string::npos) << back;
}

// No screen of the game uses its last row: a terminal of 24 rows shows the
// other 24, at its top, until something is put on the last row; then it asks
// for the 25th, and the screen comes back once the row is blank again.
TEST(Painter, PlaysInATerminalOneRowShortWhileTheLastRowIsBlank) {
  Painter painter(AnsiCodes(ColourDepth::kSixteen));
  painter.Resize(24, 80);
  EXPECT_FALSE(painter.TooSmall());
  const std::string blank = painter.Paint();
  EXPECT_EQ(blank.find("\x1b[25;"), std::string::npos) << "no row 25 on this terminal: " << blank;
  EXPECT_NE(blank.find("\x1b[24;1H"), std::string::npos) << blank;
  painter.Wanted(1, 1) = {U'A', 7};
  painter.Wanted(24, 79) = {U'Z', 7};
  EXPECT_EQ(painter.Paint(), "\x1b[1;1H\x1b[37mA\x1b[24;79HZ");

  painter.Wanted(25, 40) = {U'!', 7};
  EXPECT_TRUE(painter.TooSmall());
  const std::string request = painter.Paint();
  EXPECT_NE(request.find("80 x 25 or larger (it is 80 x 24)"), std::string::npos) << request;
  EXPECT_EQ(request.find('!'), std::string::npos);

  painter.Wanted(25, 40) = {};
  const std::string back = painter.Paint();
  EXPECT_NE(back.find("\x1b[2J"), std::string::npos) << back;
  EXPECT_NE(back.find('A'), std::string::npos) << back;
  EXPECT_NE(back.find('Z'), std::string::npos) << back;

  painter.Resize(23, 80);  // a row fewer still
  EXPECT_NE(painter.Paint().find("80 x 24 or larger (it is 80 x 23)"), std::string::npos);
}

// The status line takes the row below the screen where the terminal has
// one, else the screen's last row while the game leaves it blank, else
// nothing: it never makes the terminal too small.
TEST(Painter, TheStatusLineGoesWhereTheScreenLeavesARow) {
  const struct {
    int rows, columns;
    const char* at;  // where the status line is written, or "" for nowhere
  } cases[] = {
      {26, 80, "\x1b[26;1H"},
      {25, 80, "\x1b[25;1H"},
      {31, 100, "\x1b[29;11H"},
      {24, 80, ""},
  };
  for (const auto& c : cases) {
    Painter painter(AnsiCodes(ColourDepth::kSixteen));
    painter.Resize(c.rows, c.columns);
    painter.SetStatus(U"Waiting for NORTH.");
    EXPECT_FALSE(painter.TooSmall()) << c.rows;
    const std::string first = painter.Paint();
    const std::size_t at = first.find("Waiting for NORTH.");
    if (*c.at == '\0') {
      EXPECT_EQ(at, std::string::npos) << first;
      EXPECT_EQ(painter.StatusRow(), -1);
      continue;
    }
    ASSERT_NE(at, std::string::npos) << c.rows << ": " << first;
    EXPECT_NE(WithoutColours(first).find(c.at + std::string("Waiting for NORTH.")), std::string::npos)
        << c.rows << ": " << first;
    EXPECT_EQ(painter.Paint(), "") << "written again unchanged";
    painter.SetStatus(U"NORTH is back.");
    const std::string changed = painter.Paint();
    EXPECT_EQ(changed.substr(0, std::string(c.at).size()), c.at) << changed;
    EXPECT_NE(changed.find("NORTH is back.    "), std::string::npos) << "the old text blanked: " << changed;
  }
}

TEST(Painter, TheStatusLineGivesTheScreensLastRowBackToTheGame) {
  Painter painter(AnsiCodes(ColourDepth::kSixteen));
  painter.Resize(25, 80);
  painter.SetStatus(U"You play SOUTH.");
  painter.Paint();
  painter.Wanted(25, 3) = {U'!', 12};
  const std::string game = painter.Paint();
  EXPECT_EQ(painter.StatusRow(), -1);
  EXPECT_EQ(game.find("SOUTH"), std::string::npos) << game;
  EXPECT_NE(game.find("\x1b[91m!"), std::string::npos) << game;
  EXPECT_NE(game.find("\x1b[25;1H"), std::string::npos) << "the status's cells written over: " << game;
  painter.Wanted(25, 3) = {};
  EXPECT_NE(painter.Paint().find("You play SOUTH."), std::string::npos) << "back once the row is blank";
  painter.SetStatus(U"");
  const std::string gone = painter.Paint();
  EXPECT_EQ(gone.find("SOUTH"), std::string::npos) << gone;
  EXPECT_NE(gone.find("\x1b[25;1H"), std::string::npos) << gone;
  EXPECT_EQ(painter.Paint(), "");

  // Below the screen, a status taken away leaves the row blank in the
  // terminal's own colours.
  painter.Resize(26, 80);
  painter.SetStatus(U"NORTH has left.");
  painter.Paint();
  painter.SetStatus(U"");
  EXPECT_EQ(painter.Paint(), "\x1b[0m\x1b[39;49m\x1b[26;1H" + std::string(80, ' '));
}

TEST(Painter, ColoursInEachDepth) {
  struct Case {
    ColourDepth depth;
    std::uint8_t colour;
    std::string expected;  // what sets the colour
  } cases[] = {
      {ColourDepth::kSixteen, 6, "\x1b[33m"},  // brown is the terminal's yellow
      {ColourDepth::kSixteen, 8, "\x1b[90m"},  // dark grey
      {ColourDepth::kSixteen, 9, "\x1b[94m"},  // light blue
      {ColourDepth::kSixteen, 14, "\x1b[93m"},
      {ColourDepth::kEight, 4, "\x1b[0m\x1b[31m\x1b[40m"},
      {ColourDepth::kEight, 12, "\x1b[0m\x1b[1m\x1b[31m\x1b[40m"},  // bright by bold
      {ColourDepth::kTrue, 6, "\x1b[38;2;170;85;0m"},
      {ColourDepth::kTrue, 13, "\x1b[38;2;255;85;255m"},
  };
  for (const Case& c : cases) {
    Painter painter(AnsiCodes(c.depth));
    painter.Resize(25, 80);
    const std::string first = painter.Paint();
    if (c.depth == ColourDepth::kTrue) {
      EXPECT_NE(first.find("\x1b[48;2;0;0;0m"), std::string::npos);
    }
    painter.Wanted(2, 2) = {U'x', c.colour};
    EXPECT_EQ(painter.Paint(), "\x1b[2;2H" + c.expected + "x") << int(c.colour);
  }
}

TEST(Painter, LeavesTheLastCellAloneWhereWritingItScrolls) {
  Codes codes = AnsiCodes(ColourDepth::kSixteen);
  codes.lastCellScrolls = true;
  Painter painter(codes);
  painter.Resize(25, 80);
  painter.Paint();
  painter.Wanted(25, 80) = {U'Z', 7};
  painter.Wanted(25, 79) = {U'Y', 7};
  EXPECT_EQ(painter.Paint(), "\x1b[25;79H\x1b[37mY");
}

// The cursor is left at the focus after each paint. Cells written while it
// stands there take it back the shorter way: saved and restored around them
// (the clock's second), or moved back where the restore would be longer (a
// colour to set back) or the terminal has no save; a new focus is moved to.
TEST(Painter, TakesTheCursorBackToTheFocusTheShorterWay) {
  struct Step {
    int row, column;  // the cell written, with the focus (12, 20) unless moved
    char32_t character;
    std::uint8_t colour;
    bool focusMoved;
    std::string withSave, withoutSave;  // what each terminal is sent
  } steps[] = {
      {2, 9, U'1', 7, false, "\x1b[2;9H\x1b[37m1\x1b[12;20H", "\x1b[2;9H\x1b[37m1\x1b[12;20H"},
      {2, 9, U'2', 7, false,
       "\x1b"
       "7\x1b[2;9H2\x1b"
       "8",
       "\x1b[2;9H2\x1b[12;20H"},
      {2, 10, U'3', 12, false, "\x1b[2;10H\x1b[91m3\x1b[12;20H", "\x1b[2;10H\x1b[91m3\x1b[12;20H"},
      {2, 10, U'4', 12, false,
       "\x1b"
       "7\x1b[2;10H4\x1b"
       "8",
       "\x1b[2;10H4\x1b[12;20H"},
      {3, 1, U'5', 12, true, "\x1b[3;1H5\x1b[14;2H", "\x1b[3;1H5\x1b[14;2H"},
  };
  for (const bool save : {true, false}) {
    Codes codes = AnsiCodes(ColourDepth::kSixteen);
    if (save) {
      codes.saveCursor =
          "\x1b"
          "7";
      codes.restoreCursor =
          "\x1b"
          "8";
    }
    Painter painter(codes);
    painter.Resize(25, 80);
    painter.SetFocus(12, 20);
    painter.Paint();
    EXPECT_EQ(painter.Paint(), "");
    for (const Step& step : steps) {
      if (step.focusMoved) painter.SetFocus(14, 2);
      painter.Wanted(step.row, step.column) = {step.character, step.colour};
      EXPECT_EQ(painter.Paint(), save ? step.withSave : step.withoutSave)
          << (save ? "with" : "without") << " a save, " << char(step.character);
      EXPECT_EQ(painter.Paint(), "");
    }
  }
}

// The request in lines as wide as the terminal: broken at spaces, never
// inside a size while a line can hold it, and shorter where rows are few.
TEST(Painter, TheRequestWrapsSoBothSizesCanBeRead) {
  const std::string english = Painter::kEnglishRequest;
  const std::string french = "Agrandissez le terminal \u00E0 {needed} au moins (il fait {size})";
  const struct {
    const std::string& text;
    const char* size;
    int width, rows;
    std::vector<std::u32string> expected;
  } cases[] = {
      {english, "79 x 24", 79, 24, {U"Please make the terminal 80 x 24 or larger (it is 79 x 24)"}},
      {english, "40 x 24", 40, 24, {U"Please make the terminal 80 x 24 or", U"larger (it is 40 x 24)"}},
      {english,
       "12 x 24",
       12,
       24,
       {U"Please make", U"the terminal", U"80 x 24 or", U"larger (it", U"is 12 x 24)"}},
      {english,
       "6 x 24",
       6,
       24,
       {U"Please", U"make", U"the", U"termin", U"al", U"80 x", U"24 or", U"larger", U"(it is", U"6 x",
        U"24)"}},
      {english, "30 x 2", 30, 2, {U"80 x 24 (30 x 2)"}},
      {english, "5 x 3", 5, 3, {U"80x24", U"(5x3)"}},
      {english, "3 x 1", 3, 1, {U"80x"}},
      {french,
       "30 x 10",
       30,
       10,
       {U"Agrandissez le terminal \u00E0", U"80 x 24 au moins (il fait", U"30 x 10)"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RequestLines(c.text, "80 x 24", c.size, c.width, c.rows), c.expected)
        << c.width << " x " << c.rows;
  }
}

TEST(Painter, TheRequestIsInTheEditionsWords) {
  Painter painter(AnsiCodes(ColourDepth::kSixteen),
                  "Agrandissez le terminal \u00E0 {needed} (il fait {size})");
  painter.Resize(24, 70);
  const std::string request = painter.Paint();
  EXPECT_NE(request.find("Agrandissez le terminal \u00E0 80 x 24 (il fait 70 x 24)"), std::string::npos)
      << request;
}

}  // namespace
}  // namespace ituma::terminal
