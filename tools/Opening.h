// The openings the measuring tools play from: the start, then a few
// half-moves drawn from a generator seeded by the game's number, so that
// deterministic players do not replay one game and a run can be repeated.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "computer/Position.h"

namespace ituma::tools {

inline computer::Position Opening(std::uint32_t number, int halfMoves) {
  computer::Position p;
  p.box.fill(static_cast<std::int8_t>(kSeedsPerBox));
  std::mt19937 rng(number);
  for (int move = 0; move < halfMoves && computer::TurnStatus(p) == computer::GameStatus::Playing; ++move) {
    std::vector<int> boxes;
    const int first = computer::FirstOwnIndex(p.toMove);
    for (int i = first; i < first + 6; ++i)
      if (p.box[static_cast<std::size_t>(i)] != 0) boxes.push_back(i + 1);
    computer::PlayMove(p, boxes[std::uniform_int_distribution<std::size_t>(0, boxes.size() - 1)(rng)]);
  }
  return p;
}

}  // namespace ituma::tools
