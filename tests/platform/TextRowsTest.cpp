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

}  // namespace
}  // namespace ituma
