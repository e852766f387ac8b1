// Positions a second of the search near the endgame table, with the table and
// without it: 20 positions of 16 seeds on the board, each from a game played
// from the start by a player who takes the largest harvest half the time and
// a random box otherwise, each searched within a number of positions. The
// table is the one in the cache folder (XDG_CACHE_HOME=~/.cache to measure a
// player's); without one, both runs search without a table.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "computer/Search.h"

namespace ituma::computer {
namespace {

constexpr int kSeedsNear = 16;

int SeedsOnBoard(const Position& p) { return kTotalSeeds - p.southCaptures - p.northCaptures; }

std::vector<Position> NearTheTable(std::size_t count) {
  std::mt19937 rng(16);
  std::vector<Position> sample;
  while (sample.size() < count) {
    Position p;
    p.box.fill(static_cast<std::int8_t>(kSeedsPerBox));
    while (TurnStatus(p) == GameStatus::Playing && SeedsOnBoard(p) > kSeedsNear) {
      const std::vector<int> boxes = PlayableBoxes(p);
      int box = boxes[std::uniform_int_distribution<std::size_t>(0, boxes.size() - 1)(rng)];
      if (rng() % 2 == 0) {
        int most = -1;
        for (const int b : boxes)
          if (const int h = HarvestOf(p, b); h > most) most = h, box = b;
      }
      PlayMove(p, box);
    }
    if (TurnStatus(p) == GameStatus::Playing && SeedsOnBoard(p) == kSeedsNear) sample.push_back(p);
  }
  return sample;
}

void BM_SearchNearTheTable(benchmark::State& state) {
  const EndgameTable* endgame = state.range(0) != 0 ? InstalledEndgameTable() : nullptr;
  const std::vector<Position> sample = NearTheTable(20);
  const auto budget = static_cast<std::int64_t>(state.range(1));
  std::int64_t positions = 0;
  for (auto _ : state) {
    for (const Position& p : sample) {
      state.PauseTiming();
      auto table = std::make_unique<TranspositionTable>();
      state.ResumeTiming();
      const Choice c = Deepen(*table, endgame, p, kDeepest, Budget{0.0, budget}, true);
      positions += c.positions;
      benchmark::DoNotOptimize(c.box);
    }
  }

  state.counters["positions/s"] =
      benchmark::Counter(static_cast<double>(positions), benchmark::Counter::kIsRate);
  state.SetLabel(endgame == nullptr    ? "no table"
                 : state.range(0) == 1 ? std::to_string(endgame->MaxSeeds()) + "-seed table, first use"
                                       : std::to_string(endgame->MaxSeeds()) + "-seed table, blocks kept");
}
BENCHMARK(BM_SearchNearTheTable)
    ->Args({0, 1000000})
    ->Args({1, 1000000})
    ->Args({2, 1000000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace ituma::computer
