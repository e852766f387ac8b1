// The computer's choices where the answer is plain.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "computer/Endgame.h"
#include "computer/Player.h"

namespace ituma::computer {
namespace {

// SOUTH to move; `south` holds boxes 1..6, `north` boxes 7..12.
Position Make(std::array<int, 6> south, std::array<int, 6> north, int southCaptures,
              Side toMove = Side::South) {
  Position p;
  int board = 0;
  for (int i = 0; i < 6; ++i) {
    p.box[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(south[static_cast<std::size_t>(i)]);
    p.box[static_cast<std::size_t>(i + 6)] = static_cast<std::int8_t>(north[static_cast<std::size_t>(i)]);
    board += south[static_cast<std::size_t>(i)] + north[static_cast<std::size_t>(i)];
  }
  p.southCaptures = static_cast<std::int8_t>(southCaptures);
  p.northCaptures = static_cast<std::int8_t>(kTotalSeeds - board - southCaptures);
  p.toMove = toMove;
  return p;
}

// Box 6's three seeds make boxes 7, 8, 9 hold 2, 3, 2: a harvest of three boxes.
const Position kThreeBoxHarvest = Make({1, 0, 5, 0, 0, 3}, {1, 2, 1, 5, 5, 5}, 10);

TEST(Search, EveryLevelAboveRandomTakesTheThreeBoxHarvest) {
  EXPECT_EQ(HarvestOf(kThreeBoxHarvest, 6), 7);
  for (int level = 2; level <= kMaxLevel; ++level) {
    Player player(level, Budget{0.0, 200000});
    EXPECT_EQ(player.Choose(kThreeBoxHarvest).box, 6) << "level " << level;
  }
}

TEST(Search, TakesTheOnlyMoveThatHandsOverNoHarvest) {
  // No SOUTH move harvests; after every move but box 2, NORTH has a harvest.
  const Position p = Make({0, 2, 1, 1, 1, 3}, {3, 5, 4, 4, 0, 0}, 12);
  for (int box = 1; box <= 6; ++box) {
    if (p.box[static_cast<std::size_t>(box - 1)] == 0) continue;
    Position after = p;
    EXPECT_EQ(PlayMove(after, box), 0);
    int handedOver = 0;
    for (int reply = 7; reply <= 12; ++reply) {
      if (after.box[static_cast<std::size_t>(reply - 1)] != 0)
        handedOver = std::max(handedOver, HarvestOf(after, reply));
    }
    EXPECT_EQ(handedOver == 0, box == 2) << "box " << box;
  }
  EXPECT_EQ(SearchToDepth(p, 2).box, 2);
  for (int level = 3; level <= kMaxLevel; ++level) {
    Player player(level, Budget{0.0, 500000});
    EXPECT_EQ(player.Choose(p).box, 2) << "level " << level;
  }
}

TEST(Search, APositionBudgetGivesTheSameChoiceEveryTime) {
  const Position start = Make({4, 4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4}, 0);
  Player a(5, Budget{0.0, 300000});
  Player b(5, Budget{0.0, 300000});
  const Choice first = a.Choose(start);
  const Choice second = b.Choose(start);
  EXPECT_EQ(first.box, second.box);
  EXPECT_EQ(first.depth, second.depth);
  EXPECT_GE(first.depth, 6);
}

// A search told from another thread to give up stops within a few thousand
// positions of its budget of a hundred million, whether told before it began
// or while it runs, at every level; untold, a level searches as far as it
// does with nothing to tell it (its own bound of depth or positions).
TEST(Search, ASearchGivenUpFromAnotherThreadStopsSoon) {
  const Position start = Make({4, 4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4}, 0);
  constexpr std::int64_t kHundredMillion = 100'000'000;
  for (int level = kMinLevel; level <= kMaxLevel; ++level) {
    std::atomic<bool> abandon{true};
    Player told(level, Budget{0.0, kHundredMillion}, nullptr);
    EXPECT_LT(told.Choose(start, &abandon).positions, 5000) << "level " << level;
    if (level == kMaxLevel) continue;
    abandon = false;
    Player untold(level, Budget{0.0, kHundredMillion}, nullptr);
    Player alone(level, Budget{0.0, kHundredMillion}, nullptr);
    const Choice searched = alone.Choose(start);
    EXPECT_EQ(untold.Choose(start, &abandon).positions, searched.positions) << "level " << level;
    EXPECT_GT(searched.positions, 0) << "level " << level;
  }
  std::atomic<bool> abandon{false};
  Player strongest(kMaxLevel, Budget{0.0, kHundredMillion}, nullptr);
  std::thread teller([&abandon] { abandon = true; });
  const Choice choice = strongest.Choose(start, &abandon);
  teller.join();
  EXPECT_LT(choice.positions, kHundredMillion / 10);
  EXPECT_GE(choice.box, 1);
  EXPECT_LE(choice.box, 6);
}

TEST(Search, RandomLevelPlaysOnlyPlayableBoxes) {
  const Position p = Make({0, 3, 0, 0, 2, 0}, {4, 4, 4, 4, 4, 4}, 15);
  Player player(1, Budget{});
  for (int i = 0; i < 50; ++i) {
    const int box = player.Choose(p).box;
    EXPECT_TRUE(box == 2 || box == 5) << box;
  }
}

// Plain minimax: no window, no table, no ordering; a finished game is worth
// +-1000, and a line back to a position of its own path 0.
int Minimax(const Position& p, int depth, std::vector<Position>& path) {
  const GameStatus status = TurnStatus(p);
  if (status != GameStatus::Playing) {
    if (status == GameStatus::Tie) return 0;
    const bool moverWon = (status == GameStatus::SouthWon) == (p.toMove == Side::South);
    return moverWon ? 1000 : -1000;
  }
  if (depth == 0) return p.Captures(p.toMove) - p.Captures(Opponent(p.toMove));
  for (const Position& q : path)
    if (q.box == p.box && q.southCaptures == p.southCaptures && q.toMove == p.toMove) return 0;
  path.push_back(p);
  int best = -(1 << 20);
  const int first = FirstOwnIndex(p.toMove);
  for (int i = first; i < first + 6; ++i) {
    if (p.box[static_cast<std::size_t>(i)] == 0) continue;
    Position after = p;
    PlayMove(after, i + 1);
    best = std::max(best, -Minimax(after, depth - 1, path));
  }
  path.pop_back();
  return best;
}

TEST(Search, ScoresAsPlainMinimaxOnRandomPositions) {
  std::mt19937 rng(1712);
  int decided = 0;
  // Many seeds and shallow, then two seeds going round the board for long
  // enough to come back to where they were.
  for (int trial = 0; trial < 400; ++trial) {
    Position p;
    const int seeds = trial < 300 ? std::uniform_int_distribution<int>(4, 40)(rng) : 2;
    for (int i = 0; i < seeds; ++i) ++p.box[static_cast<std::size_t>(rng() % kBoxes)];
    const int captured = kTotalSeeds - seeds;
    p.southCaptures =
        static_cast<std::int8_t>(std::uniform_int_distribution<int>(0, std::min(captured, 24))(rng));
    p.northCaptures = static_cast<std::int8_t>(captured - p.southCaptures);
    p.toMove = trial % 2 ? Side::North : Side::South;
    if (TurnStatus(p) != GameStatus::Playing) continue;
    const int depth = trial < 300 ? 1 + trial % 7 : 24 + trial % 5;
    std::vector<Position> path;
    const int expected = Minimax(p, depth, path);
    const int score = CaptureValue(SearchToDepth(p, depth).score);
    const bool finished = std::abs(SearchToDepth(p, depth).score) > 1000;
    EXPECT_EQ(finished, std::abs(expected) == 1000) << "trial " << trial;
    if (!finished) {
      EXPECT_EQ(score, expected) << "trial " << trial << " depth " << depth;
    } else {  // a win found through the table may be a different number of moves away
      EXPECT_EQ(score > 0, expected > 0) << "trial " << trial;
      ++decided;
    }
  }
  EXPECT_GT(decided, 0);
}

TEST(Search, Level5PlaysFromTheEndgameTableAndScoresItsPositionsExactly) {
  const std::vector<std::uint8_t> bytes = BuildEndgameTable(6, 2);
  const auto table = EndgameTable::Over(bytes.data(), bytes.size());
  ASSERT_TRUE(table.has_value());
  std::mt19937 rng(56);
  int inTable = 0, above = 0;
  for (int trial = 0; trial < 1000; ++trial) {
    Position p;
    const int seeds = 2 + trial % 8;  // 2..9: in the table, and just above it
    for (int i = 0; i < seeds; ++i) ++p.box[static_cast<std::size_t>(rng() % kBoxes)];
    p.southCaptures = static_cast<std::int8_t>(std::uniform_int_distribution<int>(24 - seeds, 24)(rng));
    p.northCaptures = static_cast<std::int8_t>(kTotalSeeds - seeds - p.southCaptures);
    p.toMove = trial % 3 ? Side::South : Side::North;
    if (TurnStatus(p) != GameStatus::Playing) continue;
    bool starved = true;
    for (int i = FirstOwnIndex(p.toMove); i < FirstOwnIndex(p.toMove) + 6; ++i)
      starved = starved && p.box[static_cast<std::size_t>(i)] == 0;
    if (starved) continue;
    if (seeds <= 6) {
      Player player(5, Budget{0.0, 10000}, &*table);
      const Choice c = player.Choose(p);
      EXPECT_TRUE(c.exact);
      EXPECT_EQ(c.score, table->Probe(p)->value);
      EXPECT_EQ(table->ValueOfMove(p, c.box), c.score);
      ++inTable;
      continue;
    }
    // One half-move above the table: every move lands in it or ends the
    // game, or stays above it and is scored by its captures.
    // Known wins first (an end before a table position), then estimates, then
    // known losses; the value of the best.
    const auto rank = [](bool ends, bool known, int value) {
      const int band = ends ? 60000 : 40000;
      return !known ? value : value > 0 ? band + value : value < 0 ? -band + value : 0;
    };
    int bestRank = -(1 << 20), expected = 0;
    bool allKnown = true;
    for (int i = FirstOwnIndex(p.toMove); i < FirstOwnIndex(p.toMove) + 6; ++i) {
      if (p.box[static_cast<std::size_t>(i)] == 0) continue;
      Position after;
      PlayMoveInto(p, after, i + 1);
      const bool ends = TurnStatus(after) != GameStatus::Playing;
      const bool known = ends || table->Probe(after).has_value();
      allKnown = allKnown && known;
      const int value =
          known ? *table->ValueOfMove(p, i + 1) : after.Captures(p.toMove) - after.Captures(after.toMove);
      if (rank(ends, known, value) > bestRank) {
        bestRank = rank(ends, known, value);
        expected = value;
      }
    }
    const Choice c = SearchToDepth(p, 1, &*table);
    EXPECT_EQ(CaptureValue(c.score), expected) << "trial " << trial;
    // A deeper search probes the table only where half-moves remain below,
    // as they do at the root's children: the same exact best.
    if (allKnown) {
      EXPECT_EQ(CaptureValue(SearchToDepth(p, 5, &*table).score), expected) << "trial " << trial;
    }
    above += allKnown;
  }
  EXPECT_GT(inTable, 50);
  EXPECT_GT(above, 5);
}

}  // namespace
}  // namespace ituma::computer
