// The order in which the search tries the moves of a position, as a chess
// engine's move picker gives them: the transposition table's move first,
// then the larger harvests, each with the position it leads to.
#pragma once

#include <array>
#include <cstdint>

#include "computer/Position.h"

namespace ituma::computer {

// Left unset by default: the picker sets every field (the key to 0, for the
// search to set where it needs it).
struct PickedMove {
  int box;
  int order;  // the harvest, and more for the table's move
  std::uint64_t key;
  Position after;
};

class MovePicker {
 public:
  // Every playable box of `p`; with `sorted`, in the order above (a stable
  // order: equal harvests keep the order of the boxes), else box by box.
  MovePicker(const Position& p, int tableMove, bool sorted) {
    const int first = FirstOwnIndex(p.toMove);
    for (int i = first; i < first + kBoxesPerRow; ++i) {
      if (p.box[static_cast<std::size_t>(i)] == 0) continue;
      PickedMove& m = moves_[static_cast<std::size_t>(count_++)];
      m.box = i + 1;
      m.key = 0;
      m.order = PlayMoveInto(p, m.after, m.box) + (m.box == tableMove ? kTableMoveBonus : 0);
    }
    if (sorted) Sort();
  }

  int Count() const { return count_; }
  PickedMove& operator[](int i) { return moves_[static_cast<std::size_t>(i)]; }
  PickedMove* begin() { return moves_.data(); }
  PickedMove* end() { return moves_.data() + count_; }

 private:
  // More than any harvest.
  static constexpr int kTableMoveBonus = 100;

  // An insertion sort: stable, and no buffer for six moves.
  void Sort() {
    for (int i = 1; i < count_; ++i) {
      const PickedMove m = moves_[static_cast<std::size_t>(i)];
      int k = i;
      for (; k > 0 && moves_[static_cast<std::size_t>(k - 1)].order < m.order; --k)
        moves_[static_cast<std::size_t>(k)] = moves_[static_cast<std::size_t>(k - 1)];
      moves_[static_cast<std::size_t>(k)] = m;
    }
  }

  std::array<PickedMove, kBoxesPerRow> moves_;  // only the first `count_` are set
  int count_ = 0;
};

}  // namespace ituma::computer
