// Timings of the rules: one move (tried, harvested, made final) on random
// positions, and whole random games from the start to their end.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "rules/Rules.h"

namespace ituma {
namespace {

// A cheap generator for choosing boxes inside the timed loops.
struct XorShift {
  std::uint32_t state = 2463534242u;
  std::uint32_t operator()() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
};

struct Move {
  GameState position;  // at a turn start, after BuildPlayableBoxes
  int box;
};

// Positions met in random games, each with a random playable box.
std::vector<Move> RandomMoves(int count) {
  std::mt19937 rng(12345);
  std::vector<Move> moves;
  GameState g;
  StartGame(g);
  while (static_cast<int>(moves.size()) < count) {
    SwitchSide(g);
    CountRowSeeds(g);
    BuildPlayableBoxes(g);
    if (CheckEndOfPlay(g) || g.playableCount == 0) {
      StartGame(g);
      continue;
    }
    const int box = g.playableBoxes[std::uniform_int_distribution<int>(1, g.playableCount)(rng)];
    moves.push_back({g, box});
    SowTrial(g, box);
    HarvestTrial(g, box);
    CommitTrial(g);
  }
  return moves;
}

// Copying the position is part of every iteration below; this is its cost.
void BM_CopyPosition(benchmark::State& state) {
  const std::vector<Move> moves = RandomMoves(4096);
  std::size_t i = 0;
  for (auto _ : state) {
    GameState g = moves[i].position;
    benchmark::DoNotOptimize(g);
    i = (i + 1) & 4095;
  }
}
BENCHMARK(BM_CopyPosition);

void BM_Move(benchmark::State& state) {
  const std::vector<Move> moves = RandomMoves(4096);
  std::size_t i = 0;
  for (auto _ : state) {
    GameState g = moves[i].position;
    SowTrial(g, moves[i].box);
    benchmark::DoNotOptimize(HarvestTrial(g, moves[i].box));
    CommitTrial(g);
    benchmark::DoNotOptimize(g);
    i = (i + 1) & 4095;
  }
}
BENCHMARK(BM_Move);

// One game in the match loop's order of calls, random boxes, at most 2000
// moves (a game may cycle without harvesting).
void BM_RandomGame(benchmark::State& state) {
  XorShift rng;
  GameState g;
  std::int64_t totalMoves = 0;
  for (auto _ : state) {
    StartGame(g);
    for (int moves = 0; moves < 2000; ++moves) {
      SwitchSide(g);
      if (CheckEndOfPlay(g)) break;
      CountRowSeeds(g);
      BuildPlayableBoxes(g);
      if (ClassifyTurn(g) == TurnKind::Famine) {
        MarkFamine(g);
        CommitFamine(g);
        continue;
      }
      g.cursor = static_cast<int>(rng() % static_cast<std::uint32_t>(g.playableCount)) + 1;
      g.chosenBox = g.playableBoxes[g.cursor];
      SowTrial(g, g.chosenBox);
      HarvestTrial(g, g.chosenBox);
      CommitTrial(g);
      ++totalMoves;
    }
    benchmark::DoNotOptimize(g);
  }
  state.counters["moves/game"] =
      benchmark::Counter(static_cast<double>(totalMoves) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RandomGame);

}  // namespace
}  // namespace ituma
