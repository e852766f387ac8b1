#include "platform/TextRows.h"

#include "pc/Cp437.h"
#include "pc/Utf8.h"

namespace ituma {

TextRows TextRowsOf(const Frame& frame) {
  TextRows rows;
  for (int row = 1; row <= Frame::kRows; ++row) {
    std::string& line = rows[static_cast<std::size_t>(row - 1)];
    bool blank = false;
    for (int column = 1; column <= Frame::kColumns; ++column) {
      const Frame::Cell& cell = frame.At(row, column);
      const std::uint8_t c = cell.printed ? cell.character : 0;
      if (c == 0 || c == ' ' || c == 255) {
        blank = !line.empty();
        continue;
      }
      if (blank) line += ' ';
      blank = false;
      AppendUtf8(line, kCp437ToUnicode[c]);
    }
  }
  return rows;
}

std::string ChangedRows(const TextRows& before, const TextRows& now) {
  std::string out;
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (now[i] == before[i] || now[i].empty()) continue;
    if (!out.empty()) out += '\n';
    out += now[i];
  }
  return out;
}

std::string AllRows(const TextRows& rows) { return ChangedRows(TextRows{}, rows); }

}  // namespace ituma
