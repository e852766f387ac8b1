#include "match/Clocks.h"

#include <cstdint>

namespace ituma {
namespace {

constexpr int kClockRow = 2;

// The ticks between two timer readings; the timer returns to 0 at midnight,
// so a reading below the previous one has crossed it, and the step back to 0
// counts as one tick like every other step of the reading.
Ticks Elapsed(Ticks from, Ticks to) {
  Ticks elapsed = to - from;
  if (elapsed < 0) elapsed += kTicksPerDay;
  return elapsed;
}

}  // namespace

void Clocks::ResetClocks() {
  SouthClock = 0;
  NorthClock = 0;
  LastClockTime = io_.ReadTimer();
}

void Clocks::UpdateClocks() {
  // 1. The timer; colour 7.
  const Ticks t = io_.ReadTimer();
  io_.SetColor(7);

  // 2. All the time since the previous call goes to the side to move.
  const bool south = g_.SideToMove == Side::South;
  Ticks& clock = south ? SouthClock : NorthClock;
  clock += Elapsed(LastClockTime, t);

  // 3. Minutes and seconds of the clock just charged (hours are not shown).
  const std::int64_t whole = WholeSeconds(clock);
  const int minutes = static_cast<int>((whole / 60) % 60);
  const int seconds = static_cast<int>(whole % 60);

  // 4. Reprint once the timer has entered a new whole second; the picture
  //    leaves a blank for a leading zero, which is then printed.
  const std::int64_t second = WholeSeconds(t);
  if (second != LastClockSecond) {
    const int column = south ? ed_.southClockColumn : ed_.northClockColumn;
    io_.MoveCursor(kClockRow, column);
    io_.PrintPicture(minutes, seconds);
    if (minutes / 10 == 0) {
      io_.MoveCursor(kClockRow, column);
      io_.PrintText("0");
    }
    if (seconds / 10 == 0) {
      io_.MoveCursor(kClockRow, column + 3);
      io_.PrintText("0");
    }
  }

  // 5.
  LastClockTime = t;
  LastClockSecond = second;
}

}  // namespace ituma
