// The levels below the strongest: their imperfect moves drawn from the
// position, at the share each is designed for, and the first level's missed
// captures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "computer/Player.h"

namespace ituma::computer {
namespace {

// Positions of games under way, each once: the start, then random moves.
std::vector<Position> PositionsOfGames(int count) {
  std::mt19937 rng(28);
  std::vector<Position> positions;
  while (static_cast<int>(positions.size()) < count) {
    Position p;
    p.box.fill(static_cast<std::int8_t>(kSeedsPerBox));
    const int moves = std::uniform_int_distribution<int>(0, 40)(rng);
    for (int m = 0; m < moves && TurnStatus(p) == GameStatus::Playing; ++m) {
      std::vector<int> boxes;
      for (int i = FirstOwnIndex(p.toMove); i < FirstOwnIndex(p.toMove) + 6; ++i)
        if (p.box[static_cast<std::size_t>(i)] != 0) boxes.push_back(i + 1);
      if (boxes.empty()) break;
      PlayMove(p, boxes[std::uniform_int_distribution<std::size_t>(0, boxes.size() - 1)(rng)]);
    }
    bool starved = true;
    for (int i = FirstOwnIndex(p.toMove); i < FirstOwnIndex(p.toMove) + 6; ++i)
      starved = starved && p.box[static_cast<std::size_t>(i)] == 0;
    const auto same = [&p](const Position& q) {
      return q.box == p.box && q.southCaptures == p.southCaptures && q.toMove == p.toMove;
    };
    if (TurnStatus(p) == GameStatus::Playing && !starved &&
        std::none_of(positions.begin(), positions.end(), same))
      positions.push_back(p);
  }
  return positions;
}

// Four standard deviations, in a thousand, of a share of `perMille` drawn
// at random `n` times.
double FourDeviations(int perMille, std::size_t n) {
  const double p = perMille / 1000.0;
  return 4000.0 * std::sqrt(p * (1 - p) / static_cast<double>(n));
}

TEST(Levels, ImperfectTurnsAreDrawnFromThePositionAtEachLevelsShare) {
  const std::vector<Position> positions = PositionsOfGames(4000);
  for (int level = kMinLevel; level < kMaxLevel; ++level) {
    const Level& settings = LevelOf(level);
    int imperfect = 0;
    for (const Position& p : positions) {
      const bool drawn = PlaysImperfectly(settings, level, p);
      ASSERT_EQ(PlaysImperfectly(settings, level, p), drawn);
      imperfect += drawn;
    }
    const double share = 1000.0 * imperfect / static_cast<double>(positions.size());
    EXPECT_NEAR(share, settings.imperfectPerMille,
                FourDeviations(settings.imperfectPerMille, positions.size()))
        << "level " << level;
  }
}

TEST(Levels, TwoPlayersOfALevelPlayTheSameGame) {
  for (int level = kMinLevel; level < kMaxLevel; ++level) {
    // A small budget of positions bounds each level's search, to keep the test short.
    Player a(level, Budget{0.0, 20000});
    Player b(level, Budget{0.0, 20000});
    Position p;
    p.box.fill(static_cast<std::int8_t>(kSeedsPerBox));
    for (int move = 0; move < 60 && TurnStatus(p) == GameStatus::Playing; ++move) {
      const int box = a.Choose(p).box;
      ASSERT_EQ(b.Choose(p).box, box) << "level " << level << ", move " << move;
      PlayMove(p, box);
    }
  }
}

// A level's box in a position is the same whether it comes to it fresh or
// along a game, keeping what it searched at the moves before (the positions
// a move apart share much of their searches).
TEST(Levels, ALevelPlaysTheSameBoxInAPositionWhateverCameBefore) {
  for (int level = kMinLevel; level < kMaxLevel; ++level) {
    Player seasoned(level, Budget{0.0, 20000});
    Position p;
    p.box.fill(static_cast<std::int8_t>(kSeedsPerBox));
    for (int move = 0; move < 60 && TurnStatus(p) == GameStatus::Playing; ++move) {
      const int box = seasoned.Choose(p).box;
      ASSERT_EQ(Player(level, Budget{0.0, 20000}).Choose(p).box, box)
          << "level " << level << ", move " << move;
      PlayMove(p, box);
    }
  }
}

// Where one box harvests more than any other, no box ends the game and the
// first level's own search scores that box best, it takes the harvest except
// on its imperfect turns, when it plays a box its search scores lower.
TEST(Levels, TheFirstMissesAHarvestItSeesOnItsImperfectTurnsOnly) {
  const Budget kSmall{0.0, 5000};  // a shorter search, the same imperfect turns
  const Level& first = LevelOf(kMinLevel);
  int offered = 0, missed = 0;
  for (const Position& p : PositionsOfGames(1500)) {
    int most = 0, second = 0, best = 0, playable = 0;
    bool ends = false;
    for (int i = FirstOwnIndex(p.toMove); i < FirstOwnIndex(p.toMove) + 6; ++i) {
      if (p.box[static_cast<std::size_t>(i)] == 0) continue;
      Position after;
      const int harvest = PlayMoveInto(p, after, i + 1);
      ++playable;
      ends = ends || TurnStatus(after) != GameStatus::Playing;
      if (harvest > most) {
        second = most;
        most = harvest;
        best = i + 1;
      } else {
        second = std::max(second, harvest);
      }
    }
    if (ends || playable < 2 || most == 0 || second == most) continue;
    const std::vector<Choice> scored = Player(kMinLevel, kSmall).ChooseAmongAll(p);
    const auto top = std::max_element(scored.begin(), scored.end(),
                                      [](const Choice& a, const Choice& b) { return a.score < b.score; });
    const bool unique = std::count_if(scored.begin(), scored.end(),
                                      [&](const Choice& c) { return c.score == top->score; }) == 1;
    if (top->box != best || !unique) continue;
    ++offered;
    const int box = Player(kMinLevel, kSmall).Choose(p).box;
    EXPECT_EQ(box != best, PlaysImperfectly(first, kMinLevel, p));
    missed += box != best;
  }
  ASSERT_GT(offered, 150);
  EXPECT_NEAR(1000.0 * missed / offered, first.imperfectPerMille,
              FourDeviations(first.imperfectPerMille, static_cast<std::size_t>(offered)));
}

}  // namespace
}  // namespace ituma::computer
