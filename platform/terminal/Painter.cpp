#include "platform/terminal/Painter.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <utility>

#include "pc/Cp437.h"
#include "pc/Utf8.h"
#include "platform/terminal/Padding.h"

namespace ituma::terminal {

namespace {

// Fills in the parameters before the padding is handled, since padding belongs to the finished
// sequence. A sequence with one parameter gets 0 as its second.
std::string Parameterised(const std::string& code, int a, int b) {
  if (code.empty()) return "";
  return Padded(tiparm(code.c_str(), a, b));
}

// The VT100 line-drawing character that shows a line or block, or 0.
char LineDrawingKey(char32_t character) {
  switch (character) {
    case U'\u2500':
      return 'q';
    case U'\u2502':
      return 'x';
    case U'\u250C':
    case U'\u256D':  // a ring's corners: the set has only square ones
      return 'l';
    case U'\u2510':
    case U'\u256E':
      return 'k';
    case U'\u2514':
    case U'\u2570':
      return 'm';
    case U'\u2518':
    case U'\u256F':
      return 'j';
    case U'\u251C':
      return 't';
    case U'\u2524':
      return 'u';
    case U'\u252C':
      return 'w';
    case U'\u2534':
      return 'v';
    case U'\u253C':
      return 'n';
    case U'\u2580':
      return 'o';  // the top scan line
    case U'\u2584':
      return 's';  // the bottom scan line
    case U'\u258C':
    case U'\u2590':
      return 'x';
    case U'\u2588':
      return '0';
    default:
      return 0;
  }
}

// A line or block in ASCII, for a terminal without a line-drawing set.
char AsciiShape(char vt100) {
  switch (vt100) {
    case 'q':
      return '-';
    case 'x':
      return '|';
    case 'o':
      return '"';
    case 's':
      return '_';
    case '0':
      return '#';
    default:
      return '+';
  }
}

// A letter in ASCII: its accents left off.
char AsciiLetter(char32_t character) {
  // One character for each code point from U+00C0 to U+00FF, so a letter keeps to one cell: U+00E9
  // is entry 41, an 'e'.
  static constexpr char kLatin1[] = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
  if (character < 0x80) return static_cast<char>(character);
  if (character >= 0xC0 && character <= 0xFF) return kLatin1[character - 0xC0];
  return '?';
}

// A character in the locale's character set where it has it, else in ASCII.
void AppendInLocale(std::string& out, char32_t character) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  const std::size_t n = std::wcrtomb(bytes, static_cast<wchar_t>(character), &state);
  if (n != static_cast<std::size_t>(-1) && n > 0) {
    out.append(bytes, n);
  } else {
    out += AsciiLetter(character);
  }
}

}  // namespace

std::vector<std::u32string> RequestLines(const std::string& text, const std::string& needed,
                                         const std::string& size, int width, int rows) {
  // The sizes' spaces are kept from breaking (U+00A0) until the wrapped are made.
  const auto fixed = [](const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
      const char32_t c = NextCodePoint(s, i);
      out += c == U' ' ? U'\u00A0' : c;
    }
    return out;
  };
  const auto wrap = [&](const std::string& from) {
    std::u32string whole;
    for (std::size_t i = 0; i < from.size();) {
      if (from.compare(i, 8, "{needed}") == 0) {
        whole += fixed(needed);
        i += 8;
      } else if (from.compare(i, 6, "{size}") == 0) {
        whole += fixed(size);
        i += 6;
      } else {
        whole += NextCodePoint(from, i);
      }
    }
    std::vector<std::u32string> wrapped;
    std::u32string line;
    // At least 1, or the cutting loop below would take nothing off a word and never end.
    const auto w = static_cast<std::size_t>(std::max(width, 1));
    std::size_t start = 0;
    while (start < whole.size()) {
      std::size_t end = whole.find(U' ', start);
      if (end == std::u32string::npos) end = whole.size();
      std::u32string word = whole.substr(start, end - start);
      start = end + 1;
      // The 1 is the space that joins the word to the line.
      if (!line.empty() && line.size() + 1 + word.size() <= w) {
        line += U' ';
        line += word;
        continue;
      }
      if (!line.empty()) wrapped.push_back(line);
      line.clear();
      // A size is broken only where no line holds it: at its own spaces first.
      while (word.size() > w) {
        // The search includes position w, since a space just past a full line is a fitting break.
        // At width 5, "80 x 24" breaks at its second space into "80 x" and "24".
        const std::size_t cut = word.rfind(U'\u00A0', w);
        // A space at the very start would give an empty line, so such a word is cut by length
        // instead.
        if (cut == std::u32string::npos || cut == 0) {
          wrapped.push_back(word.substr(0, w));
          word.erase(0, w);
        } else {
          wrapped.push_back(word.substr(0, cut));
          word.erase(0, cut + 1);
        }
      }
      line = word;
    }
    if (!line.empty()) wrapped.push_back(line);
    for (auto& l : wrapped) {
      for (char32_t& c : l) {
        if (c == U'\u00A0') c = U' ';
      }
    }
    return wrapped;
  };
  std::vector<std::u32string> wrapped = wrap(text);
  // The wording is given up first, keeping the two sizes.
  if (static_cast<int>(wrapped.size()) > rows) wrapped = wrap("{needed} ({size})");
  const bool spaced = needed.find(' ') != std::string::npos || size.find(' ') != std::string::npos;
  if (static_cast<int>(wrapped.size()) > rows && spaced) {
    const auto tight = [](std::string s) {
      s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
      return s;
    };
    // The sizes passed on have no spaces left, so `spaced` is false in that call and it goes no
    // deeper.
    wrapped = RequestLines("{needed} ({size})", tight(needed), tight(size), width, rows);
  }
  if (static_cast<int>(wrapped.size()) > rows) wrapped.resize(static_cast<std::size_t>(std::max(rows, 0)));
  return wrapped;
}

Painter::Painter(Codes codes, std::string request) : codes_(std::move(codes)), request_(std::move(request)) {}

// On a terminal of 50 rows and 100 columns the screen starts at row 12 and column 10, counted from
// 0; the odd row is left below it.
void Painter::Resize(int height, int width) {
  rows_ = height;
  columns_ = width;
  top_ = height > Frame::kRows ? (height - Frame::kRows) / 2 : 0;
  left_ = width > Frame::kColumns ? (width - Frame::kColumns) / 2 : 0;
  Invalidate();
}

// Sends nothing itself: the next Paint sees the flags and starts again with a clear.
void Painter::Invalidate() {
  cleared_ = false;
  requestShown_ = false;
}

void Painter::SetStatus(std::u32string status) {
  if (status.size() > static_cast<std::size_t>(Frame::kColumns)) status.resize(Frame::kColumns);
  status_ = std::move(status);
}

int Painter::StatusRow() const {
  if (status_.empty() || TooSmall() || columns_ < Frame::kColumns) return -1;
  if (rows_ > top_ + Frame::kRows) return top_ + Frame::kRows;
  if (rows_ < top_ + Frame::kRows || RowsNeeded() == Frame::kRows) return -1;
  return top_ + Frame::kRows - 1;
}

// Compares the whole image, so a space in a colour other than 0 also counts as something on the
// last row.
int Painter::RowsNeeded() const {
  for (int column = 1; column <= Frame::kColumns; ++column) {
    if (wanted_[Index(Frame::kRows, column)] != CellImage{}) return Frame::kRows;
  }
  return Frame::kRows - 1;
}

std::string Painter::Paint() {
  std::string out;
  LeaveLineDrawing(out);
  const bool small = TooSmall();
  if (small != small_) Invalidate();  // from the request to the screen, or back
  small_ = small;
  if (small) {
    if (!requestShown_ || requestRows_ != RowsNeeded()) PaintRequest(out);
  } else if (cleared_ && cursorAtFocus_ && focus_ == placed_ && !codes_.saveCursor.empty() &&
             !codes_.restoreCursor.empty()) {
    PaintCellsAroundFocus(out);
  } else {
    PaintCells(out);
    PlaceCursor(out);
  }
  LeaveLineDrawing(out);
  return out;
}

// Must run after the cells are painted: whether `out` is empty tells it if the cursor was moved.
void Painter::PlaceCursor(std::string& out) {
  if (!out.empty()) cursorAtFocus_ = false;  // the writes moved it
  if (focus_ != placed_) cursorAtFocus_ = false;
  placed_ = focus_;
  if (cursorAtFocus_ || focus_.row < 1 || focus_.column < 1) return;
  // On a terminal of 24 rows a focus on row 25 has no place, and the cursor stays where it is.
  const int rows = std::min(Frame::kRows, rows_ - top_);
  if (focus_.row > rows || focus_.column > Frame::kColumns) return;
  LeaveLineDrawing(out);
  MoveTo(out, top_ + focus_.row - 1, left_ + focus_.column - 1);
  cursorAtFocus_ = true;
}

// The cursor stands at the focus, which has not moved: the cells are written
// between a save of the cursor and its restore where that is shorter than
// moving back (the clock's second: 11 bytes instead of 15). A terminal's
// restore may also bring back the colours of the save (DECRC) or not (the
// SCO form): the colour is set back to the saved one first, so that the
// painter knows it either way.
void Painter::PaintCellsAroundFocus(std::string& out) {
  const int savedColour = colour_;  // Paint has left the line-drawing set already
  std::string cells;
  PaintCells(cells);
  if (cells.empty()) return;
  LeaveLineDrawing(cells);
  const int colourAfter = colour_;
  std::string moved = cells;
  MoveTo(moved, top_ + focus_.row - 1, left_ + focus_.column - 1);
  std::string restored = codes_.saveCursor + cells;
  if (savedColour >= 0) SetColour(restored, savedColour);
  restored += codes_.restoreCursor;
  if (restored.size() < moved.size()) {
    out += restored;
    colour_ = savedColour;
  } else {
    out += moved;
    colour_ = colourAfter;
  }
}

void Painter::PaintRequest(std::string& out) {
  cursorAtFocus_ = false;
  out += Plain();
  out += codes_.clear;
  // The reset in Plain() undid the colours, so the next SetColour has to send them in full.
  colour_ = -1;
  const std::vector<std::u32string> wrapped =
      RequestLines(request_, std::to_string(Frame::kColumns) + " x " + std::to_string(RowsNeeded()),
                   std::to_string(columns_) + " x " + std::to_string(rows_), columns_, rows_);
  for (std::size_t i = 0; i < wrapped.size(); ++i) {
    MoveTo(out, static_cast<int>(i), 0);
    for (char32_t c : wrapped[i]) AppendCharacter(out, c);
  }
  LeaveLineDrawing(out);
  requestShown_ = true;
  requestRows_ = RowsNeeded();
}

void Painter::PaintCells(std::string& out) {
  if (!cleared_) {
    // The margins of a larger terminal keep the terminal's own colours.
    out += Plain();
    out += codes_.clear;
    if (!codes_.utf8) out += codes_.lineDrawingEnable;
    colour_ = -1;
    shown_.fill(CellImage{U'\0', 0xFF});  // no cell of the screen is on the terminal yet
    statusShown_.clear();
    statusRow_ = -1;
    cleared_ = true;
  }
  PaintStatus(out);
  // A terminal one row short shows all rows but the last, which is blank.
  const int rows = std::min(Frame::kRows, rows_ - top_);
  for (int row = 1; row <= rows; ++row) {
    if (top_ + row - 1 == statusRow_) continue;  // the status line's while the game leaves it blank
    int next = 0;  // the column the terminal's cursor stands at after the last write, if on this row
    for (int column = 1; column <= Frame::kColumns; ++column) {
      const std::size_t i = Index(row, column);
      if (wanted_[i] == shown_[i]) continue;
      const int y = top_ + row - 1;
      const int x = left_ + column - 1;
      if (codes_.lastCellScrolls && y == rows_ - 1 && x == columns_ - 1) continue;
      if (column != next) MoveTo(out, y, x);
      // A blank is all background: it needs the colours set, but any foreground does.
      const CellImage& cell = wanted_[i];
      if (colour_ < 0 || cell.character != U' ' || colour_ >> 4 != cell.background)
        SetColour(out, cell.colour | cell.background << 4);
      AppendCharacter(out, wanted_[i].character);
      shown_[i] = wanted_[i];
      next = column + 1;
    }
  }
}

// The status line, where StatusRow puts it, written whole when it or its
// row changed; a row it leaves is blanked (below the screen) or given back
// to the screen's cells.
void Painter::PaintStatus(std::string& out) {
  const int row = StatusRow();
  if (row == statusRow_ && status_ == statusShown_) return;
  const int screenLast = top_ + Frame::kRows - 1;
  // A terminal whose last cell scrolls it keeps that cell blank.
  const auto width = [this](int y) {
    return Frame::kColumns -
           (codes_.lastCellScrolls && y == rows_ - 1 && left_ + Frame::kColumns == columns_);
  };
  if (statusRow_ >= 0 && statusRow_ != row) {
    if (statusRow_ == screenLast) {
      for (int column = 1; column <= Frame::kColumns; ++column)
        shown_[Index(Frame::kRows, column)] = CellImage{U'\0', 0xFF};
    } else {
      out += Plain();
      colour_ = -1;
      MoveTo(out, statusRow_, left_);
      out += std::string(static_cast<std::size_t>(width(statusRow_)), ' ');
    }
  }
  statusRow_ = row;
  statusShown_ = status_;
  if (row < 0) return;
  MoveTo(out, row, left_);
  SetColour(out, 7);
  for (int column = 0; column < width(row); ++column) {
    const auto i = static_cast<std::size_t>(column);
    AppendCharacter(out, i < status_.size() ? status_[i] : U' ');
  }
  if (row == screenLast) {
    for (int column = 1; column <= Frame::kColumns; ++column)
      shown_[Index(Frame::kRows, column)] = CellImage{U'\0', 0xFF};  // not the screen's cells
  }
}

void Painter::AppendCharacter(std::string& out, char32_t character) {
  if (codes_.utf8) {
    AppendUtf8(out, character);
    return;
  }
  if (const char vt100 = LineDrawingKey(character)) {
    const std::size_t pair = codes_.lineDrawing.find(vt100);
    if (!codes_.lineDrawingOn.empty() && pair != std::string::npos && pair % 2 == 0 &&
        pair + 1 < codes_.lineDrawing.size()) {
      // Switched on once for a run of lines, and left on until another kind of character or a
      // colour change needs it off.
      if (!lineDrawing_) out += codes_.lineDrawingOn;
      lineDrawing_ = true;
      out += codes_.lineDrawing[pair + 1];
      return;
    }
    // While the line-drawing set is on, the terminal could show an ASCII byte as a piece of line.
    LeaveLineDrawing(out);
    out += AsciiShape(vt100);
    return;
  }
  LeaveLineDrawing(out);
  AppendInLocale(out, character);
}

void Painter::LeaveLineDrawing(std::string& out) {
  if (lineDrawing_) out += codes_.lineDrawingOff;
  lineDrawing_ = false;
}

void Painter::MoveTo(std::string& out, int row, int column) const {
  out += Parameterised(codes_.moveTo, row, column);
}

void Painter::SetColour(std::string& out, int attribute) {
  if (attribute == colour_) return;
  const auto foreground = static_cast<std::uint8_t>(attribute & 15);
  const auto background = static_cast<std::uint8_t>(attribute >> 4 & 15);
  LeaveLineDrawing(out);  // a reset of the attributes may leave it too
  switch (codes_.depth) {
    case ColourDepth::kEight:
      // Bold is the only way to the bright colours, and only a reset ends it.
      out += codes_.reset;
      if (TerminalColour(foreground) & 8) out += codes_.bold;
      out += ColourCode(true, foreground);
      out += ColourCode(false, background);
      break;
    case ColourDepth::kSixteen:
    case ColourDepth::kTrue:
      if (colour_ < 0) {
        out += codes_.reset + ColourCode(false, background);
      } else if (colour_ >> 4 != background) {
        out += ColourCode(false, background);
      }
      if (colour_ < 0 || (colour_ & 15) != foreground) out += ColourCode(true, foreground);
      break;
  }
  colour_ = attribute;
}

// In high contrast 1 becomes 9 and 7 becomes 15. Setting the bright bit would leave 8 as it is, so
// it takes the 7 that has become free; 0 stays, being the background.
std::uint8_t Painter::TerminalColour(std::uint8_t colour) const {
  if (codes_.palette != PaletteChoice::kHighContrast || colour == 0) return colour;
  return colour == 8 ? 7 : static_cast<std::uint8_t>(colour | 8);
}

std::string Painter::ColourCode(bool foreground, std::uint8_t colour) const {
  if (codes_.depth == ColourDepth::kTrue) {
    // The colour is packed as red, green and blue from the high byte down: 0xFFAA00 gives
    // "255;170;0".
    const std::uint32_t rgb = PaletteOf(codes_.palette)[colour & 15];
    return "\x1b[" + std::string(foreground ? "38" : "48") + ";2;" + std::to_string(rgb >> 16) + ";" +
           std::to_string((rgb >> 8) & 0xFF) + ";" + std::to_string(rgb & 0xFF) + "m";
  }
  const std::uint8_t shown = TerminalColour(colour);
  // With eight colours the bright bit is masked off here, as SetColour has expressed it by bold:
  // colours 6 and 14 both give 3.
  const int ansi = codes_.depth == ColourDepth::kEight ? AnsiColour(shown) & 7 : AnsiColour(shown);
  return Parameterised(foreground ? codes_.foreground : codes_.background, ansi, 0);
}

}  // namespace ituma::terminal
