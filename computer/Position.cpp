/*
 * Turns a game into the search's compact position, and answers two questions on copies: what a
 * move would harvest and how a famine ends.
 */
#include "computer/Position.h"

namespace ituma::computer {

Position FromGame(const GameState& g) {
  Position p;
  for (int b = 1; b <= kBoxes; ++b)
    p.box[static_cast<std::size_t>(b - 1)] = static_cast<std::int8_t>(g.board[static_cast<std::size_t>(b)]);
  p.southCaptures = static_cast<std::int8_t>(g.southCaptures);
  p.northCaptures = static_cast<std::int8_t>(g.northCaptures);
  p.toMove = g.sideToMove;
  return p;
}

int HarvestOf(const Position& p, int boxNumber) {
  Position copy = p;
  return PlayMove(copy, boxNumber);
}

Position AfterFamine(const Position& p) {
  Position q = p;
  int rest = 0;
  for (auto& count : q.box) {
    rest += count;
    count = 0;
  }
  // The mover takes the rest: South with 20 captures and 5 seeds on the board ends at 25. The turn
  // stays his.
  if (q.toMove == Side::South) {
    q.southCaptures = static_cast<std::int8_t>(q.southCaptures + rest);
  } else {
    q.northCaptures = static_cast<std::int8_t>(q.northCaptures + rest);
  }
  return q;
}

}  // namespace ituma::computer
