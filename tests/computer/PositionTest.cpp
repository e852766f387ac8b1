// The search's fast form of a move must play exactly as the rules engine.
#include <gtest/gtest.h>

#include <random>

#include "computer/Position.h"
#include "rules/Rules.h"

namespace ituma::computer {
namespace {

// A random position of 48 seeds: some on the board, the rest captured.
GameState RandomGame(std::mt19937& rng) {
  GameState g;
  StartGame(g);
  g.board.fill(0);
  std::uniform_int_distribution<int> box(1, kBoxes), onBoard(1, kTotalSeeds);
  const int seeds = onBoard(rng);
  for (int i = 0; i < seeds; ++i) ++g.board[static_cast<std::size_t>(box(rng))];
  const int captured = kTotalSeeds - seeds;
  g.southCaptures = std::uniform_int_distribution<int>(0, captured)(rng);
  g.northCaptures = captured - g.southCaptures;
  g.sideToMove = rng() % 2 ? Side::South : Side::North;
  return g;
}

TEST(FastMove, PlaysAsTheRulesOnRandomPositions) {
  std::mt19937 rng(20261222);
  int compared = 0;
  for (int trial = 0; trial < 20000; ++trial) {
    GameState g = RandomGame(rng);
    CountRowSeeds(g);
    BuildPlayableBoxes(g);
    for (int i = 1; i <= g.playableCount; ++i) {
      const int box = g.playableBoxes[static_cast<std::size_t>(i)];
      GameState rules = g;
      SowTrial(rules, box);
      HarvestTrial(rules, box);
      CommitTrial(rules);
      Position fast = FromGame(g);
      PlayMove(fast, box);
      for (int b = 1; b <= kBoxes; ++b) {
        ASSERT_EQ(fast.box[static_cast<std::size_t>(b - 1)], rules.board[static_cast<std::size_t>(b)])
            << "box " << b << " after playing " << box;
      }
      ASSERT_EQ(fast.southCaptures, rules.southCaptures);
      ASSERT_EQ(fast.northCaptures, rules.northCaptures);
      ++compared;
    }
  }
  EXPECT_GT(compared, 50000);
}

TEST(FastMove, TurnStatusFollowsTheEndOfPlay) {
  Position p;
  p.box.fill(0);
  p.box[0] = 4;
  p.southCaptures = 25;
  p.northCaptures = 19;
  EXPECT_EQ(TurnStatus(p), GameStatus::SouthWon);
  p.southCaptures = 24;
  p.northCaptures = 20;
  EXPECT_EQ(TurnStatus(p), GameStatus::Playing);
  // NORTH to move with an empty row takes the 4 seeds left: 24 each.
  p.toMove = Side::North;
  EXPECT_EQ(TurnStatus(p), GameStatus::Tie);
}

}  // namespace
}  // namespace ituma::computer
