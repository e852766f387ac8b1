// The frame's text grid as lines to read out: what a screen reader is told
// of the screen in the browser. Each row's printed characters in UTF-8, its
// runs of blanks made one, none at either end.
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

}  // namespace ituma
