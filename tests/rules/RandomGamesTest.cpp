// Many random games played through the turn order of the match loop, with
// the rules' invariants checked at every turn and every move compared with
// sowing seed by seed.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Positions.h"
#include "rules/Rules.h"

namespace ituma::test {
namespace {

// Plays random games with the rules functions and checks them against two independent references:
// a direct scan of the mover's row for the playable list, and seed-by-seed sowing for each tried
// move. A turn switches sides, tests for the end, counts and lists the row, then either settles a
// famine or previews one or two boxes and commits the last. The board and captures may change only
// at a commit. The generator has a fixed seed, so a failing run can be repeated.
std::vector<int> NonEmptyBoxesOf(const GameState& g) {
  std::vector<int> boxes;
  const int first = g.sideToMove == Side::South ? 1 : 7;
  for (int b = first; b < first + 6; ++b)
    if (g.board[b] > 0) boxes.push_back(b);
  return boxes;
}

enum class Ending { OverTwentyFour, Tie, Capped };

constexpr int kGames = 3000;
constexpr int kMoveCap = 2000;

TEST(RandomGames, InvariantsHoldAndGamesEndLegally) {
  std::mt19937 rng(20261222);
  int overTwentyFour = 0, ties = 0, famines = 0, capped = 0;

  for (int game = 0; game < kGames; ++game) {
    GameState g;
    StartGame(g);
    bool famineSeen = false;
    int moves = 0;
    // Stands unless the end check breaks the loop. A game whose last allowed move decides it still
    // counts as capped, since that check comes only on the next pass.
    Ending ending = Ending::Capped;
    while (moves < kMoveCap) {
      SwitchSide(g);
      ASSERT_EQ(SeedTotal(g), kTotalSeeds);
      ASSERT_TRUE(MarkedBoxes(g).empty() || famineSeen);
      if (CheckEndOfPlay(g)) {
        ending = GameOutcome(g) == Outcome::Tie ? Ending::Tie : Ending::OverTwentyFour;
        break;
      }
      ASSERT_FALSE(famineSeen) << "a famine must end the game";
      CountRowSeeds(g);
      BuildPlayableBoxes(g);
      const std::vector<int> expected = NonEmptyBoxesOf(g);
      ASSERT_EQ(std::vector<int>(g.playableBoxes.begin() + 1, g.playableBoxes.begin() + 1 + g.playableCount),
                expected);

      if (ClassifyTurn(g) == TurnKind::Famine) {
        MarkFamine(g);
        CommitFamine(g);
        famineSeen = true;
        // No move is counted, so the loop is sure to run again and the end check sees the captures
        // the famine made.
        continue;
      }

      // Sometimes a preview is refused first; it must leave no trace.
      const GameState before = g;
      int tries = std::uniform_int_distribution<int>(1, 2)(rng);
      for (int t = 1; t <= tries; ++t) {
        // The cursor counts from 1, and the famine branch above has already dealt with an empty
        // list, so the range is never empty.
        g.cursor = std::uniform_int_distribution<int>(1, g.playableCount)(rng);
        g.chosenBox = g.playableBoxes[g.cursor];
        SowTrial(g, g.chosenBox);
        const int harvested = HarvestTrial(g, g.chosenBox);
        const Sown sown = SowSeedBySeed(g.board, g.chosenBox);
        ASSERT_EQ(g.trialBoard, sown.trial);
        ASSERT_EQ(LastBoxSown(g, g.chosenBox), sown.lastBox);
        ASSERT_EQ(harvested, static_cast<int>(MarkedBoxes(g).size()));
        ASSERT_EQ(g.board, before.board);
        ASSERT_EQ(g.southCaptures, before.southCaptures);
        ASSERT_EQ(g.northCaptures, before.northCaptures);
      }
      // Read before the commit, which resets both harvests. The sum serves either mover because
      // the other side's harvest is 0.
      const int pending = g.southHarvest + g.northHarvest;
      const int moverBefore = g.sideToMove == Side::South ? g.southCaptures : g.northCaptures;
      CommitTrial(g);
      ASSERT_EQ(g.sideToMove == Side::South ? g.southCaptures : g.northCaptures, moverBefore + pending);
      ++moves;
    }
    if (famineSeen) ++famines;
    if (ending == Ending::OverTwentyFour) ++overTwentyFour;
    if (ending == Ending::Tie) ++ties;
    if (ending == Ending::Capped) ++capped;
  }

  // Games that cycle without harvesting are legal; they are only counted.
  RecordProperty("over_24", overTwentyFour);
  RecordProperty("ties", ties);
  RecordProperty("famines", famines);
  RecordProperty("capped", capped);
  std::printf("%d games: %d over 24, %d ties, %d ended by famine, %d capped at %d moves\n", kGames,
              overTwentyFour, ties, famines, capped, kMoveCap);
  // Famines are left out of the sum: such a game is already counted as a win or a tie.
  EXPECT_EQ(overTwentyFour + ties + capped, kGames);
  EXPECT_GT(overTwentyFour, 0);
}

}  // namespace
}  // namespace ituma::test
