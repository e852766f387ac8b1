// The logo's five letters keep to their places: the rows, columns and
// widths of each line, and blanks wherever a later line is printed over.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "screens/Logo.h"

namespace ituma {
namespace {

// Checks the logo's glyph lines against a hand-written table of rows, columns and widths, then
// against each other. The first test compares line by line with PlacesOf, so the order within a
// glyph counts too. The second replays the drawing into a map of cells and looks for asterisks
// that a later print would wipe out.
struct Place {
  int row, column;
  std::size_t width;
};

std::vector<Place> PlacesOf(int glyph) {
  std::vector<Place> places;
  switch (glyph) {
    case 1:
      for (int row = 5; row <= 14; ++row) places.push_back({row, 1, 28});
      break;
    case 2:
      places.push_back({7, 24, 3});
      // The glyph slants: each row starts one column further right, from column 25 on row 8 to
      // column 31 on row 14.
      for (int row = 8; row <= 14; ++row) places.push_back({row, 17 + row, 17});
      break;
    case 3:
      for (int row = 8; row <= 14; ++row) places.push_back({row, 44, 9});
      break;
    case 4:
      for (int row = 3; row <= 14; ++row) places.push_back({row, 55, 9});
      break;
    default:
      for (int row = 8; row <= 14; ++row) places.push_back({row, 59, row == 14 ? 14u : 9u});
  }
  return places;
}

TEST(Logo, LinesInTheirPlacesOfAsterisksAndBlanks) {
  for (int n = 1; n <= kLogoGlyphs; ++n) {
    SCOPED_TRACE(::testing::Message() << "glyph " << n);
    const auto glyph = LogoGlyph(n);
    const std::vector<Place> places = PlacesOf(n);
    // Must stop the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(glyph.size(), places.size());
    bool standsOnRow14 = false;
    for (std::size_t i = 0; i < places.size(); ++i) {
      EXPECT_EQ(glyph[i].row, places[i].row);
      EXPECT_EQ(glyph[i].column, places[i].column);
      EXPECT_EQ(glyph[i].text.size(), places[i].width) << "row " << places[i].row;
      EXPECT_EQ(glyph[i].text.find_first_not_of("* "), std::string_view::npos);
      if (glyph[i].row == 14 && glyph[i].text.find('*') != std::string_view::npos) standsOnRow14 = true;
    }
    EXPECT_TRUE(standsOnRow14);
  }
}

TEST(Logo, AnEarlierLetterIsBlankWhereALaterLineIsPrinted) {
  // Who prints each cell last, in drawing order, with the two marks.
  std::map<std::pair<int, int>, int> last;  // cell -> step (glyph 1..5; marks 3.5 and 5.5 as 35, 55)
  // Steps of ten leave room for the marks at 35 and 55, which then never equal a glyph's step.
  const auto stepOf = [](int glyph) { return glyph * 10; };
  for (int n = 1; n <= kLogoGlyphs; ++n) {
    for (const GlyphLine& line : LogoGlyph(n)) {
      for (std::size_t k = 0; k < line.text.size(); ++k)
        last[{line.row, line.column + static_cast<int>(k)}] = stepOf(n);
    }
    if (n == 3) last[{7, 48}] = 35;
  }
  last[{7, 63}] = 55;
  for (int n = 1; n <= kLogoGlyphs; ++n) {
    for (const GlyphLine& line : LogoGlyph(n)) {
      for (std::size_t k = 0; k < line.text.size(); ++k) {
        const int column = line.column + static_cast<int>(k);
        // A later blank counts as well, since printing it erases what was there. Glyph 4 covers
        // columns 55 to 63 on row 7, so its last character there must be blank: the mark at (7,63)
        // owns that cell with step 55, not 40.
        if (last[{line.row, column}] != stepOf(n)) {
          EXPECT_EQ(line.text[k], ' ') << "glyph " << n << " at (" << line.row << "," << column << ")";
        }
      }
    }
  }
}

}  // namespace
}  // namespace ituma
