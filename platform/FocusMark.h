// What the eye is on, shown by more than its colour. The lit menu item and
// the box on offer are white among grey; no pair of colours that both stand
// out from black by 7:1 (the high-contrast set's promise) can stand out from
// each other by the 3:1 that a mark of focus needs: white against the
// darkest such grey is 3.0:1 at the very best, and 8-bit channels never reach
// it. So in the high-contrast palette the back ends also show the characters
// the eye is on reversed, black on their own colour: a bar where there was
// black, 21:1 against what was there before.
#pragma once

#include <cstdint>

#include "pc/Frame.h"

namespace ituma {

// A run of text cells on one row (row 1..25, columns 1..80), empty when
// last < first.
struct CellSpan {
  int row = 0, first = 1, last = 0;
  bool Empty() const { return last < first; }
  bool operator==(const CellSpan&) const = default;
};

// The characters the focus stands on: from its cell rightwards up to the
// next blank or unprinted cell, and a blank printed with them on either
// side. Empty where the focus is on a blank (the place after a question,
// where the eye waits for an answer) or nowhere.
CellSpan FocusedSpan(const Frame& frame);

// Keeps a back end's copy of the frame's pixels (640 x 350 palette indices,
// as Frame::pixels) with the focused span reversed in it.
class FocusMark {
 public:
  explicit FocusMark(bool on) : on_(on) {}

  // After the frame's dirty part was copied into `shown`: the span the
  // focus is on now reversed there and the one reversed before put back as
  // the frame has it; `dirty` widened by the cells that changed.
  void Apply(const Frame& frame, std::uint8_t* shown, Frame::Dirty& dirty);

  const CellSpan& Span() const { return span_; }

 private:
  bool on_;
  CellSpan span_;
};

}  // namespace ituma
