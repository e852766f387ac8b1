// Positions a second of the search, the time to depths 17 and 18 from the
// start, and the time of one level-5 answer.
#include <benchmark/benchmark.h>

#include "computer/Player.h"

namespace ituma::computer {
namespace {

Position Start() {
  Position p;
  p.box.fill(static_cast<std::int8_t>(kSeedsPerBox));
  return p;
}

void BM_SearchDepth14(benchmark::State& state) {
  std::int64_t positions = 0;
  for (auto _ : state) {
    const Choice c = SearchToDepth(Start(), 14);
    positions += c.positions;
    benchmark::DoNotOptimize(c.box);
  }
  state.counters["positions/s"] =
      benchmark::Counter(static_cast<double>(positions), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchDepth14)->Unit(benchmark::kMillisecond);

// The time to a full search of the given depth from the start.
void BM_SearchFromTheStart(benchmark::State& state) {
  std::int64_t positions = 0;
  for (auto _ : state) {
    const Choice c = SearchToDepth(Start(), static_cast<int>(state.range(0)));
    positions += c.positions;
    benchmark::DoNotOptimize(c.box);
  }
  state.counters["positions/s"] =
      benchmark::Counter(static_cast<double>(positions), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchFromTheStart)->Arg(17)->Arg(18)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Level5Answer(benchmark::State& state) {
  for (auto _ : state) {
    Player player(5, Budget{1.0, 0});
    benchmark::DoNotOptimize(player.Choose(Start()).box);
  }
}
BENCHMARK(BM_Level5Answer)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace ituma::computer
