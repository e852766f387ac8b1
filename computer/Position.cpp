#include "computer/Position.h"

namespace ituma::computer {

Position FromGame(const GameState& g) {
  Position p;
  for (int b = 1; b <= kBoxes; ++b)
    p.box[static_cast<std::size_t>(b - 1)] = static_cast<std::int8_t>(g.Board[static_cast<std::size_t>(b)]);
  p.southCaptures = static_cast<std::int8_t>(g.SouthCaptures);
  p.northCaptures = static_cast<std::int8_t>(g.NorthCaptures);
  p.toMove = g.SideToMove;
  return p;
}

namespace {

// Sows box index `start` on `box`; returns the index of the last box sown.
int Sow(std::array<std::int8_t, kBoxes>& box, int start) {
  const int n = box[static_cast<std::size_t>(start)];
  box[static_cast<std::size_t>(start)] = 0;  // lifted
  const int steps = n + (n - 1) / 11;        // one step more for every lap past the start
  const int laps = steps / kBoxes;
  const int rest = steps % kBoxes;
  if (laps > 0) {
    for (auto& count : box) count = static_cast<std::int8_t>(count + laps);
  }
  for (int i = 1, b = start + 1; i <= rest; ++i, ++b) {
    if (b == kBoxes) b = 0;  // box 1 follows box 12
    auto& count = box[static_cast<std::size_t>(b)];
    count = static_cast<std::int8_t>(count + 1);
  }
  box[static_cast<std::size_t>(start)] = 0;  // passed over on every lap
  return (start + steps) % kBoxes;
}

// Harvests backwards from `last` within the opponent's row; returns the seeds.
int Harvest(std::array<std::int8_t, kBoxes>& box, int last, Side mover) {
  const int first = FirstOwnIndex(Opponent(mover));
  int seeds = 0;
  for (int k = last; k >= first && k < first + 6; --k) {
    const int count = box[static_cast<std::size_t>(k)];
    if (count != 2 && count != 3) break;
    seeds += count;
    box[static_cast<std::size_t>(k)] = 0;
  }
  return seeds;
}

}  // namespace

int PlayMove(Position& p, int boxNumber) {
  const int last = Sow(p.box, boxNumber - 1);
  const int seeds = Harvest(p.box, last, p.toMove);
  if (p.toMove == Side::South) {
    p.southCaptures = static_cast<std::int8_t>(p.southCaptures + seeds);
  } else {
    p.northCaptures = static_cast<std::int8_t>(p.northCaptures + seeds);
  }
  p.toMove = Opponent(p.toMove);
  return seeds;
}

int HarvestOf(const Position& p, int boxNumber) {
  Position copy = p;
  return PlayMove(copy, boxNumber);
}

GameStatus TurnStatus(const Position& p) {
  if (p.southCaptures > 24) return GameStatus::SouthWon;
  if (p.northCaptures > 24) return GameStatus::NorthWon;
  if (p.southCaptures == 24 && p.northCaptures == 24) return GameStatus::Tie;
  const int first = FirstOwnIndex(p.toMove);
  for (int i = first; i < first + 6; ++i) {
    if (p.box[static_cast<std::size_t>(i)] != 0) return GameStatus::Playing;
  }
  return TurnStatus(AfterFamine(p));
}

Position AfterFamine(const Position& p) {
  Position q = p;
  int rest = 0;
  for (auto& count : q.box) {
    rest += count;
    count = 0;
  }
  if (q.toMove == Side::South) {
    q.southCaptures = static_cast<std::int8_t>(q.southCaptures + rest);
  } else {
    q.northCaptures = static_cast<std::int8_t>(q.northCaptures + rest);
  }
  return q;
}

}  // namespace ituma::computer
