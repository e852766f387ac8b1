// Where the board screen shows each box: the text cell of its count and the
// letter it goes by ("A".."F" for SOUTH's boxes, left to right, "a".."f" for
// NORTH's, right to left).
#pragma once

#include <cstddef>
#include <string_view>

#include "editions/Edition.h"
#include "rules/GameState.h"
#include "rules/Rules.h"

namespace ituma {

// The count's first cell: row 12 in the lower pits, row 8 in the upper ones.
constexpr Cell CountCell(int box) {
  return InSouthRow(box) ? Cell{12, 8 * box + 11} : Cell{8, 115 - 8 * box};
}

// The box's letter as a text of one character.
constexpr std::string_view BoxLetter(int box) {
  constexpr std::string_view kLetters = " ABCDEFabcdef";  // [box]
  return kLetters.substr(static_cast<std::size_t>(box), 1);
}

}  // namespace ituma
