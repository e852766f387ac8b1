// What the screens tests look at: texts expected at their cells in a
// colour, and a screen drawn straight onto a headless back end by a single
// screen function.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/Clocks.h"
#include "pc/Cp437.h"
#include "platform/headless/Headless.h"
#include "platform/headless/KeyScript.h"
#include "rules/Rules.h"
#include "screens/Screens.h"

namespace ituma::test {

// A text (UTF-8) at a row and column, every cell of it in `colour` ('0'..'f').
struct ExpectedText {
  int row;
  int column;
  std::string text;
  char colour;
};

inline int CodePoints(const std::string& utf8) {
  int n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// Works for a HeadlessResult and a DirectScreen alike.
template <class Screen>
void ExpectTexts(const Screen& screen, const std::vector<ExpectedText>& table) {
  for (const ExpectedText& e : table) {
    SCOPED_TRACE(::testing::Message() << "\"" << e.text << "\" at (" << e.row << "," << e.column << ")");
    const int length = CodePoints(e.text);
    EXPECT_EQ(screen.TextAt(e.row, e.column, length), e.text);
    for (int k = 0; k < length; ++k) {
      EXPECT_EQ(screen.ColourAt(e.row, e.column + k), e.colour) << "colour of column " << e.column + k;
    }
  }
}

// A text of an edition (code page 437) as UTF-8, to compare with a dump.
inline std::string Utf8(std::string_view cp437) { return Cp437ToUtf8(std::string(cp437)); }

// One screen function's work on its own: the services over a headless back
// end that has no keys, with the game state, shared texts and clocks the
// screens are handed.
class DirectScreen {
 public:
  explicit DirectScreen(const Edition& edition = EnglishEdition())
      : ed(edition), backend(KeyScript{}, 43200.0), io(backend), clocks(io, ed, g) {
    StartGame(g);
  }

  std::string TextAt(int row, int column, int length) const {
    std::string cp437;
    for (int k = 0; k < length; ++k) {
      const Frame::Cell& cell = io.frame().At(row, column + k);
      cp437 += cell.printed ? static_cast<char>(cell.character) : ' ';
    }
    return Cp437ToUtf8(cp437);
  }
  char ColourAt(int row, int column) const {
    const Frame::Cell& cell = io.frame().At(row, column);
    return cell.printed ? "0123456789abcdef"[cell.colour & 15] : '.';
  }
  int Pixel(int x, int y) const { return io.frame().Pixel(x, y); }

  const Edition& ed;
  HeadlessBackend backend;
  Services io;
  GameState g;
  Clocks clocks;
};

}  // namespace ituma::test
