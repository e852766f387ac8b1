// A move tried on trialBoard and then made final, over a table of positions.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Positions.h"
#include "rules/Rules.h"

namespace ituma::test {
namespace {

// Tries moves on the trial board, checks what they would harvest, then commits them and checks the
// result. A table of positions covers the harvest walk and its stops, while an exhaustive loop
// compares the sowing itself with a seed-by-seed reference. The order is sow, harvest, commit: the
// harvest walk marks boxes and adds up the pending harvest but leaves their seeds on the trial
// board, and only the commit empties them and credits the mover. The last tests cover a preview
// that is replaced by another and a harvest that leaves the opponent without seeds.
struct MoveCase {
  std::string name;
  Side mover;
  Counts board;
  int box;
  Counts trial;  // trialBoard after the harvest walk: harvested boxes still full
  int lastBox;
  std::vector<int> marked;
  int harvest;  // the mover's pending harvest
};

// A case as gtest prints it in a failure: its name, the mover, the board, the box.
void PrintTo(const MoveCase& c, std::ostream* out) {
  *out << c.name << ": " << (c.mover == Side::South ? "SOUTH" : "NORTH") << " plays box " << c.box << " of";
  for (int seeds : c.board) *out << ' ' << seeds;
}

const Side S = Side::South;
const Side N = Side::North;

// The harvest walk goes back from the last box sown while it meets opponent's boxes holding 2 or
// 3. In ElevenSeedsWalkStoppedByFour the last seed falls in box 12, which then holds 2; box 11
// holds 3 and box 10 holds 4, so the walk stops with 2 + 3 = 5 and boxes 7 to 9 stay, although
// they hold 2 or 3. A full lap is 11 seeds, since the starting box is skipped: 48 seeds make four
// laps and 4 more, ending in box 5.
const std::vector<MoveCase> kMoves = {
    {"SouthBox3FourSeedsBox7From1",
     S,
     {4, 4, 4, 4, 4, 4, 1, 4, 4, 4, 4, 4},
     3,
     {4, 4, 0, 5, 5, 5, 2, 4, 4, 4, 4, 4},
     7,
     {7},
     2},
    {"SouthBox3FourSeedsBox7From2",
     S,
     {4, 4, 4, 4, 4, 4, 2, 4, 4, 4, 4, 4},
     3,
     {4, 4, 0, 5, 5, 5, 3, 4, 4, 4, 4, 4},
     7,
     {7},
     3},
    {"SouthBox3FourSeedsBox7From3",
     S,
     {4, 4, 4, 4, 4, 4, 3, 4, 4, 4, 4, 4},
     3,
     {4, 4, 0, 5, 5, 5, 4, 4, 4, 4, 4, 4},
     7,
     {},
     0},
    {"SouthWalkStopsAtOwnRowEvenOnTwo",
     S,
     {4, 4, 4, 3, 4, 1, 2, 4, 4, 4, 4, 4},
     4,
     {4, 4, 4, 0, 5, 2, 3, 4, 4, 4, 4, 4},
     7,
     {7},
     3},
    {"ElevenSeedsHarvestWholeOpponentRow",
     S,
     {11, 1, 0, 0, 0, 0, 1, 2, 1, 2, 1, 2},
     1,
     {0, 2, 1, 1, 1, 1, 2, 3, 2, 3, 2, 3},
     12,
     {7, 8, 9, 10, 11, 12},
     15},
    {"ElevenSeedsWalkStoppedByFour",
     S,
     {11, 0, 0, 0, 0, 0, 1, 2, 1, 3, 2, 1},
     1,
     {0, 1, 1, 1, 1, 1, 2, 3, 2, 4, 3, 2},
     12,
     {11, 12},
     5},
    {"SouthBox5TwelveSeedsEndsInOwnRow",
     S,
     {0, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0},
     5,
     {1, 1, 1, 1, 0, 2, 1, 1, 1, 1, 1, 1},
     6,
     {},
     0},
    {"TwelveSeedsLapSeedCountsForHarvest",
     S,
     {4, 4, 4, 4, 4, 12, 1, 0, 0, 0, 0, 0},
     6,
     {5, 5, 5, 5, 5, 0, 3, 1, 1, 1, 1, 1},
     7,
     {7},
     3},
    {"TwentyTwoSeedsTwoEachEndsBeforeStart",
     S,
     {22, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     1,
     {0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
     12,
     {7, 8, 9, 10, 11, 12},
     12},
    {"TwentyThreeSeedsThreeInNextBox",
     S,
     {23, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     1,
     {0, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
     2,
     {},
     0},
    {"NorthTwentyThreeSeedsHarvestBox1Only",
     N,
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 23},
     12,
     {3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0},
     1,
     {1},
     3},
    {"FortyEightSeedsFourLaps",
     S,
     {48, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     1,
     {0, 5, 5, 5, 5, 4, 4, 4, 4, 4, 4, 4},
     5,
     {},
     0},
    {"NorthBox12OneSeedWalkEndsAtBox1",
     N,
     {1, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 1},
     12,
     {2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 0},
     1,
     {1},
     2},
    {"NorthWalkFromBox4HarvestsFour",
     N,
     {1, 2, 1, 2, 0, 0, 0, 0, 0, 6, 0, 0},
     10,
     {2, 3, 2, 3, 0, 0, 0, 0, 0, 0, 1, 1},
     4,
     {1, 2, 3, 4},
     10},
    {"NorthWalkStoppedByOne",
     N,
     {1, 0, 1, 2, 0, 0, 0, 0, 0, 6, 0, 0},
     10,
     {2, 1, 2, 3, 0, 0, 0, 0, 0, 0, 1, 1},
     4,
     {3, 4},
     5},
    {"NorthLastSeedInOwnRow",
     N,
     {2, 2, 2, 2, 2, 2, 3, 1, 1, 1, 4, 4},
     7,
     {2, 2, 2, 2, 2, 2, 0, 2, 2, 2, 4, 4},
     10,
     {},
     0},
};

class MoveTable : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveTable, TrialThenCommit) {
  const MoveCase& c = GetParam();
  GameState g = Position(c.mover, c.board);
  // Keeps the captures that Position shared out. With 45 seeds on the board they are 1 for SOUTH
  // and 2 for NORTH, not 0, so the checks below compare with these.
  const GameState before = g;

  SowTrial(g, c.box);
  const int harvested = HarvestTrial(g, c.box);

  EXPECT_EQ(FromBoxCounts(g.trialBoard), c.trial);
  EXPECT_EQ(LastBoxSown(g, c.box), c.lastBox);
  EXPECT_EQ(MarkedBoxes(g), c.marked);
  EXPECT_EQ(harvested, static_cast<int>(c.marked.size()));
  EXPECT_EQ(c.mover == Side::South ? g.southHarvest : g.northHarvest, c.harvest);
  EXPECT_EQ(c.mover == Side::South ? g.northHarvest : g.southHarvest, 0);
  // Until the commit a move exists only on the trial board, in the marks and in the pending
  // harvest, which is what lets a player refuse it.
  EXPECT_EQ(g.board, before.board);
  EXPECT_EQ(g.southCaptures, before.southCaptures);
  EXPECT_EQ(g.northCaptures, before.northCaptures);

  CommitTrial(g);

  Counts expectedBoard = c.trial;
  // Boxes count from 1 and Counts from 0. The commit must empty exactly the marked boxes and keep
  // the rest of the trial board.
  for (int b : c.marked) expectedBoard[b - 1] = 0;
  EXPECT_EQ(FromBoxCounts(g.board), expectedBoard);
  EXPECT_EQ(g.southCaptures, before.southCaptures + (c.mover == Side::South ? c.harvest : 0));
  EXPECT_EQ(g.northCaptures, before.northCaptures + (c.mover == Side::North ? c.harvest : 0));
  EXPECT_TRUE(MarkedBoxes(g).empty());
  EXPECT_EQ(g.southHarvest, 0);
  EXPECT_EQ(g.northHarvest, 0);
  EXPECT_EQ(SeedTotal(g), kTotalSeeds);
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores, without spaces.
INSTANTIATE_TEST_SUITE_P(Moves, MoveTable, ::testing::ValuesIn(kMoves),
                         [](const ::testing::TestParamInfo<MoveCase>& param) { return param.param.name; });

// Every box and every seed count against sowing seed by seed, skipping the
// starting box; the other boxes only add their own seeds, so this is all
// there is to the sowing.
TEST(Sowing, EveryBoxAndSeedCountMatchesSeedBySeed) {
  for (int box = 1; box <= kBoxes; ++box) {
    for (int n = 1; n <= kTotalSeeds; ++n) {
      Counts board{};
      board[box - 1] = n;
      // The mover must own the box, because the side decides which row the harvest walk may take
      // from.
      GameState g = Position(InSouthRow(box) ? Side::South : Side::North, board);
      SowTrial(g, box);
      // Run before the comparison to show that the walk leaves the sown counts as they are. The
      // board is untouched too, so the reference below can start from it.
      HarvestTrial(g, box);
      const Sown sown = SowSeedBySeed(g.board, box);
      ASSERT_EQ(g.trialBoard, sown.trial) << "box " << box << ", " << n << " seeds";
      ASSERT_EQ(LastBoxSown(g, box), sown.lastBox) << "box " << box << ", " << n << " seeds";
    }
  }
}

// A refused preview leaves nothing behind: the next one starts from Board,
// with no marks and the pending harvests reset.
TEST(Preview, SecondPreviewStartsAfresh) {
  GameState g = Position(Side::South, {4, 4, 4, 4, 4, 4, 1, 4, 4, 4, 4, 4});
  SowTrial(g, 3);
  ASSERT_EQ(HarvestTrial(g, 3), 1);

  SowTrial(g, 1);
  // Box 1's four seeds end in box 5, in SOUTH's own row, so nothing is harvested and the mark the
  // first preview left on box 7 must be gone.
  EXPECT_EQ(HarvestTrial(g, 1), 0);
  // Box 3 holds 5, not 0, and box 7 holds 1 again: nothing of the first sowing is left.
  EXPECT_EQ(FromBoxCounts(g.trialBoard), (Counts{0, 5, 5, 5, 5, 4, 1, 4, 4, 4, 4, 4}));
  EXPECT_TRUE(MarkedBoxes(g).empty());
  EXPECT_EQ(g.southHarvest, 0);

  CommitTrial(g);
  EXPECT_EQ(FromBoxCounts(g.board), (Counts{0, 5, 5, 5, 5, 4, 1, 4, 4, 4, 4, 4}));
  EXPECT_EQ(SeedTotal(g), kTotalSeeds);
}

// Taking every seed of the opponent's row is an ordinary harvest; the
// opponent then meets the famine.
TEST(Preview, HarvestThatEmptiesOpponentRowLeadsToFamine) {
  GameState g = Position(Side::South, {11, 4, 4, 4, 4, 4, 1, 2, 1, 2, 1, 2});
  SowTrial(g, 1);
  // The result counts boxes, not seeds: boxes 7 to 12 hold 2, 3, 2, 3, 2, 3, which makes 15 seeds.
  ASSERT_EQ(HarvestTrial(g, 1), 6);
  CommitTrial(g);

  SwitchSide(g);
  // SOUTH started with 4 captures and now has 19, so the game is not decided by captures and
  // NORTH's empty row is met as a famine.
  ASSERT_FALSE(CheckEndOfPlay(g));
  CountRowSeeds(g);
  BuildPlayableBoxes(g);
  EXPECT_EQ(g.northRowSeeds, 0);
  EXPECT_EQ(ClassifyTurn(g), TurnKind::Famine);
}

}  // namespace
}  // namespace ituma::test
