// What a headless run prints at its end: the text grid, the colour of each
// cell, and a footer of `name: value` lines.
#pragma once

#include <ostream>

#include "pc/Frame.h"

namespace ituma {

struct DumpFooter {
  double time = 0.0;  // the timer reading
  int tones = 0;
  double pauseUnit = 0.0;  // seconds
  bool ended = false;
  double southClock = 0.0;
  double northClock = 0.0;
};

void WriteDump(std::ostream& out, const Frame& frame, const DumpFooter& footer);

}  // namespace ituma
