// The game state's own operations: a new game, the turn, the row counts,
// the playable list and the cursor.
#include <gtest/gtest.h>

#include <vector>

#include "Positions.h"
#include "rules/Rules.h"

namespace ituma::test {
namespace {

// Drives the steps that prepare a turn on hand-made positions, without playing a move. Stale
// values are planted first where an operation must reset or ignore them: old marks and harvests, a
// trial board, a longer list. Rows are counted and listed straight from the board, and the cursor
// then moves over places in that list, not over box numbers.
TEST(StartGame, ResetsAGameInProgress) {
  GameState g = Position(Side::South, {0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 1});
  g.harvestMark[3] = 1;
  g.southHarvest = 2;
  g.northHarvest = 3;

  StartGame(g);

  for (int b = 1; b <= kBoxes; ++b) {
    EXPECT_EQ(g.board[b], 4) << "box " << b;
    EXPECT_EQ(g.harvestMark[b], 0) << "box " << b;
  }
  EXPECT_EQ(SeedTotal(g), kTotalSeeds);
  EXPECT_EQ(g.southCaptures, 0);
  EXPECT_EQ(g.northCaptures, 0);
  EXPECT_EQ(g.southHarvest, 0);
  EXPECT_EQ(g.northHarvest, 0);
  SwitchSide(g);
  // The first switch after a new game must give SOUTH the move, so StartGame has to reset the side
  // as well: left at SOUTH from the old game, it would become NORTH here.
  EXPECT_EQ(g.sideToMove, Side::South);
  SwitchSide(g);
  EXPECT_EQ(g.sideToMove, Side::North);
}

TEST(CountRowSeeds, EachRowFromBoard) {
  GameState g = Position(Side::South, {1, 2, 3, 0, 0, 4, 5, 0, 0, 0, 0, 6});
  g.trialBoard[1] = 30;  // never read
  CountRowSeeds(g);
  EXPECT_EQ(g.southRowSeeds, 10);
  EXPECT_EQ(g.northRowSeeds, 11);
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
    g.playableBoxes = {0, 1, 2, 3, 4, 5, 6};
    g.playableCount = 6;
    BuildPlayableBoxes(g);
    // Entries start at index 1, so both ends of the range are shifted by one.
    std::vector<int> list(g.playableBoxes.begin() + 1, g.playableBoxes.begin() + 1 + g.playableCount);
    EXPECT_EQ(list, c.expected);
  }
}

TEST(NextBox, WrapsOverThePlayableList) {
  GameState g = Position(Side::North, {4, 4, 4, 4, 4, 4, 2, 0, 1, 0, 0, 9});
  BuildPlayableBoxes(g);
  g.cursor = 1;
  std::vector<int> cursors;
  for (int i = 0; i < 4; ++i) {
    NextBox(g);
    cursors.push_back(g.cursor);
  }
  // Boxes 7, 9 and 12 make a list of three, so the cursor goes from 3 back to 1, not to 0.
  EXPECT_EQ(cursors, (std::vector<int>{2, 3, 1, 2}));

  GameState single = Position(Side::South, {0, 0, 0, 6, 0, 0, 4, 4, 4, 4, 4, 4});
  BuildPlayableBoxes(single);
  single.cursor = 1;
  NextBox(single);
  NextBox(single);
  EXPECT_EQ(single.cursor, 1);
}

}  // namespace
}  // namespace ituma::test
