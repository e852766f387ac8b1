// The players' clocks at the top of the board screen, in minutes and seconds.
#pragma once

#include <cstdint>

#include "editions/Edition.h"
#include "pc/Services.h"
#include "rules/GameState.h"

namespace ituma {

inline constexpr int kClockRow = 2;
inline constexpr int kClockColour = 7;

// A refresh of `side`'s clock at `wholeSeconds`, redrawn where `newSecond`
// (hours are not shown; a leading zero the picture leaves blank is printed).
// The clock colour is set either way: a line erased after a refresh keeps to
// it.
void ShowClock(Services& io, const Edition& ed, Side side, std::int64_t wholeSeconds, bool newSecond);

}  // namespace ituma
