#include "platform/headless/Dump.h"

#include <string>

#include "pc/Cp437.h"
#include "pc/Trace.h"

namespace ituma {

void WriteDump(std::ostream& out, const Frame& frame, const DumpFooter& footer) {
  // The characters, a space for a cell not printed since the last clear.
  for (int row = 1; row <= Frame::kRows; ++row) {
    std::string line;
    for (int column = 1; column <= Frame::kColumns; ++column) {
      const Frame::Cell& cell = frame.At(row, column);
      AppendUtf8(line, cell.printed ? kCp437ToUnicode[cell.character] : U' ');
    }
    out << line << '\n';
  }
  out << "--\n";
  // The colours, '.' for a cell not printed.
  for (int row = 1; row <= Frame::kRows; ++row) {
    std::string line;
    for (int column = 1; column <= Frame::kColumns; ++column) {
      const Frame::Cell& cell = frame.At(row, column);
      line += cell.printed ? "0123456789abcdef"[cell.colour & 15] : '.';
    }
    out << line << '\n';
  }
  // The footer.
  out << "time: " << FormatFixed2(footer.time) << '\n';
  out << "tones: " << footer.tones << '\n';
  out << "pause-unit: " << FormatShortest(footer.pauseUnit) << '\n';
  out << "ended: " << (footer.ended ? "yes" : "no") << '\n';
  out << "south-clock: " << FormatFixed2(footer.southClock) << '\n';
  out << "north-clock: " << FormatFixed2(footer.northClock) << '\n';
}

}  // namespace ituma
