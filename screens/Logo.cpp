// The five letters of the logo. They are drawn one after another, and a
// later letter's lines are printed whole over an earlier one's cells, so
// wherever a later line reaches, the earlier letter holds blanks. That is
// why the right leg of the M rides on the A's lines: the A covers the M's
// rows from column 59 on.
#include "screens/Logo.h"

#include <array>

namespace ituma {
namespace {

// I: ten lines of 28 characters from column 1; the letter stands in rows
// 8-14, columns 18-24, clear of the T's lines that start at column 24 on
// row 7 and at column 25 on row 8.
constexpr std::array<GlyphLine, 10> kI = {{
    {5, 1, "                            "},
    {6, 1, "                            "},
    {7, 1, "                            "},
    {8, 1, "                 *******    "},
    {9, 1, "                   ***      "},
    {10, 1, "                   ***      "},
    {11, 1, "                   ***      "},
    {12, 1, "                   ***      "},
    {13, 1, "                   ***      "},
    {14, 1, "                 *******    "},
}};

// T: three characters at row 7, then seven lines of 17 characters, each
// starting one column further right than the one above; the letter itself
// stands upright: the bar in columns 30-38, the stem in columns 33-35.
constexpr std::array<GlyphLine, 8> kT = {{
    {7, 24, "   "},
    {8, 25, "     *********   "},
    {9, 26, "       ***       "},
    {10, 27, "      ***        "},
    {11, 28, "     ***         "},
    {12, 29, "    ***          "},
    {13, 30, "   ***           "},
    {14, 31, "  ***            "},
}};

// U: seven lines of 9 characters from column 44.
constexpr std::array<GlyphLine, 7> kU = {{
    {8, 44, " **   ** "},
    {9, 44, " **   ** "},
    {10, 44, " **   ** "},
    {11, 44, " **   ** "},
    {12, 44, " **   ** "},
    {13, 44, " **   ** "},
    {14, 44, "  *****  "},
}};

// M: twelve lines of 9 characters from column 55; rows 3-7 stay blank, and
// from row 8 on only columns 55-58 are the M's own.
constexpr std::array<GlyphLine, 12> kM = {{
    {3, 55, "         "},
    {4, 55, "         "},
    {5, 55, "         "},
    {6, 55, "         "},
    {7, 55, "         "},
    {8, 55, "*        "},
    {9, 55, "** *     "},
    {10, 55, "* *      "},
    {11, 55, "*        "},
    {12, 55, "*        "},
    {13, 55, "*        "},
    {14, 55, "*        "},
}};

// A: seven lines from column 59, of 9 characters and 14 on row 14. Column
// 59 carries the M's right leg; the A stands in columns 62-66.
constexpr std::array<GlyphLine, 7> kA = {{
    {8, 59, "*   ***  "},
    {9, 59, "*  *   * "},
    {10, 59, "*  *   * "},
    {11, 59, "*  ***** "},
    {12, 59, "*  *   * "},
    {13, 59, "*  *   * "},
    {14, 59, "*  *   *      "},
}};

}  // namespace

std::span<const GlyphLine> LogoGlyph(int n) {
  switch (n) {
    case 1:
      return kI;
    case 2:
      return kT;
    case 3:
      return kU;
    case 4:
      return kM;
    default:
      return kA;
  }
}

}  // namespace ituma
