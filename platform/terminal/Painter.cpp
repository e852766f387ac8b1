#include "platform/terminal/Painter.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <utility>

#include "platform/Cp437.h"
#include "platform/terminal/Padding.h"

namespace ituma::terminal {

namespace {

std::string Parameterised(const std::string& code, int a, int b) {
  if (code.empty()) return "";
  return Padded(tiparm(code.c_str(), a, b));
}

}  // namespace

Painter::Painter(Codes codes) : codes_(std::move(codes)) {}

void Painter::Resize(int height, int width) {
  rows_ = height;
  columns_ = width;
  top_ = height > Frame::kRows ? (height - Frame::kRows) / 2 : 0;
  left_ = width > Frame::kColumns ? (width - Frame::kColumns) / 2 : 0;
  Invalidate();
}

void Painter::Invalidate() {
  cleared_ = false;
  requestShown_ = false;
}

int Painter::RowsNeeded() const {
  for (int column = 1; column <= Frame::kColumns; ++column) {
    if (wanted_[Index(Frame::kRows, column)] != CellImage{}) return Frame::kRows;
  }
  return Frame::kRows - 1;
}

std::string Painter::Paint() {
  std::string out;
  const bool small = TooSmall();
  if (small != small_) Invalidate();  // from the request to the screen, or back
  small_ = small;
  if (small) {
    if (!requestShown_ || requestRows_ != RowsNeeded()) PaintRequest(out);
  } else {
    PaintCells(out);
  }
  return out;
}

void Painter::PaintRequest(std::string& out) {
  out += Plain();
  out += codes_.clear;
  colour_ = -1;
  std::string request = "Please make the terminal " + std::to_string(Frame::kColumns) + " x " +
                        std::to_string(RowsNeeded()) + " or larger (it is " + std::to_string(columns_) +
                        " x " + std::to_string(rows_) + ")";
  if (static_cast<int>(request.size()) > columns_) request.resize(static_cast<std::size_t>(columns_));
  MoveTo(out, 0, 0);
  out += request;
  requestShown_ = true;
  requestRows_ = RowsNeeded();
}

void Painter::PaintCells(std::string& out) {
  if (!cleared_) {
    // The margins of a larger terminal keep the terminal's own colours.
    out += Plain();
    out += codes_.clear;
    colour_ = -1;
    shown_.fill(CellImage{U'\0', 0xFF});  // no cell of the screen is on the terminal yet
    cleared_ = true;
  }
  // A terminal one row short shows all rows but the last, which is blank.
  const int rows = std::min(Frame::kRows, rows_ - top_);
  for (int row = 1; row <= rows; ++row) {
    int next = 0;  // the column the terminal's cursor stands at after the last write, if on this row
    for (int column = 1; column <= Frame::kColumns; ++column) {
      const std::size_t i = Index(row, column);
      if (wanted_[i] == shown_[i]) continue;
      const int y = top_ + row - 1;
      const int x = left_ + column - 1;
      if (codes_.lastCellScrolls && y == rows_ - 1 && x == columns_ - 1) continue;
      if (column != next) MoveTo(out, y, x);
      // A blank is all background: it needs the colours set, but any foreground does.
      if (colour_ < 0 || wanted_[i].character != U' ') SetColour(out, wanted_[i].colour);
      AppendUtf8(out, wanted_[i].character);
      shown_[i] = wanted_[i];
      next = column + 1;
    }
  }
}

void Painter::MoveTo(std::string& out, int row, int column) const {
  out += Parameterised(codes_.moveTo, row, column);
}

void Painter::SetColour(std::string& out, std::uint8_t colour) {
  if (colour == colour_) return;
  switch (codes_.depth) {
    case ColourDepth::kEight:
      // Bold is the only way to the bright colours, and only a reset ends it.
      out += codes_.reset;
      if (colour & 8) out += codes_.bold;
      out += ColourCode(true, colour);
      out += ColourCode(false, 0);
      break;
    case ColourDepth::kSixteen:
    case ColourDepth::kTrue:
      if (colour_ < 0) out += codes_.reset + ColourCode(false, 0);
      out += ColourCode(true, colour);
      break;
  }
  colour_ = colour;
}

std::string Painter::ColourCode(bool foreground, std::uint8_t colour) const {
  if (codes_.depth == ColourDepth::kTrue) {
    const std::uint32_t rgb = kPalette[colour & 15];
    return "\x1b[" + std::string(foreground ? "38" : "48") + ";2;" + std::to_string(rgb >> 16) + ";" +
           std::to_string((rgb >> 8) & 0xFF) + ";" + std::to_string(rgb & 0xFF) + "m";
  }
  const int ansi = codes_.depth == ColourDepth::kEight ? AnsiColour(colour) & 7 : AnsiColour(colour);
  return Parameterised(foreground ? codes_.foreground : codes_.background, ansi, 0);
}

}  // namespace ituma::terminal
