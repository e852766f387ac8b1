// Plays the computer's levels against each other and prints the table.
// Usage: ituma_tournament [--games N] [--seconds S] [--threads T] [LEVEL LEVEL]...
// Each pairing plays N games (default 200) with the sides alternating; the
// first two half-moves of every game are random, so that deterministic
// levels do not replay one game. A game of 400 moves without an end is a draw.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "computer/Search.h"

using namespace ituma;
using namespace ituma::computer;

namespace {

constexpr int kMoveLimit = 400;

// +1 when `south` wins, -1 when `north` wins, 0 for a tie or a draw.
int PlayGame(int southLevel, int northLevel, double seconds, std::uint32_t seed) {
  Position p;
  p.box.fill(static_cast<std::int8_t>(kSeedsPerBox));
  Player south(southLevel, Budget{seconds, 0}, seed * 2 + 1);
  Player north(northLevel, Budget{seconds, 0}, seed * 2 + 2);
  Player opening(1, Budget{}, seed * 7 + 3);
  for (int move = 0; move < kMoveLimit; ++move) {
    const GameStatus status = TurnStatus(p);
    if (status == GameStatus::SouthWon) return 1;
    if (status == GameStatus::NorthWon) return -1;
    if (status == GameStatus::Tie) return 0;
    Player& mover = move < 2 ? opening : (p.toMove == Side::South ? south : north);
    PlayMove(p, mover.Choose(p).box);
  }
  return 0;
}

struct Tally {
  int wins = 0, losses = 0, draws = 0;
};

Tally Match(int a, int b, int games, double seconds, int threads) {
  std::atomic<int> next{0}, wins{0}, losses{0}, draws{0};
  auto work = [&] {
    for (int g = next++; g < games; g = next++) {
      const bool aIsSouth = g % 2 == 0;
      const int result = PlayGame(aIsSouth ? a : b, aIsSouth ? b : a, seconds, static_cast<std::uint32_t>(g));
      const int forA = aIsSouth ? result : -result;
      (forA > 0 ? wins : forA < 0 ? losses : draws)++;
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back(work);
  for (auto& t : pool) t.join();
  return {wins.load(), losses.load(), draws.load()};
}

}  // namespace

int main(int argc, char** argv) {
  int games = 200;
  double seconds = 1.0;
  int threads = static_cast<int>(std::thread::hardware_concurrency());
  std::vector<std::pair<int, int>> pairings;
  std::vector<int> levels;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--games" && i + 1 < argc) {
      games = std::atoi(argv[++i]);
    } else if (arg == "--seconds" && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (arg == "--threads" && i + 1 < argc) {
      threads = std::atoi(argv[++i]);
    } else if (arg.size() == 1 && arg[0] >= '1' && arg[0] <= '5') {
      levels.push_back(arg[0] - '0');
    } else {
      std::fprintf(stderr, "usage: %s [--games N] [--seconds S] [--threads T] [LEVEL LEVEL]...\n", argv[0]);
      return 2;
    }
  }
  if (levels.size() % 2 != 0) {
    std::fprintf(stderr, "levels come in pairs\n");
    return 2;
  }
  for (std::size_t i = 0; i < levels.size(); i += 2) pairings.emplace_back(levels[i], levels[i + 1]);
  if (pairings.empty()) pairings = {{2, 1}, {3, 2}, {4, 3}, {5, 4}, {5, 2}, {5, 1}};
  if (threads < 1) threads = 1;
  std::printf("%d games a pairing, level 5 thinks %.2f s a move\n", games, seconds);
  std::printf("| pairing | wins | losses | draws | win rate |\n|---|---|---|---|---|\n");
  for (auto [a, b] : pairings) {
    const Tally t = Match(a, b, games, seconds, threads);
    std::printf("| %d vs %d | %d | %d | %d | %.1f %% |\n", a, b, t.wins, t.losses, t.draws,
                100.0 * t.wins / games);
    std::fflush(stdout);
  }
  return 0;
}
