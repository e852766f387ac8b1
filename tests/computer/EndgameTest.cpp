// The endgame table: its numbering, its values against a brute-force
// solution played with the rules engine, and play from it that ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <thread>

#include "computer/Endgame.h"
#include "computer/Player.h"
#include "rules/Rules.h"
#include "tests/computer/BruteForce.h"

namespace ituma::computer {
namespace {

// Tables small enough to build in a test, once for all of them.
const EndgameTable& Table(int seeds) {
  // Seven slots, so `seeds` must be 0 to 6. The bytes are static as well, so they last as long as
  // the table opened over them. Filling a slot takes no lock: call this from one thread.
  static std::vector<std::uint8_t> bytes[7];
  static std::optional<EndgameTable> tables[7];
  if (!tables[seeds]) {
    bytes[seeds] = BuildEndgameTable(seeds, 2);
    tables[seeds] = EndgameTable::Over(bytes[seeds].data(), bytes[seeds].size());
  }
  return *tables[seeds];
}

// Walks each layer with NextBoard and holds Rank and Unrank to a plain counter, so the two must be
// inverses and follow the walk's order. The final count against Boards shows that the walk neither
// stops early nor runs on.
TEST(EndgameIndex, NumbersEveryBoardOnceInOrder) {
  const EndgameIndex index(8);
  for (int seeds = 0; seeds <= 8; ++seeds) {
    RelativeBoard board = EndgameIndex::FirstBoard(seeds);
    std::uint32_t expected = 0;
    do {
      ASSERT_EQ(SeedsOn(board), seeds);
      ASSERT_EQ(index.Rank(board, seeds), expected) << "seeds " << seeds;
      ASSERT_EQ(index.Unrank(expected, seeds), board);
      ++expected;
    } while (EndgameIndex::NextBoard(board));
    EXPECT_EQ(expected, index.Boards(seeds));
  }
  // The layers follow each other: b seeds, b + 1 capture counts each.
  EXPECT_EQ(index.LayerStart(1), 1u);
  // One seed can lie in any of 12 boxes, with 2 capture counts each, and the empty board takes
  // number 0: layer 2 starts at 1 + 24 = 25.
  EXPECT_EQ(index.LayerStart(2), 1u + 12u * 2u);
  EXPECT_EQ(index.Count(), index.LayerStart(8) + index.Boards(8) * 9u);
}

TEST(EndgameTable, AgreesWithABruteForceSolutionThroughTheRules) {
  const EndgameTable& table = Table(5);
  const std::vector<int> expected = BruteForce(5);
  int decided = 0;
  // Starts at 1 because number 0 is the empty board, which has no move to solve.
  for (std::uint64_t at = 1; at < table.Index().Count(); ++at) {
    ASSERT_EQ(table.At(at)->value, expected[at]) << "position " << at;
    decided += expected[at] != 0;
  }
  // Guards the test itself: if nearly every value were 0, agreement would prove little.
  EXPECT_GT(decided, 10000);
}

// Checks the table one move deep: the rules engine plays each box, and the table values the reply.
// Every sampled value must be the best of its moves, so an error would show as a disagreement
// between a position and its children.
TEST(EndgameTable, EveryValueIsTheBestOfItsMovesPlayedByTheRules) {
  const EndgameTable& table = Table(6);
  std::mt19937 rng(6);
  for (int trial = 0; trial < 20000; ++trial) {
    const int b = std::uniform_int_distribution<int>(1, 6)(rng);
    const auto rank = std::uniform_int_distribution<std::uint32_t>(
        0, static_cast<std::uint32_t>(table.Index().Boards(b) - 1))(rng);
    const RelativeBoard board = table.Index().Unrank(rank, b);
    // With b seeds on the board the captures sum to 48 - b, and this range keeps both sides at 24
    // or fewer. For b = 6, a mover with 18 leaves 24 to the other side.
    const int mover = std::uniform_int_distribution<int>(24 - b, 24)(rng);
    GameState g = GameOf(board, mover, b);
    CountRowSeeds(g);
    BuildPlayableBoxes(g);
    // A side with no playable box has no move to compare.
    if (g.playableCount == 0) continue;
    const Position p = FromGame(g);
    // Lower than any difference of captures, which cannot go below -48, so the first move always
    // replaces it.
    int best = -100;
    for (int i = 1; i <= g.playableCount; ++i) {
      // The list of playable boxes is filled from index 1, not 0.
      const int box = g.playableBoxes[static_cast<std::size_t>(i)];
      GameState after = g;
      SowTrial(after, box);
      HarvestTrial(after, box);
      CommitTrial(after);
      int worth = 0;
      // The end of play is tested before the turn passes. Only then can the other side's playable
      // boxes be built and a famine be found, which also ends the game.
      if (CheckEndOfPlay(after)) {
        worth = Difference(after, Side::South);
      } else {
        SwitchSide(after);
        CountRowSeeds(after);
        BuildPlayableBoxes(after);
        if (ClassifyTurn(after) == TurnKind::Famine) {
          MarkFamine(after);
          CommitFamine(after);
          worth = Difference(after, Side::South);
        } else {
          // The table's value is for the side to move, now NORTH, so the sign is turned to compare
          // it from SOUTH's side.
          worth = -table.Probe(FromGame(after))->value;
        }
      }
      EXPECT_EQ(table.ValueOfMove(p, box), worth) << "trial " << trial << " box " << box;
      best = std::max(best, worth);
    }
    ASSERT_EQ(table.Probe(p)->value, best) << "trial " << trial;
    EXPECT_EQ(table.ValueOfMove(p, table.BestBox(p)), best) << "trial " << trial;
  }
}

// Plays the table's best box for both sides until the game ends, and checks that the captures
// differ by exactly the value promised at the start. Every seventh board is tried, with each split
// of captures.
TEST(EndgameTable, DecidedPositionsEndWithTheirValue) {
  const EndgameTable& table = Table(6);
  const EndgameIndex& index = table.Index();
  int played = 0;
  for (int b = 1; b <= 6; ++b) {
    for (std::uint32_t rank = 0; rank < index.Boards(b); rank += 7) {
      const RelativeBoard board = index.Unrank(rank, b);
      for (int mover = 24 - b; mover <= 24; ++mover) {
        Position p;
        p.box = board;
        p.southCaptures = static_cast<std::int8_t>(mover);
        p.northCaptures = static_cast<std::int8_t>(kTotalSeeds - b - mover);
        const int value = table.Probe(p)->value;
        if (value == 0 || TurnStatus(p) != GameStatus::Playing) continue;
        Position q = p;
        int plies = 0;
        // The cap turns play that goes round for ever into a failed test instead of one that
        // hangs.
        for (; TurnStatus(q) == GameStatus::Playing && plies < 1000; ++plies) PlayMove(q, table.BestBox(q));
        ASSERT_LT(plies, 1000) << "position " << index.Of(board, b, mover) << " circles";
        const int first = FirstOwnIndex(q.toMove);
        // Famine is the case where the score has not ended the game, with neither side above 24
        // nor both at 24, yet the side to move has six empty boxes. AfterFamine then settles the
        // captures before they are compared.
        bool starved = q.southCaptures <= 24 && q.northCaptures <= 24 &&
                       !(q.southCaptures == 24 && q.northCaptures == 24);
        for (int i = first; i < first + 6 && starved; ++i) starved = q.box[static_cast<std::size_t>(i)] == 0;
        const Position end = starved ? AfterFamine(q) : q;
        // SOUTH moves first in `p`, so the value is SOUTH's difference, whoever has the turn at
        // the end.
        EXPECT_EQ(end.southCaptures - end.northCaptures, value) << "position " << index.Of(board, b, mover);
        ++played;
      }
    }
  }
  EXPECT_GT(played, 1000);
}

TEST(EndgameTable, EveryValueAndHintUpTo12SeedsReadsAsSolved) {
  std::vector<std::int8_t> values;
  std::vector<std::uint8_t> hints;
  // The callback receives solved values and hints before they are packed. Appending them makes a
  // place in each vector the position's number, which holds only while the layers arrive in the
  // index's order.
  const std::vector<std::uint8_t> bytes = BuildEndgameTable(
      12, 4, nullptr, [&](int, const std::int8_t* v, const std::uint8_t* h, std::uint64_t n) {
        values.insert(values.end(), v, v + n);
        hints.insert(hints.end(), h, h + n);
      });
  const auto table = EndgameTable::Over(bytes.data(), bytes.size());
  ASSERT_TRUE(table.has_value());
  ASSERT_TRUE(table->ChecksumHolds());
  ASSERT_EQ(values.size(), table->Index().Count());
  // Differences are counted rather than asserted one by one, so a broken table gives one number
  // instead of a flood of messages.
  std::uint64_t differ = 0;
  for (std::uint64_t at = 0; at < values.size(); ++at) {
    const auto entry = table->At(at);
    // The test for a missing entry comes first, so an empty one is counted and never dereferenced.
    differ += !entry || entry->value != values[at] || entry->hint != hints[at];
  }
  EXPECT_EQ(differ, 0u);
  // Far smaller than 16 bits a position.
  EXPECT_LT(bytes.size(), values.size() / 2);
}

// The search's reads of values alone, kept as blocks are first probed and
// shared by every thread: four threads at once, each through the positions
// in its own order and from either side, read every value as the table holds
// it, the blocks' first probes racing each other.
TEST(EndgameTable, ValuesKeptForTheSearchAreTheTablesOwnOnEveryThread) {
  const std::vector<std::uint8_t> bytes = BuildEndgameTable(8, 2);
  const auto table = EndgameTable::Over(bytes.data(), bytes.size());
  ASSERT_TRUE(table.has_value());
  const EndgameIndex& index = table->Index();
  // Every position of 1..8 seeds, by its number, seen from SOUTH.
  std::vector<Position> positions;
  std::vector<int> values;
  for (int seeds = 1; seeds <= 8; ++seeds) {
    for (std::uint64_t offset = 0; offset < EndgameLayerPositions(index, seeds); ++offset) {
      Position p;
      // Undoes the numbering: each board holds seeds + 1 consecutive capture counts. With 8 seeds,
      // offset 20 is board 20 / 9 = 2, and the remainder 2 is added to the fewest captures.
      p.box = index.Unrank(static_cast<std::uint32_t>(offset / static_cast<std::uint64_t>(seeds + 1)), seeds);
      p.southCaptures = static_cast<std::int8_t>(offset % static_cast<std::uint64_t>(seeds + 1) +
                                                 FewestCapturesInPlay(seeds));
      p.northCaptures = static_cast<std::int8_t>(kTotalSeeds - seeds - p.southCaptures);
      const auto entry = table->At(index.LayerStart(seeds) + offset);
      ASSERT_TRUE(entry.has_value());
      positions.push_back(p);
      values.push_back(entry->value);
    }
  }
  // Each thread adds only to its own element, so the counts need no lock; they are read after the
  // joins.
  std::vector<std::uint64_t> wrong(4, 0);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      const std::size_t n = positions.size();
      for (std::size_t k = 0; k < n; ++k) {
        // Forward, backward, and two strides through the whole table.
        const std::size_t at = t == 0 ? k : t == 1 ? n - 1 - k : (k * (t == 2 ? 4099 : 65537)) % n;
        Position p = positions[at];
        if ((k + t) % 2 == 1) {  // the same position with NORTH to move
          // Turning the board and swapping the captures along with the side to move leaves the
          // mover's view as it was, so the expected value is the same.
          p.box = Turned(p.box);
          std::swap(p.southCaptures, p.northCaptures);
          p.toMove = Side::North;
        }
        const auto value = table->ValueOf(p);
        wrong[t] += !value || *value != values[at] || *value != table->Probe(p)->value;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<std::uint64_t>(4, 0));
  // Over: no value.
  Position over = positions.back();
  // The last position has 8 seeds, so the captures become 25 and 15, and the total is still 48. A
  // side above 24 has already won, so there is nothing to look up.
  over.southCaptures = static_cast<std::int8_t>(kHalfTheSeeds + 1);
  over.northCaptures = static_cast<std::int8_t>(kTotalSeeds - 8 - over.southCaptures);
  EXPECT_FALSE(table->ValueOf(over).has_value());
}

TEST(EndgameTable, RefusesWhatIsNotATable) {
  const std::vector<std::uint8_t> bytes = BuildEndgameTable(2, 1);
  EXPECT_TRUE(EndgameTable::Over(bytes.data(), bytes.size()).has_value());
  EXPECT_FALSE(EndgameTable::Over(bytes.data(), bytes.size() - 1).has_value());  // cut short
  // Each case starts again from the good bytes, so a refusal can come only from the one change
  // made.
  std::vector<std::uint8_t> wrong = bytes;
  wrong[0] = 'X';
  EXPECT_FALSE(EndgameTable::Over(wrong.data(), wrong.size()).has_value());
  wrong = bytes;
  wrong[12] = 99;  // seeds beyond the index
  EXPECT_FALSE(EndgameTable::Over(wrong.data(), wrong.size()).has_value());
  // Solved under other rules, or written by a build whose format was the
  // layout's number alone: every format but this build's is refused.
  for (const std::uint32_t format : {kEndgameLayout, 1u, 2u, kEndgameFormat ^ 1u, kEndgameFormat + 0x100u}) {
    wrong = bytes;
    // The format fills the four bytes from offset 8, just before the seeds at 12.
    std::memcpy(wrong.data() + 8, &format, sizeof format);
    EXPECT_FALSE(EndgameTable::Over(wrong.data(), wrong.size()).has_value()) << format;
  }
  // No bytes at all must be refused without reading through the null pointer.
  EXPECT_FALSE(EndgameTable::Over(nullptr, 0).has_value());
}

TEST(EndgameFile, CutShortUnderTheProgramTheComputerPlaysOnBySearch) {
  // The process number in the name keeps test runs at the same time from sharing a file.
  const auto path =
      std::filesystem::temp_directory_path() / ("ituma-cut-" + std::to_string(::getpid()) + ".tbl");
  const std::vector<std::uint8_t> bytes = BuildEndgameTable(6, 1);
  // The stream is a temporary, closed at the end of this statement, so the whole table is written
  // before it is opened below.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  std::string why;
  const auto file = EndgameFile::Open(path.string(), 6, why);
  ASSERT_NE(file, nullptr) << why;
  Position p;
  p.box = {0, 1, 0, 0, 0, 2, 1, 0, 0, 0, 0, 0};
  p.southCaptures = 22;
  p.northCaptures = 22;
  Player player(5, Budget{0.0, 20000}, &file->Table());
  // An exact choice shows that the table answered, which gives the later inexact one its meaning.
  EXPECT_TRUE(player.Choose(p).exact);
  std::filesystem::resize_file(path, 0);
  // A block not read before faults, and from then on the table says nothing.
  Position six = p;
  // Six seeds instead of the four in `p`, so this lies in another layer from the positions the
  // player has just looked up. With 22 and 20 captured the total is still 48.
  six.box = {1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0};
  six.northCaptures = 20;
  EXPECT_FALSE(file->Table().Probe(six).has_value());
  EXPECT_TRUE(file->Damaged());
  const Choice after = player.Choose(p);
  // The same player must now fall back on its search and still name one of the six boxes.
  EXPECT_FALSE(after.exact);
  EXPECT_GE(after.box, 1);
  EXPECT_LE(after.box, 6);
  // This position was answered before the cut, so its refusal shows that damage silences the whole
  // table, not just the block that faulted.
  EXPECT_FALSE(file->Table().Probe(p).has_value());
  // Nor do the values kept before the file was cut short (the best box's
  // probes kept those of the moves' positions).
  for (int box = 1; box <= 6; ++box) {
    // Boxes count from 1 and the array from 0. Only boxes 2 and 6 hold seeds in SOUTH's row here,
    // so those are the two moves tried.
    if (p.box[static_cast<std::size_t>(box - 1)] == 0) continue;
    Position played;
    PlayMoveInto(p, played, box);
    if (TurnStatus(played) == GameStatus::Playing) {
      EXPECT_FALSE(file->Table().ValueOf(played).has_value()) << box;
    }
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace ituma::computer
