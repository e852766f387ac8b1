// The game state's own operations: a new game, the turn, the row counts,
// the playable list and the cursor.
#include <gtest/gtest.h>

#include <vector>

#include "Positions.h"
#include "rules/Rules.h"

namespace ituma::test {
namespace {

TEST(StartGame, ResetsAGameInProgress) {
  GameState g = Position(Side::South, {0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 1});
  g.HarvestMark[3] = 1;
  g.SouthHarvest = 2;
  g.NorthHarvest = 3;

  StartGame(g);

  for (int b = 1; b <= kBoxes; ++b) {
    EXPECT_EQ(g.Board[b], 4) << "box " << b;
    EXPECT_EQ(g.HarvestMark[b], 0) << "box " << b;
  }
  EXPECT_EQ(SeedTotal(g), kTotalSeeds);
  EXPECT_EQ(g.SouthCaptures, 0);
  EXPECT_EQ(g.NorthCaptures, 0);
  EXPECT_EQ(g.SouthHarvest, 0);
  EXPECT_EQ(g.NorthHarvest, 0);
  SwitchSide(g);
  EXPECT_EQ(g.SideToMove, Side::South);
  SwitchSide(g);
  EXPECT_EQ(g.SideToMove, Side::North);
}

TEST(CountRowSeeds, EachRowFromBoard) {
  GameState g = Position(Side::South, {1, 2, 3, 0, 0, 4, 5, 0, 0, 0, 0, 6});
  g.TrialBoard[1] = 30;  // never read
  CountRowSeeds(g);
  EXPECT_EQ(g.SouthRowSeeds, 10);
  EXPECT_EQ(g.NorthRowSeeds, 11);
}

struct PlayableCase {
  Side mover;
  Counts board;
  std::vector<int> expected;
};

TEST(BuildPlayableBoxes, MoversNonEmptyBoxesAscending) {
  const Side S = Side::South;
  const Side N = Side::North;
  const std::vector<PlayableCase> cases = {
      {S, {0, 3, 0, 0, 1, 0, 4, 4, 4, 4, 4, 4}, {2, 5}},
      {N, {4, 4, 4, 4, 4, 4, 2, 0, 1, 0, 0, 9}, {7, 9, 12}},
      {S, {0, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4}, {}},
      {N, {4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0}, {}},
      {N, {4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 5, 0}, {11}},
      {S, {1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 6}},
  };
  for (const PlayableCase& c : cases) {
    GameState g = Position(c.mover, c.board);
    // A list left from a fuller row must not leak into the new one.
    g.PlayableBoxes = {0, 1, 2, 3, 4, 5, 6};
    g.PlayableCount = 6;
    BuildPlayableBoxes(g);
    std::vector<int> list(g.PlayableBoxes.begin() + 1, g.PlayableBoxes.begin() + 1 + g.PlayableCount);
    EXPECT_EQ(list, c.expected);
  }
}

TEST(NextBox, WrapsOverThePlayableList) {
  GameState g = Position(Side::North, {4, 4, 4, 4, 4, 4, 2, 0, 1, 0, 0, 9});
  BuildPlayableBoxes(g);
  g.Cursor = 1;
  std::vector<int> cursors;
  for (int i = 0; i < 4; ++i) {
    NextBox(g);
    cursors.push_back(g.Cursor);
  }
  EXPECT_EQ(cursors, (std::vector<int>{2, 3, 1, 2}));

  GameState single = Position(Side::South, {0, 0, 0, 6, 0, 0, 4, 4, 4, 4, 4, 4});
  BuildPlayableBoxes(single);
  single.Cursor = 1;
  NextBox(single);
  NextBox(single);
  EXPECT_EQ(single.Cursor, 1);
}

}  // namespace
}  // namespace ituma::test
