// The display, keyboard, timer and sound services: one software screen that
// every back end shows. Drawing goes into the Frame; keys, time and the tone
// go through the Backend. An optional trace records every call.
#pragma once

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "pc/Backend.h"
#include "pc/Frame.h"
#include "pc/Outline.h"
#include "pc/TimerTicks.h"

namespace ituma {

class Trace;

// Thrown by EndProgram; the program's entry point catches it.
struct ProgramEnded {};

// One pause unit, in seconds: a one-line hint shown for 5 units stays 1 s.
inline constexpr double kPauseUnit = 0.2;

class Services {
 public:
  explicit Services(Backend& backend, Trace* trace = nullptr);

  void SetGraphicsScreen();
  void ClearScreen();
  void SetColor(int colour);
  void MoveCursor(int row, int column = 0);  // column 0: stay in the column
  void PrintText(std::string_view cp437);
  void PrintNumber(int n);
  void PrintMinutesSeconds(int minutes, int seconds);  // "##:##", each right-aligned
  void DrawBox(int x1, int y1, int x2, int y2, int colour);
  void DrawEllipse(int x, int y, int r, int colour, double aspect);
  // Where the eye is while the program waits: the box on offer, the lit
  // menu item, the place after the question (row 0: nowhere). Kept until
  // set again or the screen is cleared.
  // `what` names what is there, where the row's text does not (cut at 15).
  void SetFocus(int row, int column, std::string_view what = {});
  // Labels the cells from row, column on with `cp437`, in the colour set:
  // what the drawing there stands for, shown by a back end that shows no
  // drawing (Frame::Label). Kept until the screen is cleared; not traced, as
  // the picture does not show it.
  void LabelCells(int row, int column, std::string_view cp437);
  // The board in words, standing for rows firstRow..lastRow, `mover` the
  // side to move (1, 2) (cut at 319
  // characters; Frame::Description). Kept until set again or the screen is
  // cleared; not traced, as the picture does not show it.
  void Describe(int firstRow, int lastRow, int mover, std::string_view cp437);
  std::string ReadKey();  // never waits
  // A key already typed, or "": never counts as waiting for one (see
  // Backend::PollTypedKey). Traced like ReadKey.
  std::string ReadTypedKey();
  // Traces a key that did not come from the keyboard, as the computer's
  // answers at a question.
  void RecordKey(const std::string& key);
  // The computer at the keyboard begins to answer a question; it answers
  // with RecordKey, or with a key typed meanwhile (already traced when it
  // was read) through AnswerWithTypedKey.
  void ComputerAnswerBegins();
  void AnswerWithTypedKey(const std::string& key);
  // What a press of the pointer means while the program waits (nullptr:
  // nothing); the key wait declares it.
  void MeanPresses(const PressMeaning* meaning) { backend_.MeanPresses(meaning); }
  Ticks ReadTimer();  // whole clock ticks since midnight
  void Tone(int hz, int ticks);
  [[noreturn]] void EndProgram();

  // The waits: a pause of `units` (no key is read), and a sleep until a key
  // arrives or the timer reaches `deadline` (seconds, unwrapped; +inf: none).
  void Pause(int units);
  // The same pause in pieces: BeginPause traces and shows it, SleepFor
  // sleeps a piece of it (keys pressed meanwhile are kept).
  void BeginPause(int units);
  void SleepFor(double seconds);
  void SleepUntilKeyOr(double deadline);
  // The same sleep to a deadline in whole nanoseconds (NowNanoseconds()'s).
  void SleepUntilKeyOrAt(std::int64_t deadline);
  // Ends the SleepUntilKeyOr in progress, or the next one, early: the one
  // call of the services that another thread may make (Backend::Wake).
  void Wake() { backend_.Wake(); }
  // Whether the program may work on another thread while it sleeps here and
  // have Wake end the sleep (Backend::WakesFromOtherThreads).
  bool WakesFromOtherThreads() const { return backend_.WakesFromOtherThreads(); }
  // Exact unwrapped time, for deadlines: in seconds, and in whole
  // nanoseconds, which stay exact however long the run.
  double Now() const;
  std::int64_t NowNanoseconds() const;

  Frame& frame() { return frame_; }
  const Frame& frame() const { return frame_; }
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  int Colour() const { return colour_; }
  int TonesStarted() const { return tones_; }
  bool Ended() const { return ended_; }
  // How many calls reached outside the text grid or the picture and were
  // clipped: a print that starts outside the 80 x 25 grid or runs past
  // column 80, a box or an ellipse with a point outside 640 x 350. A program
  // that keeps to its layout never makes one.
  int OutsideCalls() const { return outside_; }

 private:
  // The screen blank, the cursor home.
  void Blank();
  // Shows the frame and starts the next batch of changes.
  void ShowFrame();
  void PutCharacter(unsigned char c);
  void NewLine();
  void Plot(int x, int y, int colour);
  // The outline of a box or ring through the cells, one with the outline
  // just before it when they nest.
  void Outline(CellRect cells, bool ring, int colour);
  // When the key just found was read: the first look at the clock since the
  // last poll or sleep, which is what the clocks shown then were taken from
  // (and the moment the record of the keys gives it), not the later one at
  // which the trace line is written.
  double KeyMoment() const { return firstLook_ ? *firstLook_ : Now(); }

  Backend& backend_;
  Trace* trace_;
  Frame frame_;
  int row_ = 1;
  int column_ = 1;
  int colour_ = 7;
  int tones_ = 0;
  bool ended_ = false;
  int outside_ = 0;
  struct LastOutline {
    CellRect cells;
    bool ring;
  };
  std::optional<LastOutline> lastOutline_;   // the outline drawn last, when nothing was printed since
  mutable std::optional<double> firstLook_;  // the first Now() since the last poll or sleep
};

// Prints `text` at row, column (in `colour`, where given).
inline void PrintAt(Services& io, int row, int column, std::string_view text) {
  io.MoveCursor(row, column);
  io.PrintText(text);
}
inline void PrintAt(Services& io, int row, int column, int colour, std::string_view text) {
  io.SetColor(colour);
  PrintAt(io, row, column, text);
}

// The eye on the cell just after `text`'s last character other than a blank,
// as `text` stands at row, column: where a question ends.
inline void FocusAfter(Services& io, int row, int column, std::string_view text) {
  std::size_t length = text.size();
  while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\0')) --length;
  io.SetFocus(row, std::min(column + static_cast<int>(length), Frame::kColumns));
}

// The eye on `text`'s first character other than a blank, as `text` stands
// at row, column: a menu item.
// What the eye is on is the text itself, without its blanks.
inline void FocusOn(Services& io, int row, int column, std::string_view text) {
  std::size_t first = 0;
  while (first + 1 < text.size() && text[first] == ' ') ++first;
  std::size_t end = text.size();
  while (end > first && (text[end - 1] == ' ' || text[end - 1] == '\0')) --end;
  io.SetFocus(row, column + static_cast<int>(first), text.substr(first, end - first));
}

}  // namespace ituma
