// The end of play and its outcome, the kind of turn, and the famine.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "Positions.h"
#include "rules/Rules.h"

namespace ituma::test {
namespace {

// Checks when a game is over and who has won, first from capture totals alone and then through a
// whole famine. Play ends once a side holds more than 24 of the 48 seeds or both hold exactly 24.
// A famine turn runs in order: count the rows, list the playable boxes, classify, mark, commit,
// switch sides. Its commit leaves all 48 seeds among the captures, so the end check that follows
// must succeed.
struct EndCase {
  int south, north;
  std::optional<Outcome> outcome;  // empty: play goes on
};

TEST(EndOfPlay, CaptureTotals) {
  const std::vector<EndCase> cases = {
      {25, 0, Outcome::SouthWon},  {0, 25, Outcome::NorthWon}, {25, 23, Outcome::SouthWon},
      {23, 25, Outcome::NorthWon}, {24, 24, Outcome::Tie},     {24, 20, std::nullopt},
      {20, 24, std::nullopt},      {24, 0, std::nullopt},      {0, 0, std::nullopt},
  };
  for (const EndCase& c : cases) {
    GameState g;
    // The opening board keeps its 48 seeds while the captures are overwritten, so the state does
    // not add up to 48 here; only the captures matter to this test.
    StartGame(g);
    g.southCaptures = c.south;
    g.northCaptures = c.north;
    EXPECT_EQ(CheckEndOfPlay(g), c.outcome.has_value()) << c.south << "/" << c.north;
    if (c.outcome) {
      EXPECT_EQ(GameOutcome(g), *c.outcome) << c.south << "/" << c.north;
    }
  }
}

TEST(ClassifyTurn, ByPlayableCount) {
  const struct {
    Counts board;
    TurnKind kind;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4}, TurnKind::Famine},
      {{0, 0, 0, 7, 0, 0, 4, 4, 4, 4, 4, 4}, TurnKind::ForcedBox},
      {{0, 1, 0, 7, 0, 0, 4, 4, 4, 4, 4, 4}, TurnKind::FreeChoice},
      {{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, TurnKind::FreeChoice},
  };
  for (const auto& c : cases) {
    GameState g = Position(Side::South, c.board);
    CountRowSeeds(g);
    BuildPlayableBoxes(g);
    EXPECT_EQ(ClassifyTurn(g), c.kind);
  }
}

struct FamineCase {
  Side mover;
  Counts board;
  int south, north;  // captures before
  int taken;
  Outcome outcome;
};

TEST(Famine, MoverTakesTheOpponentsRow) {
  const std::vector<FamineCase> cases = {
      {Side::South, {0, 0, 0, 0, 0, 0, 1, 2, 0, 3, 4, 0}, 18, 20, 10, Outcome::SouthWon},
      {Side::North, {0, 2, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}, 24, 19, 5, Outcome::Tie},
      {Side::South, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 23, 24, 1, Outcome::Tie},
      {Side::North, {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 23, 19, 6, Outcome::NorthWon},
  };
  for (const FamineCase& c : cases) {
    GameState g = Position(c.mover, c.board);
    // Replaces the even split made by Position. Captures and board must still add up to 48, as 18
    // + 20 + 10 do in the first case.
    g.southCaptures = c.south;
    g.northCaptures = c.north;
    ASSERT_EQ(SeedTotal(g), kTotalSeeds);
    ASSERT_FALSE(CheckEndOfPlay(g));
    CountRowSeeds(g);
    BuildPlayableBoxes(g);
    ASSERT_EQ(ClassifyTurn(g), TurnKind::Famine);
    const bool south = c.mover == Side::South;

    MarkFamine(g);
    // All twelve boxes are marked, empty ones and the mover's own included, though the harvest is
    // just the seeds in the opponent's row.
    EXPECT_EQ(MarkedBoxes(g).size(), 12u);
    EXPECT_EQ(south ? g.southHarvest : g.northHarvest, c.taken);
    EXPECT_EQ(south ? g.northHarvest : g.southHarvest, 0);
    EXPECT_EQ(FromBoxCounts(g.board), c.board);  // nothing moved before the confirmation
    EXPECT_EQ(g.southCaptures, c.south);
    EXPECT_EQ(g.northCaptures, c.north);

    CommitFamine(g);
    EXPECT_EQ(FromBoxCounts(g.board), Counts{});
    EXPECT_EQ(g.southCaptures, c.south + (south ? c.taken : 0));
    EXPECT_EQ(g.northCaptures, c.north + (south ? 0 : c.taken));
    EXPECT_EQ(SeedTotal(g), kTotalSeeds);

    SwitchSide(g);
    EXPECT_TRUE(CheckEndOfPlay(g));
    // In the second case NORTH goes from 19 to 24 with the 5 seeds taken and meets SOUTH's 24: a
    // tie.
    EXPECT_EQ(GameOutcome(g), c.outcome);
  }
}

}  // namespace
}  // namespace ituma::test
