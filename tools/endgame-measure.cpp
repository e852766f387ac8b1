// Measures the computer against exact values: plays level 5 against itself
// and judges every game, and the choices of levels 3, 4 and 5 in the
// positions of those games, by a (larger) endgame table given as the judge.
// Usage: ituma_endgame_measure JUDGE.tbl [--games G] [--positions P] [--threads T]
// Level 5 thinks P positions a move (default 1,000,000) and uses the table
// the program finds in the cache folder, if any.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "computer/Player.h"
#include "tools/Opening.h"

using namespace ituma;
using namespace ituma::computer;

namespace {

constexpr int kMoveLimit = 400;

int Seeds(const Position& p) { return kTotalSeeds - p.southCaptures - p.northCaptures; }

int Sign(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

struct Game {
  std::vector<Position> positions;  // the positions in the judge's table, in order
  int result = 0;                   // for SOUTH: +1, -1, 0 (a tie or 400 moves)
};

Game Play(const EndgameTable& judge, std::int64_t budget, std::uint32_t seed) {
  Game game;
  Position p = tools::Opening(seed, 2);
  Player south(5, Budget{0.0, budget});
  Player north(5, Budget{0.0, budget});
  for (int move = 2; move < kMoveLimit; ++move) {
    const GameStatus status = TurnStatus(p);
    if (status != GameStatus::Playing) {
      game.result = status == GameStatus::SouthWon ? 1 : status == GameStatus::NorthWon ? -1 : 0;
      return game;
    }
    if (Seeds(p) <= judge.MaxSeeds()) game.positions.push_back(p);
    Player& mover = p.toMove == Side::South ? south : north;
    PlayMove(p, mover.Choose(p).box);
  }
  return game;
}

struct Tally {
  long matters = 0, best = 0, kept = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s JUDGE.tbl [--games G] [--positions P] [--threads T]\n", argv[0]);
    return 2;
  }
  int games = 200;
  std::int64_t budget = 1000000;
  int threads = static_cast<int>(std::thread::hardware_concurrency());
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--games")
      games = std::atoi(argv[i + 1]);
    else if (arg == "--positions")
      budget = std::atoll(argv[i + 1]);
    else if (arg == "--threads")
      threads = std::atoi(argv[i + 1]);
  }
  std::string why;
  const auto file = EndgameFile::Open(argv[1], kAnySeeds, why);
  if (!file) {
    std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], why.c_str());
    return 1;
  }
  const EndgameTable* judge = &file->Table();
  const EndgameTable* mine = InstalledEndgameTable();
  const int n = mine != nullptr ? mine->MaxSeeds() : 0;
  std::printf("judge: %d seeds; the player's table: %s; level 5 thinks %lld positions a move\n",
              judge->MaxSeeds(), mine != nullptr ? std::to_string(n).c_str() : "none",
              static_cast<long long>(budget));

  std::vector<Game> played(static_cast<std::size_t>(games));
  std::atomic<int> next{0};
  auto work = [&] {
    for (int g = next++; g < games; g = next++)
      played[static_cast<std::size_t>(g)] = Play(*judge, budget, static_cast<std::uint32_t>(g));
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back(work);
  for (auto& t : pool) t.join();

  // Level 5 against itself: the game's end against the exact verdict of the
  // first position it reached in the judge's table.
  int judged = 0, differ = 0;
  for (const Game& g : played) {
    if (g.positions.empty()) continue;
    const Position& first = g.positions.front();
    const int verdict = Sign(judge->Probe(first)->value) * (first.toMove == Side::South ? 1 : -1);
    ++judged;
    differ += g.result != verdict;
  }
  std::printf("level 5 against itself: %d games, %d judged, %d ended otherwise than the exact verdict\n",
              games, judged, differ);

  // The choices of levels 3, 4 and 5 in those positions, by seeds: up to the
  // player's table, then each count above it.
  std::vector<Position> sample;
  for (const Game& g : played)
    for (const Position& p : g.positions) sample.push_back(p);
  std::printf(
      "| level | seeds | positions where the choice matters | best move | result kept "
      "|\n|---|---|---|---|---|\n");
  for (int level = 3; level <= 5; ++level) {
    std::vector<Tally> bands(static_cast<std::size_t>(judge->MaxSeeds()) + 1);
    std::mutex lock;
    std::atomic<std::size_t> at{0};
    auto judgeAll = [&] {
      Player player(level, Budget{0.0, budget});
      for (std::size_t k = at++; k < sample.size(); k = at++) {
        const Position& p = sample[k];
        const int best = judge->Probe(p)->value;
        bool matters = false;
        const int first = FirstOwnIndex(p.toMove);
        for (int i = first; i < first + kBoxesPerRow; ++i)
          if (p.box[static_cast<std::size_t>(i)] != 0 && judge->ValueOfMove(p, i + 1) != best) matters = true;
        if (!matters) continue;
        const int value = *judge->ValueOfMove(p, player.Choose(p).box);
        const int band = Seeds(p) <= n ? 0 : Seeds(p);
        std::lock_guard<std::mutex> hold(lock);
        Tally& t = bands[static_cast<std::size_t>(band)];
        ++t.matters;
        t.best += value == best;
        t.kept += Sign(value) == Sign(best);
      }
    };
    at = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) workers.emplace_back(judgeAll);
    for (auto& t : workers) t.join();
    for (std::size_t band = 0; band < bands.size(); ++band) {
      const Tally& t = bands[band];
      if (t.matters == 0) continue;
      const std::string seeds = band == 0 ? "<= " + std::to_string(n) : std::to_string(band);
      std::printf("| %d | %s | %ld | %.1f %% | %.1f %% |\n", level, seeds.c_str(), t.matters,
                  100.0 * t.best / t.matters, 100.0 * t.kept / t.matters);
    }
  }
  return 0;
}
