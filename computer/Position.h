// A compact position for the search, and a fast form of a whole move (sow,
// harvest, commit) on it. The rules engine holds the truth; a property test
// proves this form equal to it on many random positions.
#pragma once

#include <array>
#include <cstdint>

#include "rules/GameState.h"
#include "rules/Primitives.h"

namespace ituma::computer {

struct Position {
  std::array<std::int8_t, kBoxes> box{};  // box b at [b - 1]
  std::int8_t southCaptures = 0;
  std::int8_t northCaptures = 0;
  Side toMove = Side::South;

  int Captures(Side s) const { return s == Side::South ? southCaptures : northCaptures; }
};

// The position at the start of the mover's turn: the board, the captures and
// the side to move of the game.
Position FromGame(const GameState& g);

// The mover's own row is boxes [first, first + kBoxesPerRow) in 0-based
// indices.
constexpr int FirstOwnIndex(Side s) { return s == Side::South ? 0 : kBoxesPerRow; }
constexpr Side Opponent(Side s) { return s == Side::South ? Side::North : Side::South; }

// Whether the row of boxes [first, first + kBoxesPerRow) holds no seed.
inline bool RowIsEmpty(const std::array<std::int8_t, kBoxes>& box, int first) {
  for (int i = first; i < first + kBoxesPerRow; ++i) {
    if (box[static_cast<std::size_t>(i)] != 0) return false;
  }
  return true;
}
// A famine: the side to move has no seed in its row, so no box to play.
inline bool Starved(const Position& p) { return RowIsEmpty(p.box, FirstOwnIndex(p.toMove)); }

// Plays `box` (1..12, a non-empty box of the mover's row) for the side to
// move: sows with the pass over the starting box, harvests backwards in the
// opponent's row, adds the harvest to the mover's captures and passes the
// turn. Returns the number of seeds harvested.
inline int PlayMove(Position& p, int box);  // defined below: the search's hot path
// The same from `from` into `to`.
inline int PlayMoveInto(const Position& from, Position& to, int box);

// The seeds the move of `box` would harvest, without changing anything.
int HarvestOf(const Position& p, int box);

enum class GameStatus { Playing, SouthWon, NorthWon, Tie };
// At the start of a turn: over by the captures, or over by famine (the
// mover's row is empty: he takes every seed left), or still playing.
inline GameStatus TurnStatus(const Position& p);  // defined below
// The captures once a famine has given every seed left to the mover.
Position AfterFamine(const Position& p);
// The final difference of captures for `side`, at the start of a turn on
// which play is over: the captures as they stand, or, at a famine, once the
// side to move has taken every seed left.
inline int FinalMargin(const Position& p, Side side) {
  const Position last = PlayIsOver(p.southCaptures, p.northCaptures) ? p : AfterFamine(p);
  return last.Captures(side) - last.Captures(Opponent(side));
}

// --- The hot path, inline for the search ---------------------------------

namespace detail {

using Row = std::array<std::int8_t, kBoxes>;

// kLastLap[start][rest]: one seed in each of the `rest` boxes after `start`,
// box 1 following box 12 — the sowing's last, unfinished lap.
constexpr std::array<std::array<Row, kBoxes>, kBoxes> MakeLastLaps() {
  std::array<std::array<Row, kBoxes>, kBoxes> laps{};
  for (int start = 0; start < kBoxes; ++start) {
    for (int rest = 0; rest < kBoxes; ++rest) {
      for (int i = 1; i <= rest; ++i) laps[start][rest][(start + i) % kBoxes] = 1;
    }
  }
  return laps;
}
inline constexpr auto kLastLap = MakeLastLaps();

// kKeep[start]: every box kept but `start`, which ends empty.
constexpr std::array<Row, kBoxes> MakeKeeps() {
  std::array<Row, kBoxes> keeps{};
  for (int start = 0; start < kBoxes; ++start) {
    for (int i = 0; i < kBoxes; ++i) keeps[start][i] = static_cast<std::int8_t>(i == start ? 0 : -1);
  }
  return keeps;
}
inline constexpr auto kKeep = MakeKeeps();

// Sows box index `start` of `from` into `to`, a whole lap at a time; returns
// the index of the last box sown. `to` is written in one pass from `from`, so
// that nothing is read back just after it was stored.
inline int Sow(const Row& from, Row& to, int start) {
  const int n = from[static_cast<std::size_t>(start)];
  const int steps = SowingSteps(n);
  const int laps = steps / kBoxes;
  const Row& last = kLastLap[static_cast<std::size_t>(start)][static_cast<std::size_t>(steps % kBoxes)];
  const Row& keep = kKeep[static_cast<std::size_t>(start)];  // lifted, and passed over on every lap
  for (std::size_t i = 0; i < to.size(); ++i)
    to[i] = static_cast<std::int8_t>((from[i] + laps + last[i]) & keep[i]);
  return (start + steps) % kBoxes;
}

// Harvests backwards from `last` within the opponent's row; returns the seeds.
inline int Harvest(std::array<std::int8_t, kBoxes>& box, int last, Side mover) {
  const int first = FirstOwnIndex(Opponent(mover));
  int seeds = 0;
  for (int k = last; k >= first && k < first + kBoxesPerRow; --k) {
    const int count = box[static_cast<std::size_t>(k)];
    if (!Harvests(count)) break;
    seeds += count;
    box[static_cast<std::size_t>(k)] = 0;
  }
  return seeds;
}

}  // namespace detail

// `to` becomes `from` after the move of `boxNumber`; returns the seeds
// harvested.
inline int PlayMoveInto(const Position& from, Position& to, int boxNumber) {
  const int last = detail::Sow(from.box, to.box, boxNumber - 1);
  const int seeds = detail::Harvest(to.box, last, from.toMove);
  const bool south = from.toMove == Side::South;
  to.southCaptures = static_cast<std::int8_t>(from.southCaptures + (south ? seeds : 0));
  to.northCaptures = static_cast<std::int8_t>(from.northCaptures + (south ? 0 : seeds));
  to.toMove = Opponent(from.toMove);
  return seeds;
}

inline int PlayMove(Position& p, int boxNumber) {
  const Position from = p;
  return PlayMoveInto(from, p, boxNumber);
}

inline GameStatus TurnStatus(const Position& p) {
  if (HasWon(p.southCaptures)) return GameStatus::SouthWon;
  if (HasWon(p.northCaptures)) return GameStatus::NorthWon;
  if (IsTie(p.southCaptures, p.northCaptures)) return GameStatus::Tie;
  if (!Starved(p)) return GameStatus::Playing;
  return TurnStatus(AfterFamine(p));
}

}  // namespace ituma::computer
