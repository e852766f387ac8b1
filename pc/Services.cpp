// The software screen: text and drawings go into the Frame, which the back
// end shows before every wait; keys, time and the tone go to the back end.
#include "pc/Services.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc/DecimalText.h"
#include "pc/Font.h"
#include "pc/Outline.h"
#include "pc/Trace.h"

namespace ituma {
namespace {

// The colours 0..15 of any number, as the PC's colour registers took it.
constexpr int WrapColour(int colour) { return ((colour % 16) + 16) % 16; }

// A byte of a glyph row as its eight pixels, the bytes of a word in memory
// order: 1 where the bit is set (the leftmost pixel is the highest bit),
// else 0. Worked out rather than looked up: a table of the 256 words was
// 2 KB of the browser's download. The bits are spread a byte apart, bit k
// into byte k, and the bytes turned where memory puts the lowest first.
constexpr std::uint64_t GlyphRowMask(unsigned bits) {
  std::uint64_t word = bits;
  word = (word | (word << 28)) & 0x0000000F0000000Full;
  word = (word | (word << 14)) & 0x0003000300030003ull;
  word = (word | (word << 7)) & 0x0101010101010101ull;
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  return word;
}

constexpr int kScrollRows = 24;  // a new line from row 24 or 25 scrolls rows 1-24
constexpr long long kLargestRadius = 1 << 20;

bool Inside(int x, int y) { return x >= 0 && x < Frame::kWidth && y >= 0 && y < Frame::kHeight; }

}  // namespace

Services::Services(Backend& backend, Trace* trace) : backend_(backend), trace_(trace) {}

void Services::SetGraphicsScreen() {
  if (trace_) trace_->Mode(Now());
  Blank();
}

void Services::ClearScreen() {
  if (trace_) trace_->Clear(Now());
  Blank();
}

void Services::Blank() {
  frame_.pixels.fill(0);
  frame_.cells.fill(Frame::Cell{});
  frame_.labels.fill(Frame::Label{});
  frame_.description = Frame::Description{};
  frame_.focus = Frame::Focus{};
  frame_.dirty.All();
  lastOutline_.reset();
  row_ = 1;
  column_ = 1;
}

void Services::ShowFrame() {
  backend_.Show(frame_);
  frame_.dirty.Clear();
}

void Services::SetColor(int colour) { colour_ = WrapColour(colour); }

void Services::MoveCursor(int row, int column) {
  row_ = row;
  if (column != 0) column_ = column;
}

void Services::PrintText(std::string_view cp437) {
  const auto length = static_cast<long>(cp437.size());
  if (row_ < 1 || row_ > Frame::kRows || column_ < 1 || column_ + length - 1 > Frame::kColumns) ++outside_;
  if (column_ > 1 && column_ + length - 1 > Frame::kColumns) NewLine();
  if (trace_) trace_->Print(Now(), row_, column_, colour_, cp437);
  lastOutline_.reset();
  for (char c : cp437) {
    if (column_ > Frame::kColumns) NewLine();
    PutCharacter(static_cast<unsigned char>(c));
  }
  NewLine();
}

void Services::PrintNumber(int n) {
  const long long value = n;
  std::string text = value < 0 ? "-" : " ";
  text += DecimalText(value < 0 ? -value : value);
  text += ' ';
  PrintText(text);
}

// Each number right-aligned in two places, as "%2d:%2d" would print it
// (printf's formatting is kept out of the browser's download).
void Services::PrintMinutesSeconds(int minutes, int seconds) {
  const auto inTwo = [](int n) {
    std::string text = DecimalText(n);
    if (text.size() < 2) text.insert(0, 2 - text.size(), ' ');
    return text;
  };
  PrintText(inTwo(minutes) + ":" + inTwo(seconds));
}

void Services::DrawBox(int x1, int y1, int x2, int y2, int colour) {
  if (trace_) trace_->Box(Now(), x1, y1, x2, y2, WrapColour(colour));
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  if (!Inside(left, top) || !Inside(right, bottom)) ++outside_;
  for (int x = std::max(left, -1); x <= std::min(right, Frame::kWidth); ++x) {
    Plot(x, top, colour);
    Plot(x, bottom, colour);
  }
  for (int y = std::max(top, -1); y <= std::min(bottom, Frame::kHeight); ++y) {
    Plot(left, y, colour);
    Plot(right, y, colour);
  }
  Outline(CellsOf(left, top, right, bottom), false, colour);
}

void Services::DrawEllipse(int x, int y, int r, int colour, double aspect) {
  if (trace_) trace_->Ellipse(Now(), x, y, r, WrapColour(colour), aspect);
  // An integer midpoint ellipse, stepping through one quadrant from the
  // left end to the top and mirroring it; every step moves to one of the
  // eight neighbours, so the outline has no gaps.
  const long long a = std::llabs(r);
  const long long b = std::llabs(std::llround(static_cast<double>(r) * aspect));
  if (a > kLargestRadius || b > kLargestRadius)
    return;  // far larger than the screen; its sums would overflow
  if (!Inside(static_cast<int>(x - a), static_cast<int>(y - b)) ||
      !Inside(static_cast<int>(x + a), static_cast<int>(y + b)))
    ++outside_;
  long long dx = -a, dy = 0;
  const long long aa = a * a, bb = b * b;
  long long err = dx * (2 * bb + dx) + bb;
  do {
    Plot(static_cast<int>(x - dx), static_cast<int>(y + dy), colour);
    Plot(static_cast<int>(x + dx), static_cast<int>(y + dy), colour);
    Plot(static_cast<int>(x + dx), static_cast<int>(y - dy), colour);
    Plot(static_cast<int>(x - dx), static_cast<int>(y - dy), colour);
    const long long e2 = 2 * err;
    if (e2 >= (dx * 2 + 1) * bb) err += (++dx * 2 + 1) * bb;
    if (e2 <= (dy * 2 + 1) * aa) err += (++dy * 2 + 1) * aa;
  } while (dx <= 0);
  // A flat ellipse leaves the loop before its tips; finish them.
  while (dy++ < b) {
    Plot(x, static_cast<int>(y + dy), colour);
    Plot(x, static_cast<int>(y - dy), colour);
  }
  Outline(CellsOf(static_cast<int>(x - a), static_cast<int>(y - b), static_cast<int>(x + a),
                  static_cast<int>(y + b)),
          true, colour);
}

void Services::Outline(CellRect cells, bool ring, int colour) {
  if (lastOutline_ && lastOutline_->ring == ring && Nested(cells, lastOutline_->cells)) {
    EraseOutline(frame_, lastOutline_->cells);
    cells = Around(cells, lastOutline_->cells);
  }
  DrawOutline(frame_, cells, ring, WrapColour(colour));
  lastOutline_ = LastOutline{cells, ring};
}

void Services::SetFocus(int row, int column, std::string_view what) {
  Frame::Focus focus{row, column, {}};
  std::copy_n(what.begin(), std::min(what.size(), focus.what.size() - 1), focus.what.begin());
  if (focus == frame_.focus) return;
  if (trace_ && (row != frame_.focus.row || column != frame_.focus.column)) trace_->Focus(Now(), row, column);
  frame_.focus = focus;
}

void Services::LabelCells(int row, int column, std::string_view cp437) {
  if (row < 1 || row > Frame::kRows || column < 1 ||
      column + static_cast<int>(cp437.size()) - 1 > Frame::kColumns) {
    ++outside_;
    return;
  }
  for (const char c : cp437) {
    frame_.LabelAt(row, column) = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(colour_ & 15)};
    const int x = (column - 1) * Frame::kCellWidth, y = (row - 1) * Frame::kCellHeight;
    frame_.dirty.Add(x, y, x + Frame::kCellWidth - 1, y + Frame::kCellHeight - 1);
    ++column;
  }
}

void Services::Describe(int firstRow, int lastRow, int mover, std::string_view cp437) {
  Frame::Description d{{}, firstRow, lastRow, mover};
  std::copy_n(cp437.begin(), std::min(cp437.size(), d.text.size() - 1), d.text.begin());
  frame_.description = d;
}

std::string Services::ReadKey() {
  Now();  // a look before the poll, should the program have taken none since the last
  std::string key = backend_.PollKey();
  if (trace_ && !key.empty()) trace_->Key(KeyMoment(), key);
  firstLook_.reset();
  return key;
}

std::string Services::ReadTypedKey() {
  std::string key = backend_.PollTypedKey();
  if (trace_ && !key.empty()) trace_->Key(Now(), key);
  return key;
}

void Services::RecordKey(const std::string& key) {
  backend_.ComputerAnswered(key, false);
  if (trace_) trace_->Key(KeyMoment(), key);
}

void Services::ComputerAnswerBegins() {
  backend_.ComputerAnswerBegins();
  firstLook_.reset();
}

void Services::AnswerWithTypedKey(const std::string& key) { backend_.ComputerAnswered(key, true); }

Ticks Services::ReadTimer() { return TicksAt(TimeOfDay(NowNanoseconds())); }

void Services::Tone(int hz, int ticks) {
  ++tones_;
  if (trace_) trace_->Tone(Now(), hz, ticks);
  backend_.Tone(hz, ticks);
}

void Services::EndProgram() {
  if (trace_) trace_->End(Now());
  ended_ = true;
  ShowFrame();
  backend_.Ended();
  throw ProgramEnded{};
}

void Services::Pause(int units) {
  BeginPause(units);
  backend_.Sleep(std::max(units, 0) * kPauseUnit);
  firstLook_.reset();
}

void Services::BeginPause(int units) {
  if (trace_) trace_->Pause(Now(), units);
  ShowFrame();
}

void Services::SleepFor(double seconds) {
  ShowFrame();
  backend_.Sleep(seconds);
  firstLook_.reset();
}

void Services::SleepUntilKeyOr(double deadline) {
  ShowFrame();
  backend_.WaitForKey(deadline);
  firstLook_.reset();
}

void Services::SleepUntilKeyOrAt(std::int64_t deadline) {
  ShowFrame();
  backend_.WaitForKeyUntil(deadline);
  firstLook_.reset();
}

std::int64_t Services::NowNanoseconds() const {
  Now();  // a look at the clock, like any other
  return backend_.NowNanoseconds();
}

double Services::Now() const {
  const double now = backend_.Now();
  if (!firstLook_) firstLook_ = now;
  return now;
}

void Services::PutCharacter(unsigned char c) {
  const int row = row_, column = column_;
  ++column_;
  if (row < 1 || row > Frame::kRows || column < 1 || column > Frame::kColumns) return;
  frame_.At(row, column) = Frame::Cell{c, static_cast<std::uint8_t>(colour_), true};
  const int left = (column - 1) * Frame::kCellWidth, top = (row - 1) * Frame::kCellHeight;
  const auto& glyph = kFont[c];
  for (int gy = 0; gy < Frame::kCellHeight; ++gy) {
    // A glyph row is eight pixels: the colour where a bit is set, 0 elsewhere.
    const std::uint64_t pixels =
        GlyphRowMask(glyph[static_cast<std::size_t>(gy)]) * static_cast<std::uint64_t>(colour_);
    std::memcpy(&frame_.Pixel(left, top + gy), &pixels, sizeof pixels);
  }
  frame_.dirty.Add(left, top, left + Frame::kCellWidth - 1, top + Frame::kCellHeight - 1);
}

void Services::NewLine() {
  column_ = 1;
  if (row_ < kScrollRows) {
    ++row_;
    return;
  }
  // Rows 1-24 move up one row, pixels and cells alike; row 24 comes up
  // blank and row 25 stays as it is.
  row_ = kScrollRows;
  const int rowPixels = Frame::kWidth * Frame::kCellHeight;
  const auto begin = frame_.pixels.begin();
  std::copy(begin + rowPixels, begin + kScrollRows * rowPixels, begin);
  std::fill(begin + (kScrollRows - 1) * rowPixels, begin + kScrollRows * rowPixels, std::uint8_t{0});
  const auto cells = frame_.cells.begin();
  std::copy(cells + Frame::kColumns, cells + kScrollRows * Frame::kColumns, cells);
  std::fill(cells + (kScrollRows - 1) * Frame::kColumns, cells + kScrollRows * Frame::kColumns,
            Frame::Cell{});
  frame_.dirty.Add(0, 0, Frame::kWidth - 1, kScrollRows * Frame::kCellHeight - 1);
}

void Services::Plot(int x, int y, int colour) {
  if (!Inside(x, y)) return;
  frame_.Pixel(x, y) = static_cast<std::uint8_t>(WrapColour(colour));
  frame_.dirty.Add(x, y, x, y);
}

}  // namespace ituma
