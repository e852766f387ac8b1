/*
 * Shows one player's elapsed whole seconds as minutes and seconds at that player's column of the
 * clock row.
 */
#include "screens/ClockFace.h"

namespace ituma {

void ShowClock(Services& io, const Edition& ed, Side side, std::int64_t wholeSeconds, bool newSecond) {
  io.SetColor(kClockColour);
  if (!newSecond) return;
  // The minutes wrap after an hour: 3725 seconds give 62 % 60 = 2, shown as 02:05.
  const int minutes = static_cast<int>((wholeSeconds / 60) % 60);
  const int seconds = static_cast<int>(wholeSeconds % 60);
  const int column = side == Side::South ? ed.southClockColumn : ed.northClockColumn;
  io.MoveCursor(kClockRow, column);
  io.PrintMinutesSeconds(minutes, seconds);
  if (minutes / 10 == 0) {
    io.MoveCursor(kClockRow, column);
    io.PrintText("0");
  }
  if (seconds / 10 == 0) {
    io.MoveCursor(kClockRow, column + 3);
    io.PrintText("0");
  }
}

}  // namespace ituma
