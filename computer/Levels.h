// The computer's five levels, a ladder a person can climb: each looks a
// little further than the one below and plays below its own best less often.
// Its imperfect moves are chosen from its search's own scores, on turns drawn
// from a hash of the position, so a level plays the same move in the same
// position every time.
#pragma once

#include <cstdint>
#include <vector>

#include "computer/Position.h"

namespace ituma::computer {

struct Choice;

inline constexpr int kMinLevel = 1;
inline constexpr int kMaxLevel = 5;

struct Level {
  int depth = 1;               // half-moves searched at most
  std::int64_t positions = 0;  // positions a move at most; 0: no bound
  bool endgame = false;        // scores the endgame table's positions exactly
  int imperfectPerMille = 0;   // of the turns, those that play below the best
};

// Levels kMinLevel..kMaxLevel - 1; the strongest, kMaxLevel, searches with
// the player's whole budget and plays the endgame table's own move.
const Level& LevelOf(int level);

// Whether `level` plays below its best in `p`: drawn from the position's
// hash and the level, the same every time.
bool PlaysImperfectly(const Level& level, int number, const Position& p);

// The index in `scored` (boxes with the search's scores) of the box played:
// the first of the best scores; when `imperfect`, the first of the best
// scores below it, if any is below.
std::size_t PickAmong(const std::vector<Choice>& scored, bool imperfect);

}  // namespace ituma::computer
