// Brings the terminal's screen to the wanted 80 x 25 cell images, writing
// only the cells that differ from what it last wrote. The screen is centred
// in a larger terminal; an 80 x 24 one shows all but the last row while that
// row is blank; a smaller one gets a one-line request instead. A status line
// of the program's own goes on the terminal's row below the screen, or on
// the screen's last row while that is blank.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "pc/Frame.h"
#include "pc/Palette.h"
#include "platform/terminal/CellImage.h"

namespace ituma::terminal {

enum class ColourDepth { kEight, kSixteen, kTrue };

// The control sequences of the terminal, from its terminfo entry: those
// without parameters padded already, the others padded by the painter once
// their parameters are in.
struct Codes {
  std::string moveTo;      // cursor_address, parameters row and column from 0
  std::string clear;       // clear_screen
  std::string reset;       // exit_attribute_mode
  std::string bold;        // enter_bold_mode, used for the bright colours on 8
  std::string foreground;  // set_a_foreground
  std::string background;  // set_a_background
  std::string defaults;    // orig_pair: the terminal's own colours
  ColourDepth depth = ColourDepth::kSixteen;
  // High contrast: the set's own colours on a true-colour terminal; else,
  // where the terminal's palette is its own, the bright ones for the dark.
  PaletteChoice palette = PaletteChoice::kStandard;
  // The character set: UTF-8, or else the locale's own, one byte a
  // character, with the lines and blocks in the terminal's line-drawing set.
  bool utf8 = true;
  std::string lineDrawingEnable;  // ena_acs, sent with every clear
  std::string lineDrawingOn;      // enter_alt_charset_mode
  std::string lineDrawingOff;     // exit_alt_charset_mode
  std::string lineDrawing;        // acs_chars: pairs of a VT100 line-drawing character and the terminal's
  bool lastCellScrolls = false;   // writing the bottom-right cell scrolls the screen
  // save_cursor and restore_cursor: a few cells written away from a cursor
  // left at the focus take it back in two bytes, where a move costs eight.
  std::string saveCursor;
  std::string restoreCursor;
};

// The request shown while the terminal is too small: `text` (UTF-8) with
// {needed} and {size} replaced by the sizes ("80 x 24"), in lines of at most
// `width` characters broken at spaces, never inside a size where it fits a
// line, a word longer than a line cut; when `rows` cannot hold them all, the
// sizes alone, "80 x 24 (79 x 24)", then "80x24 (79x24)", as far as they go.
std::vector<std::u32string> RequestLines(const std::string& text, const std::string& needed,
                                         const std::string& size, int width, int rows);

class Painter {
 public:
  static constexpr int kCells = Frame::kColumns * Frame::kRows;
  static constexpr const char* kEnglishRequest = "Please make the terminal {needed} or larger (it is {size})";

  explicit Painter(Codes codes, std::string request = kEnglishRequest);

  // The terminal now has this size; what it shows is unknown.
  void Resize(int height, int width);
  // The screen was lost (the program was suspended, say): draw it all again.
  void Invalidate();

  // The status line (at most 80 characters are shown; empty: none). It is
  // never a reason for the terminal to be too small: where there is no row
  // for it, it is not shown.
  void SetStatus(std::u32string status);
  // The terminal row (0-based) the status line is shown on, or -1.
  int StatusRow() const;

  // row 1..25, column 1..80
  CellImage& Wanted(int row, int column) { return wanted_[Index(row, column)]; }

  // The cell the terminal's (hidden) cursor is left at after a paint, where
  // screen readers and braille displays look: row 0 for none.
  void SetFocus(int row, int column) { focus_ = {row, column}; }

  // The bytes that bring the terminal to the wanted images and its cursor
  // to the focus; empty when it shows them already.
  std::string Paint();

  // The bytes that leave the terminal in its own colours.
  std::string Plain() const { return codes_.reset + codes_.defaults; }

  // The terminal rows the screen needs: no screen of the game writes or
  // draws on its last row, so 24 do while that row is blank; 25 once it
  // holds something.
  int RowsNeeded() const;
  bool TooSmall() const { return rows_ < RowsNeeded() || columns_ < Frame::kColumns; }

  // The text cell (row 1..25, column 1..80) shown at terminal row y, column
  // x (0-based), or false for one outside the screen.
  bool CellAt(int y, int x, int& row, int& column) const {
    row = y - top_ + 1;
    column = x - left_ + 1;
    return row >= 1 && row <= Frame::kRows && column >= 1 && column <= Frame::kColumns;
  }

 private:
  static std::size_t Index(int row, int column) {
    return static_cast<std::size_t>((row - 1) * Frame::kColumns + (column - 1));
  }
  void PaintRequest(std::string& out);
  void PaintCells(std::string& out);
  void PaintStatus(std::string& out);
  void PaintCellsAroundFocus(std::string& out);
  void PlaceCursor(std::string& out);
  void MoveTo(std::string& out, int row, int column) const;  // 0-based terminal position
  // `attribute`: the foreground colour, and the background's times 16.
  void SetColour(std::string& out, int attribute);
  void AppendCharacter(std::string& out, char32_t character);
  void LeaveLineDrawing(std::string& out);
  std::string ColourCode(bool foreground, std::uint8_t colour) const;
  // The one of the terminal's own 16 that shows a colour.
  std::uint8_t TerminalColour(std::uint8_t colour) const;

  Codes codes_;
  std::string request_;  // the request's text, with its sizes to put in
  std::array<CellImage, kCells> wanted_{};
  std::array<CellImage, kCells> shown_{};
  bool cleared_ = false;       // the terminal was cleared and shows shown_
  bool requestShown_ = false;  // the request is on the terminal
  int requestRows_ = 0;        // the rows it asks for
  bool small_ = false;         // the last paint found the terminal too small
  int rows_ = Frame::kRows, columns_ = Frame::kColumns;
  int top_ = 0, left_ = 0;      // the screen's place on the terminal
  int colour_ = -1;             // the attribute last set (SetColour); -1 unknown
  bool lineDrawing_ = false;    // the terminal is in its line-drawing set
  std::u32string status_;       // the status line wanted
  std::u32string statusShown_;  // and the one on the terminal
  int statusRow_ = -1;          // the terminal row it is on, or -1
  Frame::Focus focus_;          // where the cursor goes
  Frame::Focus placed_;         // where it went at the last paint
  bool cursorAtFocus_ = false;  // and it is still there
};

// The colour of the terminal's 16 (black, red, green, yellow, blue, magenta,
// cyan, white, then the bright ones) that shows a palette colour.
constexpr int AnsiColour(std::uint8_t colour) {
  constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[colour & 7] + (colour & 8);
}

}  // namespace ituma::terminal
