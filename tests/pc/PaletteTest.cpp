// The colours' contrast with the screens' black background, as the WCAG
// ratio (the lighter colour's relative luminance plus 0.05 over the
// darker's): the standard palette's as HACKING.md gives them, and the high-
// contrast set's at 7:1 or more for every colour but the background's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "pc/Palette.h"
#include "tests/support/Contrast.h"

namespace ituma {
namespace {

using test::Contrast;

// Rounded to two places, as HACKING.md's table has them.
TEST(Palette, TheStandardColoursContrastWithBlackAsDocumented) {
  const double documented[16] = {1.00, 1.58, 6.75,  7.33,  2.71, 3.29, 4.01,  9.04,
                                 2.82, 4.13, 15.82, 17.13, 6.68, 8.00, 19.69, 21.00};
  for (std::size_t i = 0; i < 16; ++i) {
    EXPECT_NEAR(Contrast(kPalette[i], kPalette[0]), documented[i], 0.005) << "colour " << i;
  }
}

TEST(Palette, EveryHighContrastColourStandsOutFromBlackBySevenToOne) {
  EXPECT_EQ(kHighContrastPalette[0], kPalette[0]) << "the background stays black";
  for (std::size_t i = 1; i < 16; ++i) {
    EXPECT_GE(Contrast(kHighContrastPalette[i], kHighContrastPalette[0]), 7.0) << "colour " << i;
    // A colour that had the contrast already is kept as it was.
    if (Contrast(kPalette[i], kPalette[0]) >= 7.0) {
      EXPECT_EQ(kHighContrastPalette[i], kPalette[i]) << i;
    }
  }
  // The lit item, bright white, still stands apart from the others' grey.
  EXPECT_GE(Contrast(kHighContrastPalette[15], kHighContrastPalette[7]), 2.0);
}

}  // namespace
}  // namespace ituma
