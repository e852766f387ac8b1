// Debug builds stop at once when a move or a famine loses or makes seeds.
#include <gtest/gtest.h>

#include "Positions.h"
#include "rules/Rules.h"

namespace ituma::test {
namespace {

TEST(DebugChecksDeathTest, SeedTotalOtherThan48Aborts) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are off in this build";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  GameState move = Position(Side::South, {4, 4, 4, 4, 4, 4, 1, 4, 4, 4, 4, 4});
  move.northCaptures -= 1;  // one seed lost
  EXPECT_DEATH(
      {
        SowTrial(move, 3);
        HarvestTrial(move, 3);
        CommitTrial(move);
      },
      "SeedTotal");

  GameState famine = Position(Side::South, {0, 0, 0, 0, 0, 0, 1, 2, 0, 3, 4, 0});
  famine.southCaptures += 1;  // one seed too many
  CountRowSeeds(famine);
  MarkFamine(famine);
  EXPECT_DEATH(CommitFamine(famine), "SeedTotal");
#endif
}

}  // namespace
}  // namespace ituma::test
