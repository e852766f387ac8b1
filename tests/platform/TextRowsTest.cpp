// The text grid as the browser reads it out: each row's characters with its
// blanks made one, and of two grids the rows that changed.
#include <gtest/gtest.h>

#include "pc/Services.h"
#include "platform/TextRows.h"
#include "tests/pc/FakeBackend.h"

namespace ituma {
namespace {

TEST(TextRows, EachRowReadsAsItsWordsInUtf8) {
  test::FakeBackend backend;
  Services io(backend);
  io.SetGraphicsScreen();
  PrintAt(io, 4, 20, "f       e");
  PrintAt(io, 23, 36, "OK? (Y/n)   ");
  PrintAt(io, 1, 1, "R\x8Agles");  // code page 437's e grave
  io.DrawBox(0, 0, 100, 100, 9);   // drawing is no text
  const TextRows rows = TextRowsOf(io.frame());
  EXPECT_EQ(rows[3], "f e");
  EXPECT_EQ(rows[22], "OK? (Y/n)");
  EXPECT_EQ(rows[0], "R\u00E8gles");
  EXPECT_EQ(rows[1], "");
}

TEST(TextRows, TheChangedRowsThatHoldSomething) {
  TextRows before, now;
  before[0] = "00:00";
  now[0] = "00:01";
  before[5] = now[5] = "same";
  before[18] = "SOUTH'S TURN...";  // erased: nothing to say
  now[22] = "OK? (Y/n)";
  EXPECT_EQ(ChangedRows(before, now), "00:01\nOK? (Y/n)");
  EXPECT_EQ(ChangedRows(now, now), "");
  EXPECT_EQ(AllRows(now), "00:01\nsame\nOK? (Y/n)");
}

TEST(TextRows, TheTitlesBigLettersAreDrawingNotText) {
  test::FakeBackend backend;
  Services io(backend);
  io.SetGraphicsScreen();
  PrintAt(io, 8, 18, "*******     *********      **   **");
  PrintAt(io, 7, 48, "/              /");
  PrintAt(io, 20, 53, "(c) L.MAKOWE 1989 V.1.9");
  PrintAt(io, 5, 10, "a*b");
  const TextRows rows = TextRowsOf(io.frame());
  EXPECT_EQ(rows[7], "");
  EXPECT_EQ(rows[6], "");
  EXPECT_EQ(rows[19], "(c) L.MAKOWE 1989 V.1.9");
  EXPECT_EQ(rows[4], "a*b") << "a star among letters is text";
}

TEST(TextRows, ClockRowsHoldClockReadingsAlone) {
  const struct {
    const char* row;
    bool clocks;
  } cases[] = {
      {"00:07 00:00", true}, {"12:34", true}, {"00:07 NORTH", false}, {"0:07", false}, {"00-07", false},
      {"00:07 00:0", false}, {"", false},     {"4 4 4 4 4 4", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsClockRow(c.row), c.clocks) << c.row;
}

// The board's words stand for its rows: they are said when they change (a
// turn's start), with the clocks; a clock that only ticks, or a count row
// alone, is not said; the rows below the board are said as before.
TEST(TextRows, TheBoardsWordsAreSaidInPlaceOfItsRows) {
  TextRows before, now;
  before[1] = "00:00 00:00";
  before[7] = before[11] = "4 4 4 4 4 4";
  before[18] = "SOUTH'S TURN...";
  const RowWords start{"a 4, b 4. A 4, B 4. SOUTH'S TURN.", 1, 16, 1};
  now = before;
  now[1] = "00:01 00:00";
  EXPECT_EQ(SpokenChanges(before, start, now, start), "") << "a tick";
  now[11] = "4 4 5 5 5";
  const RowWords trial{"a 4, b 4. A 4, B 5. SOUTH'S TURN.", 1, 16, 1};
  EXPECT_EQ(SpokenChanges(before, start, now, trial), "a 4, b 4. A 4, B 5. SOUTH'S TURN.") << "the same turn";
  now[18] = "NORTH'S TURN...";
  const RowWords moved{"a 4, b 4. A 4, B 0. NORTH'S TURN.", 1, 16, 2};
  EXPECT_EQ(SpokenChanges(before, start, now, moved),
            "00:01 00:00\na 4, b 4. A 4, B 0. NORTH'S TURN.\nNORTH'S TURN...");
  EXPECT_EQ(SpokenScreen(now, moved), "00:01 00:00\na 4, b 4. A 4, B 0. NORTH'S TURN.\nNORTH'S TURN...");
  // No board: every changed row, as ChangedRows says them, but a row that
  // grew round what it held says what it gained.
  EXPECT_EQ(SpokenChanges(before, {}, now, {}), ChangedRows(before, now));
  TextRows notice, more;
  notice[23] = "(c) L.MAKOWE 1989 V.1.9";
  more[23] = "EGA - 16 colors (c) L.MAKOWE 1989 V.1.9";
  more[22] = "OK? (Y/n)";
  EXPECT_EQ(SpokenChanges(notice, {}, more, {}), "OK? (Y/n)\nEGA - 16 colors");
  EXPECT_EQ(SpokenScreen(now, {}), AllRows(now));
}

}  // namespace
}  // namespace ituma
