// The endgame table's probes: one position (a block unpacked, or found
// unpacked), and the one-ply probe of a best box, on random positions of the
// table's largest layer. The table is the one in the cache folder when there
// is one (XDG_CACHE_HOME=~/.cache to measure a player's), else a table of 10
// seeds built for the run.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "computer/Endgame.h"

namespace ituma::computer {
namespace {

const EndgameTable& Table() {
  static std::vector<std::uint8_t> bytes;
  static std::optional<EndgameTable> built;
  if (const EndgameTable* installed = InstalledEndgameTable()) return *installed;
  if (!built) {
    bytes = BuildEndgameTable(10, 2);
    built = EndgameTable::Over(bytes.data(), bytes.size());
  }
  return *built;
}

// Positions of the largest layer whose game goes on, spread over its blocks.
std::vector<Position> Sample(const EndgameTable& table, std::size_t count) {
  std::mt19937 rng(15);
  const int seeds = table.MaxSeeds();
  std::uniform_int_distribution<std::uint32_t> rank(
      0, static_cast<std::uint32_t>(table.Index().Boards(seeds) - 1));
  std::uniform_int_distribution<int> mover(24 - seeds, 24);
  std::vector<Position> sample;
  while (sample.size() < count) {
    Position p;
    p.box = table.Index().Unrank(rank(rng), seeds);
    p.southCaptures = static_cast<std::int8_t>(mover(rng));
    p.northCaptures = static_cast<std::int8_t>(kTotalSeeds - seeds - p.southCaptures);
    if (TurnStatus(p) == GameStatus::Playing) sample.push_back(p);
  }
  return sample;
}

void BM_EndgameProbe(benchmark::State& state) {
  const EndgameTable& table = Table();
  // Spread: nearly every probe unpacks a block; near: the same few blocks.
  const std::vector<Position> sample = Sample(table, state.range(0) == 0 ? 100000 : 16);
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.Probe(sample[k]));
    k = k + 1 == sample.size() ? 0 : k + 1;
  }
  state.SetLabel(std::to_string(table.MaxSeeds()) + " seeds, " + (state.range(0) == 0 ? "spread" : "near"));
}
BENCHMARK(BM_EndgameProbe)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_EndgameBestBox(benchmark::State& state) {
  const EndgameTable& table = Table();
  const std::vector<Position> sample = Sample(table, 100000);
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.BestBox(sample[k]));
    k = k + 1 == sample.size() ? 0 : k + 1;
  }
  state.SetLabel(std::to_string(table.MaxSeeds()) + " seeds, spread");
}
BENCHMARK(BM_EndgameBestBox)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ituma::computer
