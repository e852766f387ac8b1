// The text side of the services: where prints land, how they wrap and
// scroll, the number formats, colours, the trace, the timer and the waits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>

#include "pc/Font.h"
#include "pc/Services.h"
#include "pc/TimerTicks.h"
#include "pc/Trace.h"
#include "tests/pc/FakeBackend.h"

namespace ituma {
namespace {

class ServicesTest : public ::testing::Test {
 protected:
  ServicesTest() : trace(traceText), io(backend, &trace) { io.SetGraphicsScreen(); }

  // The characters printed in one row from `column`, '.' for unprinted.
  std::string Row(int row, int column = 1, int length = 80) const {
    std::string text;
    for (int c = column; c < column + length; ++c) {
      const Frame::Cell& cell = io.frame().At(row, c);
      text += cell.printed ? static_cast<char>(cell.character) : '.';
    }
    return text;
  }
  std::string TraceText() const { return traceText.str(); }

  test::FakeBackend backend;
  std::ostringstream traceText;
  Trace trace;
  Services io;
};

struct WrapCase {
  int row, column, length;
  int firstRow, firstColumn;  // where the text starts
  int lastRow, lastColumn;    // where its last character lands
  int cursorRow;              // the cursor afterwards, at column 1
};

void PrintTo(const WrapCase& c, std::ostream* out) {
  *out << c.length << " characters at " << c.row << "," << c.column;
}

// A case's test name: Length10At3x71.
std::string WrapName(const ::testing::TestParamInfo<WrapCase>& info) {
  return "Length" + std::to_string(info.param.length) + "At" + std::to_string(info.param.row) + "x" +
         std::to_string(info.param.column);
}

class WrapTest : public ServicesTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapTest, StartsWhereItFitsCursorBelow) {
  const WrapCase c = GetParam();
  io.MoveCursor(c.row, c.column);
  io.PrintText(std::string(static_cast<std::size_t>(c.length), 'x'));
  EXPECT_TRUE(io.frame().At(c.firstRow, c.firstColumn).printed);
  EXPECT_TRUE(io.frame().At(c.lastRow, c.lastColumn).printed);
  if (c.lastColumn < 80) {
    EXPECT_FALSE(io.frame().At(c.lastRow, c.lastColumn + 1).printed);
  }
  if (c.firstColumn > 1) {
    EXPECT_FALSE(io.frame().At(c.firstRow, c.firstColumn - 1).printed);
  }
  if (c.firstRow != c.row) {
    EXPECT_EQ(Row(c.row), std::string(80, '.')) << "nothing stays on the row it did not fit";
  }
  EXPECT_EQ(io.CursorRow(), c.cursorRow);
  EXPECT_EQ(io.CursorColumn(), 1);
}

INSTANTIATE_TEST_SUITE_P(Texts, WrapTest,
                         ::testing::Values(WrapCase{3, 71, 10, 3, 71, 3, 80, 4},  // fits exactly
                                           WrapCase{3, 72, 10, 4, 1, 4, 10, 5},   // one too many: next row
                                           WrapCase{3, 75, 11, 4, 1, 4, 11, 5},   //
                                           WrapCase{5, 1, 100, 5, 1, 6, 20, 7},   // longer than a row
                                           WrapCase{5, 40, 100, 6, 1, 7, 20, 8},  // longer, not at column 1
                                           WrapCase{7, 1, 80, 7, 1, 7, 80, 8}),   // a whole row
                         WrapName);

TEST_F(ServicesTest, EmptyTextOnlyMovesTheCursorDown) {
  io.MoveCursor(10, 30);
  io.PrintText("");
  EXPECT_EQ(Row(10), std::string(80, '.'));
  EXPECT_EQ(io.CursorRow(), 11);
  EXPECT_EQ(io.CursorColumn(), 1);
}

TEST_F(ServicesTest, MoveCursorWithoutColumnKeepsTheColumn) {
  io.MoveCursor(4, 33);
  io.MoveCursor(9);
  io.PrintText("AB");
  EXPECT_EQ(Row(9, 33, 2), "AB");
}

// A new line from row 24 or 25 moves rows 1-24 up one row; row 25 stays.
TEST_F(ServicesTest, NewLineFromTheBottomRowsScrollsRowsOneToTwentyFour) {
  for (int row = 1; row <= 23; ++row) {
    io.MoveCursor(row, 1);
    io.PrintText(std::string(1, static_cast<char>('A' + row - 1)));
  }
  EXPECT_EQ(Row(1, 1, 1), "A") << "a new line onto row 24 does not scroll";

  io.MoveCursor(25, 1);
  io.PrintText("Y");
  EXPECT_EQ(Row(25, 1, 1), "Y") << "row 25 is not scrolled";
  EXPECT_EQ(Row(1, 1, 1), "B");
  EXPECT_EQ(Row(22, 1, 1), "W");
  EXPECT_EQ(Row(23, 1, 1), ".");
  EXPECT_EQ(io.CursorRow(), 24);

  const auto before = io.frame().pixels;
  io.MoveCursor(24, 1);
  io.PrintText("Z");
  EXPECT_EQ(Row(1, 1, 1), "C");
  EXPECT_EQ(Row(23, 1, 1), "Z");
  EXPECT_EQ(Row(24), std::string(80, '.')) << "row 24 comes up blank and unprinted";
  EXPECT_EQ(Row(25, 1, 1), "Y");
  EXPECT_EQ(io.CursorRow(), 24);
  EXPECT_EQ(io.CursorColumn(), 1);
  // The pixels moved with the cells: old row 2 is now at the top, row 24's
  // pixels are cleared and row 25's are as they were.
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 8; ++x) {
      ASSERT_EQ(io.frame().Pixel(x, y), before[static_cast<std::size_t>((y + 14) * 640 + x)]);
      ASSERT_EQ(io.frame().Pixel(x, 23 * 14 + y), 0);
      ASSERT_EQ(io.frame().Pixel(x, 24 * 14 + y), before[static_cast<std::size_t>((24 * 14 + y) * 640 + x)]);
    }
  }
}

TEST_F(ServicesTest, NumbersAndPicturesAreFormattedForTheirCells) {
  const struct {
    int n;
    const char* text;
  } numbers[] = {{0, " 0 "}, {7, " 7 "}, {12, " 12 "}, {-3, "-3 "}, {48, " 48 "}};
  for (const auto& c : numbers) {
    io.MoveCursor(3, 10);
    io.PrintText("      ");
    io.MoveCursor(3, 10);
    io.PrintNumber(c.n);
    EXPECT_EQ(Row(3, 10, static_cast<int>(std::string(c.text).size())), c.text) << c.n;
  }
  const struct {
    int a, b;
    const char* text;
  } pictures[] = {{5, 7, " 5: 7"}, {0, 0, " 0: 0"}, {12, 34, "12:34"}, {59, 9, "59: 9"}};
  for (const auto& c : pictures) {
    io.MoveCursor(2, 5);
    io.PrintMinutesSeconds(c.a, c.b);
    EXPECT_EQ(Row(2, 5, 5), c.text) << c.a << ":" << c.b;
  }
  EXPECT_NE(TraceText().find(" print 2 5 7 \" 5: 7\"\n"), std::string::npos) << TraceText();
}

TEST_F(ServicesTest, ColoursAreTakenModulo16) {
  const struct {
    int given, used;
  } cases[] = {{7, 7}, {15, 15}, {16, 0}, {17, 1}, {31, 15}, {-1, 15}, {-16, 0}, {-17, 15}};
  for (const auto& c : cases) {
    io.SetColor(c.given);
    EXPECT_EQ(io.Colour(), c.used) << c.given;
    io.MoveCursor(1, 1);
    io.PrintText("A");
    EXPECT_EQ(io.frame().At(1, 1).colour, c.used) << c.given;
  }
}

// Each character paints its whole 8 x 14 cell: the glyph in the colour, the
// rest in colour 0, whatever was drawn there before.
TEST_F(ServicesTest, ACharacterPaintsItsWholeCell) {
  io.frame().pixels.fill(5);
  io.SetColor(14);
  io.MoveCursor(3, 2);
  io.PrintText("A ");
  const auto& glyph = kFont['A'];
  int lit = 0;
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool on = (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
      lit += on;
      ASSERT_EQ(io.frame().Pixel(8 + x, 28 + y), on ? 14 : 0) << x << "," << y;
      ASSERT_EQ(io.frame().Pixel(16 + x, 28 + y), 0) << "a space erases its cell";
    }
  }
  EXPECT_GT(lit, 10) << "the glyph has pixels";
  EXPECT_EQ(io.frame().Pixel(7, 28), 5) << "the cell to the left is untouched";
  EXPECT_EQ(io.frame().Pixel(24, 28), 5) << "the cell to the right is untouched";
  EXPECT_EQ(io.frame().Pixel(8, 27), 5) << "the cell above is untouched";
  EXPECT_EQ(io.frame().Pixel(8, 42), 5) << "the cell below is untouched";
}

TEST_F(ServicesTest, ClearScreenBlanksEverythingAndHomesTheCursor) {
  io.MoveCursor(12, 40);
  io.PrintText("TEXT");
  io.DrawBox(0, 0, 639, 349, 9);
  io.ClearScreen();
  for (std::uint8_t p : io.frame().pixels) ASSERT_EQ(p, 0);
  for (const Frame::Cell& c : io.frame().cells) ASSERT_FALSE(c.printed);
  EXPECT_EQ(io.CursorRow(), 1);
  EXPECT_EQ(io.CursorColumn(), 1);
}

// Prints and drawings that leave the screen write nothing outside it.
TEST_F(ServicesTest, WhatFallsOutsideTheScreenIsClipped) {
  io.MoveCursor(5, -2);
  io.PrintText("ABCDE");
  EXPECT_EQ(Row(5, 1, 3), "DE.");
  for (int row : {0, -3, 26, 1000}) {
    io.MoveCursor(row, 1);
    io.PrintText("hidden");
  }
  io.MoveCursor(10, 81);
  io.PrintText("Q");  // does not fit on row 10: goes to row 11
  EXPECT_EQ(Row(11, 1, 1), "Q");
  io.DrawBox(-5, 340, 700, 400, 3);
  io.DrawEllipse(630, 5, 40, 2, 0.5);
  io.DrawEllipse(320, 175, 5000000, 2, 0.5);
  const Frame::Dirty& d = io.frame().dirty;
  EXPECT_GE(d.x1, 0);
  EXPECT_GE(d.y1, 0);
  EXPECT_LE(d.x2, 639);
  EXPECT_LE(d.y2, 349);
  for (int x = 0; x < 640; ++x) ASSERT_EQ(io.frame().Pixel(x, 340), 3) << x;
  EXPECT_EQ(io.frame().Pixel(639, 345), 0) << "the right edge lies off the screen";
}

TEST_F(ServicesTest, EveryChangeMarksTheFrameDirtyUntilItIsShown) {
  io.Pause(0);  // shows the frame: nothing is dirty after it
  EXPECT_TRUE(io.frame().dirty.Empty());
  io.MoveCursor(2, 3);
  io.PrintText("x");
  const Frame::Dirty& d = io.frame().dirty;
  EXPECT_EQ(d.x1, 16);
  EXPECT_EQ(d.y1, 14);
  EXPECT_EQ(d.x2, 23);
  EXPECT_EQ(d.y2, 27);
  io.SleepUntilKeyOr(0);
  EXPECT_TRUE(d.Empty());
  io.DrawBox(100, 50, 90, 60, 4);
  EXPECT_EQ(d.x1, 90);
  EXPECT_EQ(d.y1, 50);
  EXPECT_EQ(d.x2, 100);
  EXPECT_EQ(d.y2, 60);
}

TEST_F(ServicesTest, TraceRecordsEachCallWhereItReallyHappened) {
  backend.now = 43200.004;
  io.SetColor(11);
  io.MoveCursor(4, 78);
  io.PrintText("say \"hi\" \\ \x82t\x82");  // é in code page 437
  io.DrawBox(1, 2, 3, 4, 20);
  io.DrawEllipse(320, 100, 40, 14, 0.65);
  io.Tone(330, 1);
  backend.now = 86400.0 + 61.256;  // past midnight: the trace wraps
  io.Pause(3);
  const std::string expected =
      "43200.00 mode\n"
      "43200.00 print 5 1 11 \"say \\\"hi\\\" \\\\ \xC3\xA9t\xC3\xA9\"\n"
      "43200.00 box 1 2 3 4 4\n"
      "43200.00 ellipse 320 100 40 14 0.65\n"
      "43200.00 tone 330 1\n"
      "61.26 pause 3\n";
  // SetGraphicsScreen ran in the fixture at 43200.
  EXPECT_EQ(TraceText(), expected);
  ASSERT_EQ(backend.tones.size(), 1u);
  EXPECT_EQ(io.TonesStarted(), 1);
}

TEST_F(ServicesTest, ReadTimerCountsWholeTicksAndWrapsAtMidnight) {
  // A time just past a tick's start, and a nanosecond before it.
  const double tick36414 = static_cast<double>(FirstNanosecondOf(36414)) / 1e9;
  const struct {
    double now;
    Ticks timer;
  } cases[] = {
      {0.0, 0},
      {0.999 / 18.2065, 0},
      {1 / 18.2065 + 1e-9, 1},
      {2000.0, 36413},  // 18.2065 ticks a second: 2000 s are 36413 ticks exactly
      {4000.0, 72826},
      {tick36414, 36414},
      {tick36414 - 1e-9, 36413},
      {43200.0, 786520},
      {86399.99, 1573041},
      {86400.0, 0},
      {86400.0 + 10.0, 182},
  };
  for (const auto& c : cases) {
    backend.now = c.now;
    EXPECT_EQ(io.ReadTimer(), c.timer) << c.now;
  }
}

// The timer's whole-number arithmetic at the edges of ticks, seconds and the day.
TEST(TimerTicks, TicksBeginAndSecondsFallWhereTheRateSays) {
  EXPECT_EQ(kTicksPerDay, 1573042) << "readings 0 to 1573041";
  for (const Ticks t :
       {Ticks{1}, Ticks{18}, Ticks{19}, Ticks{36413}, Ticks{182065}, Ticks{786520}, kTicksPerDay - 1}) {
    const std::int64_t first = FirstNanosecondOf(t);
    EXPECT_EQ(TicksAt(first), t) << t;
    EXPECT_EQ(TicksAt(first - 1), t - 1) << t;
  }
  const struct {
    std::int64_t seconds;
    Ticks first;
  } seconds[] = {{0, 0}, {1, 19}, {2, 37}, {1999, 36395}, {2000, 36413}, {4000, 72826}, {86399, 1573024}};
  for (const auto& c : seconds) {
    EXPECT_EQ(FirstTickOfSecond(c.seconds), c.first) << c.seconds;
    EXPECT_EQ(WholeSeconds(c.first), c.seconds) << c.seconds;
    if (c.first > 0) {
      EXPECT_EQ(WholeSeconds(c.first - 1), c.seconds - 1) << c.seconds;
    }
  }
  EXPECT_EQ(TicksToSeconds(36413), 2000.0);
  EXPECT_EQ(ToNanoseconds(1868.516), 1868516000000);
  EXPECT_EQ(ToNanoseconds(1e300), 1000000000000000000) << "saturated";
}

TEST_F(ServicesTest, WaitsShowTheFrameFirst) {
  const int shown = backend.shown;
  io.Pause(5);
  EXPECT_EQ(backend.shown, shown + 1);
  EXPECT_NEAR(backend.now, 43201.0, 1e-9) << "five units are one second";
  io.SleepUntilKeyOr(43205.0);
  EXPECT_EQ(backend.shown, shown + 2);
  ASSERT_EQ(backend.deadlines.size(), 1u);
  EXPECT_EQ(backend.deadlines[0], 43205.0);
}

TEST_F(ServicesTest, ReadKeyNeverWaitsAndTracesWhatItReturns) {
  backend.keys = {"y", std::string("\0H", 2)};
  EXPECT_EQ(io.ReadKey(), "y");
  EXPECT_EQ(io.ReadKey(), std::string("\0H", 2));
  EXPECT_EQ(io.ReadKey(), "");
  EXPECT_TRUE(backend.events.empty()) << "no wait, no sleep";
  EXPECT_NE(TraceText().find(" key y\n"), std::string::npos);
  EXPECT_NE(TraceText().find(" key UP\n"), std::string::npos);
  EXPECT_EQ(TraceText().find(" key \n"), std::string::npos) << "no line for an empty read";
}

// On a busy machine time passes between the program's look at the clock and
// its poll for a key: the key is traced at that look, the moment the clocks
// shown with it were taken from (and the one the record of the keys gives it).
TEST_F(ServicesTest, AKeyIsTracedAtTheLookItWasReadAgainst) {
  const double none = std::numeric_limits<double>::infinity();
  backend.step = 0.02;
  struct Case {
    const char* what;
    double look;  // when the program reads the timer before the poll; 0: it does not
    bool pause;   // a pause before that, itself preceded by a look
    const char* line;
  } cases[] = {
      {"a look, then drawing", 43201.0, false, "43201.00 key a\n"},
      {"no look since the wait", 0, false, "43202.50 key a\n"},
      {"a look, a pause, another look", 43204.0, true, "43204.00 key a\n"},
  };
  for (const auto& c : cases) {
    traceText.str("");
    backend.keys = {"a"};
    io.SleepUntilKeyOr(none);
    if (c.pause) {
      backend.now = 43203.0;
      io.ReadTimer();
      io.Pause(1);
    }
    backend.now = c.look > 0 ? c.look : 43202.5;
    if (c.look > 0) {
      io.ReadTimer();
      io.PrintText("12");
      io.DrawBox(1, 2, 3, 4, 5);
    }
    EXPECT_EQ(io.ReadKey(), "a") << c.what;
    EXPECT_NE(TraceText().find(c.line), std::string::npos) << c.what << ":\n" << TraceText();
  }
}

TEST_F(ServicesTest, EndProgramTellsTheBackEndAndUnwinds) {
  EXPECT_THROW(io.EndProgram(), ProgramEnded);
  EXPECT_TRUE(io.Ended());
  EXPECT_EQ(backend.ended, 1);
  EXPECT_NE(TraceText().find(" end\n"), std::string::npos);
}

}  // namespace
}  // namespace ituma
