// A compact position for the search, and a fast form of a whole move (sow,
// harvest, commit) on it. The rules engine holds the truth; a property test
// proves this form equal to it on many random positions.
#pragma once

#include <array>
#include <cstdint>

#include "rules/GameState.h"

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

// The mover's own row is boxes [first, first + 6) in 0-based indices.
constexpr int FirstOwnIndex(Side s) { return s == Side::South ? 0 : 6; }
constexpr Side Opponent(Side s) { return s == Side::South ? Side::North : Side::South; }

// Plays `box` (1..12, a non-empty box of the mover's row) for the side to
// move: sows with the pass over the starting box, harvests backwards in the
// opponent's row, adds the harvest to the mover's captures and passes the
// turn. Returns the number of seeds harvested.
int PlayMove(Position& p, int box);

// The seeds the move of `box` would harvest, without changing anything.
int HarvestOf(const Position& p, int box);

enum class GameStatus { Playing, SouthWon, NorthWon, Tie };
// At the start of a turn: over by the captures, or over by famine (the
// mover's row is empty: he takes every seed left), or still playing.
GameStatus TurnStatus(const Position& p);
// The captures once a famine has given every seed left to the mover.
Position AfterFamine(const Position& p);

}  // namespace ituma::computer
