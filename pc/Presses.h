// A press of the pointer (a mouse button, a finger, a pen) on the picture,
// and how it reaches the program: as the PC keys a person would have pressed
// at the keyboard for the same thing. The back ends only say where a press
// landed, in the frame's pixels; what it means is declared above them, by
// the screen that waits for a key (PressMeaning), and its keys then go into
// the key buffer one by one, as though typed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "pc/Frame.h"

namespace ituma {

// Where a press landed: a pixel of the 640 x 350 frame.
struct PointerPress {
  int x = 0;
  int y = 0;
};

// The press on a text cell (row 1..25, column 1..80): its middle pixel.
constexpr PointerPress PressOnCell(int row, int column) {
  return {(column - 1) * Frame::kCellWidth + Frame::kCellWidth / 2,
          (row - 1) * Frame::kCellHeight + Frame::kCellHeight / 2};
}

// Whether a press lies within the frame.
constexpr bool InFrame(PointerPress p) {
  return p.x >= 0 && p.x < Frame::kWidth && p.y >= 0 && p.y < Frame::kHeight;
}

// What a press means at the wait now running: the keys, oldest first, that a
// person at the keyboard would have pressed for it; none where it means
// nothing.
class PressMeaning {
 public:
  virtual ~PressMeaning() = default;
  virtual std::vector<std::string> KeysFor(PointerPress press) const = 0;
};

// A back end's presses on their way into its key buffer. A press is
// translated when it lands, by the meaning the program's wait has declared
// (none outside a wait: a press then means nothing, as keys typed then are
// thrown away). Its keys are then given one at a time, as the program waits
// for each: never on the poll right after one of them, which is the next
// wait's discard of the keys typed ahead, so none of them is lost to it.
class PressedKeys {
 public:
  void Mean(const PressMeaning* meaning) { meaning_ = meaning; }

  // A press at `at`; ignored outside the frame, outside a wait, and while
  // the keys of the last press are still being given.
  void Press(PointerPress at) {
    if (Pending() || meaning_ == nullptr || !InFrame(at)) return;
    keys_ = meaning_->KeysFor(at);
    next_ = 0;
    skip_ = false;
  }

  // The next key of the press for this poll, or "".
  std::string Next() {
    if (!Pending()) return "";
    if (skip_) {
      skip_ = false;
      return "";
    }
    std::string key = std::move(keys_[next_++]);
    skip_ = Pending();
    ++given_;
    return key;
  }

  // Keys of a press are still to come: a wait must not sleep.
  bool Pending() const { return next_ < keys_.size(); }

  // How many keys the presses have given so far.
  int Given() const { return given_; }

 private:
  const PressMeaning* meaning_ = nullptr;
  std::vector<std::string> keys_;  // the last press's, given up to next_
  std::size_t next_ = 0;
  bool skip_ = false;
  int given_ = 0;
};

}  // namespace ituma
