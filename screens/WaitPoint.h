// What a screen declares about its wait for a key, besides the key it wants:
// the regions of the picture that a press of the pointer may land on, each
// with the keys a person at the keyboard would have pressed for it. The key
// wait hands the regions to the back end for as long as it waits (see
// pc/Presses.h); a press then reaches the screen as those keys, so the
// trace and the record of the keys see keys only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editions/Edition.h"
#include "pc/Presses.h"
#include "rules/GameState.h"

namespace ituma {

// A part of the frame, in pixels, inclusive.
struct PixelArea {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  bool Holds(PointerPress p) const { return p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2; }
};

// The pixels of the text cells rows row1..row2, columns column1..column2.
constexpr PixelArea CellsArea(int row1, int column1, int row2, int column2) {
  return {(column1 - 1) * Frame::kCellWidth, (row1 - 1) * Frame::kCellHeight, column2 * Frame::kCellWidth - 1,
          row2 * Frame::kCellHeight - 1};
}

class PressRegions final : public PressMeaning {
 public:
  struct Region {
    PixelArea area;
    std::vector<std::string> keys;
  };

  // A region; where regions overlap, the one added first holds the press.
  void Add(PixelArea area, std::vector<std::string> keys) { regions_.push_back({area, std::move(keys)}); }
  std::vector<std::string> KeysFor(PointerPress press) const override;

 private:
  std::vector<Region> regions_;
};

// One wait's declaration, filled by the screen that waits.
struct WaitPoint {
  PressRegions presses;
  Frame::Waiter waiter = Frame::Waiter::Either;  // whose keys it reads
};

// The waits' declarations, one for each kind of wait of the game.
// A page that any key leaves (the rules, the farewell): ENTER anywhere.
WaitPoint AnyKeyWait();
// The menu, item `selected` (1..3) highlighted: an item is the SPACEs that
// bring the highlight to it, then ENTER.
WaitPoint MenuWait(int selected);
// The free choice: one of the mover's playable boxes is the SPACEs from the
// box offered now, then ENTER; any other box is its letter, a wrong key.
WaitPoint FreeChoiceWait(const GameState& g);
// A question printed at `row`, `column` whose answers are `answers`, in the
// order their letters stand in it: a letter of the question's "(Y/n)" is
// that letter; with `triedBox`, that box is the first answer's letter too.
WaitPoint QuestionWait(int row, int column, std::string_view question, std::vector<AnswerKeys> answers,
                       int triedBox = 0);

// The board's ESC hint ("END=ESC") printed at `row`, `column` added to a
// turn's wait: ESC, the key it names, over the hint and the empty cells
// around it, from the frame's left edge to a cell past the hint and from two
// rows above it to the frame's foot.
WaitPoint WithEscapeHint(WaitPoint point, int row, int column, std::string_view hint);

// Where a box's pit lies on the board, with the room around it.
PixelArea BoxArea(int box);

}  // namespace ituma
