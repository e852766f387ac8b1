#include "platform/FocusMark.h"

namespace ituma {
namespace {

bool Overlaps(const CellSpan& s, const Frame::Dirty& d) {
  if (s.Empty() || d.Empty()) return false;
  const int x1 = (s.first - 1) * Frame::kCellWidth, x2 = s.last * Frame::kCellWidth - 1;
  const int y1 = (s.row - 1) * Frame::kCellHeight, y2 = y1 + Frame::kCellHeight - 1;
  return x1 <= d.x2 && d.x1 <= x2 && y1 <= d.y2 && d.y1 <= y2;
}

// The span's pixels into `shown`, as the frame has them or reversed.
void Copy(const Frame& frame, const CellSpan& s, bool reversed, std::uint8_t* shown, Frame::Dirty& dirty) {
  if (s.Empty()) return;
  const int y1 = (s.row - 1) * Frame::kCellHeight;
  for (int column = s.first; column <= s.last; ++column) {
    const auto colour = static_cast<std::uint8_t>(frame.At(s.row, column).colour & 15);
    const int x1 = (column - 1) * Frame::kCellWidth;
    for (int y = y1; y < y1 + Frame::kCellHeight; ++y) {
      for (int x = x1; x < x1 + Frame::kCellWidth; ++x) {
        const std::uint8_t pixel = frame.Pixel(x, y);
        shown[static_cast<std::size_t>(y * Frame::kWidth + x)] =
            reversed ? static_cast<std::uint8_t>(pixel == 0 ? colour : 0) : pixel;
      }
    }
  }
  dirty.Add((s.first - 1) * Frame::kCellWidth, y1, s.last * Frame::kCellWidth - 1,
            y1 + Frame::kCellHeight - 1);
}

}  // namespace

CellSpan FocusedSpan(const Frame& frame) {
  const Frame::Focus& f = frame.focus;
  if (f.row < 1 || f.row > Frame::kRows || f.column < 1 || f.column > Frame::kColumns) return {};
  const auto shows = [&](int column) {
    const Frame::Cell& cell = frame.At(f.row, column);
    return cell.printed && cell.character != ' ' && cell.character != 0 && (cell.colour & 15) != 0;
  };
  if (!shows(f.column)) return {};
  CellSpan span{f.row, f.column, f.column};
  while (span.last < Frame::kColumns && shows(span.last + 1)) ++span.last;
  // A blank of the same print on either side widens the bar by a cell, so
  // that a count of one digit is not a bar of one cell.
  const std::uint8_t colour = frame.At(f.row, f.column).colour;
  const auto margin = [&](int column) {
    if (column < 1 || column > Frame::kColumns) return false;
    const Frame::Cell& cell = frame.At(f.row, column);
    return cell.printed && cell.character == ' ' && cell.colour == colour;
  };
  if (margin(span.first - 1)) --span.first;
  if (margin(span.last + 1)) ++span.last;
  return span;
}

void FocusMark::Apply(const Frame& frame, std::uint8_t* shown, Frame::Dirty& dirty) {
  if (!on_) return;
  const CellSpan now = FocusedSpan(frame);
  // The copy of the dirty part put the frame's own pixels over a span it
  // touched.
  if (now == span_ && !Overlaps(now, dirty)) return;
  Copy(frame, span_, false, shown, dirty);
  Copy(frame, now, true, shown, dirty);
  span_ = now;
}

}  // namespace ituma
