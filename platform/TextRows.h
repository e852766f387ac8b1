// The frame's text grid as lines to read out: what a screen reader is told
// of the screen in the browser. Each row's printed words in UTF-8, its runs
// of blanks made one, none at either end; a word of stars and strokes alone
// (the title's big letters) is drawing, not text, and left out.
#pragma once

#include <array>
#include <string>

#include "pc/Frame.h"

namespace ituma {

using TextRows = std::array<std::string, Frame::kRows>;

TextRows TextRowsOf(const Frame& frame);

// The rows of `now` that differ from `before` and hold something, one a
// line, top to bottom.
std::string ChangedRows(const TextRows& before, const TextRows& now);

// Every row that holds something, one a line.
std::string AllRows(const TextRows& rows);

// The board in words (Frame::Description, in UTF-8) and the rows
// firstRow..lastRow (1-based) it stands for; no words: no board.
struct RowWords {
  std::string words;
  int firstRow = 0, lastRow = 0;
  int mover = 0;  // the side to move: a change is a turn's start
};

// Whether a row holds clock readings ("00:07 00:00") and nothing else.
bool IsClockRow(const std::string& row);

// What to say of a new screen: the rows that changed and hold something,
// but in place of the rows the board's words stand for, those words when
// they changed, after the clocks' row among them at a turn's start (a new
// side to move); a clock that only ticks is not said; a row that only grew
// round what it held says what it gained.
std::string SpokenChanges(const TextRows& before, const RowWords& wordsBefore, const TextRows& now,
                          const RowWords& words);

// The whole screen to say: every row that holds something, the board's
// words and its clocks' rows in place of the rows they stand for.
std::string SpokenScreen(const TextRows& rows, const RowWords& words);

}  // namespace ituma
