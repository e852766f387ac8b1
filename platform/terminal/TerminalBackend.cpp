// The terminal front end: the frame shown cell for cell through curses'
// terminal description, keys read and decoded by curses, waits that sleep in
// poll(2) on the keyboard, the signal pipe and the wake-up from other
// threads, the tone as the bell.
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <new>
#include <optional>

#include "pc/PcKeys.h"
#include "pc/Utf8.h"
#include "platform/FocusMark.h"
#include "platform/FrontEnds.h"
#include "platform/posix/Descriptors.h"
#include "platform/posix/LocalClock.h"
#include "platform/posix/SignalPipe.h"
#include "platform/posix/WakeEvent.h"
#include "platform/terminal/Capability.h"
#include "platform/terminal/CellImage.h"
#include "platform/terminal/Guard.h"
#include "platform/terminal/KeyMap.h"
#include "platform/terminal/Painter.h"

namespace ituma {

namespace {

using terminal::Painter;

// The mouse reporting that curses switches on, as the terminal's
// description gives it (its XM string: SGR's 1006 with 1000 in xterm's),
// written again on a return from suspension and switched off on every way
// out; none where the terminal reports no mouse.
struct MouseReporting {
  std::string on, off;
};

MouseReporting MouseReportingOf(bool wanted) {
  if (!wanted) return {};
  const char* xm = tigetstr("XM");
  if (xm != nullptr && xm != reinterpret_cast<const char*>(-1)) {
    const char* on = tiparm(xm, 1);
    const std::string onBytes = on ? on : "";
    const char* off = tiparm(xm, 0);
    return {onBytes, off ? off : ""};
  }
  const char* kmous = tigetstr("kmous");
  if (kmous == nullptr || kmous == reinterpret_cast<const char*>(-1) || *kmous == '\0') return {};
  return {"\033[?1000h", "\033[?1000l"};
}

// Long enough for the rest of an arrow's sequence to arrive, even over ssh;
// short enough that a lone ESC answers at once.
constexpr int kEscapeDelayMs = 25;

bool gRunning = false;  // one terminal back end at a time: the signals are the process's

using terminal::Capability;
using terminal::RawCapability;

bool TrueColourTerminal() {
  const char* colourTerm = std::getenv("COLORTERM");
  return colourTerm && (std::strcmp(colourTerm, "truecolor") == 0 || std::strcmp(colourTerm, "24bit") == 0);
}

terminal::Codes CodesOfTerminal(bool utf8) {
  terminal::Codes codes;
  codes.utf8 = utf8;
  codes.lineDrawingEnable = Capability("enacs");
  codes.lineDrawingOn = Capability("smacs");
  codes.lineDrawingOff = Capability("rmacs");
  codes.lineDrawing = RawCapability("acsc");
  codes.moveTo = RawCapability("cup");
  codes.clear = Capability("clear");
  codes.reset = Capability("sgr0");
  codes.bold = Capability("bold");
  codes.foreground = RawCapability("setaf");
  codes.background = RawCapability("setab");
  codes.defaults = Capability("op");
  codes.saveCursor = Capability("sc");
  codes.restoreCursor = Capability("rc");
  const int colours = tigetnum("colors");
  codes.depth = TrueColourTerminal() ? terminal::ColourDepth::kTrue
                : colours >= 16      ? terminal::ColourDepth::kSixteen
                                     : terminal::ColourDepth::kEight;
  codes.lastCellScrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  return codes;
}

// The character set is the locale's, as the terminal shows it: true for
// UTF-8.
bool FollowLocale() {
  std::setlocale(LC_CTYPE, "");
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

// The Linux console, whose fonts have lines and blocks but no braille.
bool LinuxConsole() {
  const char* term = std::getenv("TERM");
  return term && std::strncmp(term, "linux", 5) == 0;
}

// Grows the stack by what curses may take of it while it starts (reading
// the terminal's description takes several path buffers), while memory is
// still there: short of memory, a stack that cannot grow crashes the
// program, where an allocation that fails is told apart. Whether the room is
// there is asked first, by mapping as much and giving it back.
constexpr std::size_t kStackReserve = 256 * 1024;

[[gnu::noinline]] void GrowStack() {
  volatile char reserve[kStackReserve];
  for (std::size_t i = 0; i < sizeof reserve; i += 4096) reserve[i] = 0;
}

void ReserveStack() {
  void* room = mmap(nullptr, 2 * kStackReserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (room == MAP_FAILED) throw std::bad_alloc();
  munmap(room, 2 * kStackReserve);
  GrowStack();
}

void WriteAll(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      poll(&out, 1, 100);
    } else {
      return;  // the terminal is gone
    }
  }
}

class TerminalBackend final : public Backend {
 public:
  TerminalBackend(SCREEN* screen, const termios& modes, terminal::Drawing drawing, terminal::Codes codes,
                  const std::string& request, std::unique_ptr<posix::SignalPipe> signals,
                  std::unique_ptr<posix::WakeEvent> wake, MouseReporting mouse)
      : screen_(screen),
        modes_(modes),
        mouse_(std::move(mouse)),
        drawing_(drawing),
        arcs_(codes.utf8 && !LinuxConsole()),
        markFocus_(codes.palette == PaletteChoice::kHighContrast),
        painter_(std::move(codes), request.empty() ? Painter::kEnglishRequest : request),
        signals_(std::move(signals)),
        wake_(std::move(wake)) {
    start_ = std::chrono::steady_clock::now();
    midnightOffset_ = posix::SecondsSinceMidnight();
    FollowSize();
  }

  ~TerminalBackend() override {
    WriteAll(painter_.Plain() + mouse_.off);
    endwin();
    delscreen(screen_);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &modes_);
    terminal::DisarmGuard();
    signals_.reset();
    gRunning = false;
  }

  void Show(const Frame& frame) override {
    // In high contrast, what the eye is on is shown reversed, as the picture
    // shows it (platform/FocusMark.h).
    const CellSpan marked = markFocus_ ? FocusedSpan(frame) : CellSpan{};
    const auto in = [](const CellSpan& s, int row, int column) {
      return row == s.row && column >= s.first && column <= s.last;
    };
    for (int row = 1; row <= Frame::kRows; ++row) {
      for (int column = 1; column <= Frame::kColumns; ++column) {
        if (!NeedsLook(frame, row, column) && !in(marked_, row, column) && !in(marked, row, column)) continue;
        terminal::CellImage image = terminal::ImageOfCell(frame, row, column, drawing_, arcs_);
        if (in(marked, row, column)) image = {image.character, 0, image.colour};
        painter_.Wanted(row, column) = image;
      }
    }
    marked_ = marked;
    shownCells_ = frame.cells;
    shownOnce_ = true;
    painter_.SetFocus(frame.focus.row, frame.focus.column);
    WriteAll(painter_.Paint());
  }

  std::string PollKey() override {
    if (keys_.Empty()) {
      pollfd in{STDIN_FILENO, POLLIN, 0};
      if (poll(&in, 1, 0) > 0 && (in.revents & POLLIN)) {
        AnswerResumeAndSize();
        ReadKeys();
      }
    }
    if (keys_.Empty()) keys_.Push(pressed_.Next());
    return keys_.Pop();
  }

  void MeanPresses(const PressMeaning* meaning) override { pressed_.Mean(meaning); }

  void WaitForKey(double deadline) override {
    AnswerSignals();
    if (!keys_.Empty() || pressed_.Pending()) return;
    if (wake_->Take()) return;
    pollfd fds[3] = {{STDIN_FILENO, POLLIN, 0}, {signals_->Fd(), POLLIN, 0}, {wake_->Fd(), POLLIN, 0}};
    if (PollUntil(fds, 3, deadline) > 0) {
      // A return from suspension is answered before any key is read, so
      // that the keys come in the keypad's mode again.
      AnswerSignals();
      if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) throw RunStopped{};
      if (fds[0].revents & POLLIN) ReadKeys();
      if (fds[2].revents & POLLIN) wake_->Take();
    }
    AnswerSignals();
  }

  void Wake() override { wake_->Wake(); }

  // A file that takes no more holds the run up, but never past a signal or
  // the player's ESC; the other keys are kept for the game, and a new size
  // or a return from suspension is answered meanwhile. The wait is in
  // poll(2), the waits for keys in ppoll(2).
  WriteWait WaitToWrite(int fd) override {
    for (;;) {
      AnswerResumeAndSize();
      if (signals_->Stop() != 0) return WriteWait::kSignalled;
      if (abandoned_) return WriteWait::kAbandoned;
      pollfd fds[3] = {{fd, POLLOUT, 0}, {signals_->Fd(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
      if (poll(fds, 3, -1) <= 0) continue;
      if (fds[2].revents & (POLLHUP | POLLERR | POLLNVAL)) {
        abandoned_ = true;  // the terminal has gone
      } else if (fds[2].revents & POLLIN) {
        AnswerResumeAndSize();
        waitingToWrite_ = true;
        try {
          ReadKeys();
        } catch (const RunStopped&) {
          abandoned_ = true;  // the terminal has gone
        }
        waitingToWrite_ = false;
      }
      if (fds[0].revents != 0 && !abandoned_ && signals_->Stop() == 0) return WriteWait::kWritable;
    }
  }
  bool WakesFromOtherThreads() const override { return true; }

  void Sleep(double seconds) override {
    const double end = Now() + seconds;
    for (;;) {
      AnswerSignals();
      const double left = end - Now();
      if (left <= 0) return;
      pollfd signals{signals_->Fd(), POLLIN, 0};
      PollUntil(&signals, 1, end);
    }
  }

  double Now() const override {
    return midnightOffset_ + std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

  void Tone(int, int) override { beep(); }

  void Tell(const std::string& news) override {
    std::u32string line;
    for (std::size_t i = 0; i < news.size();) line += NextCodePoint(news, i);
    painter_.SetStatus(std::move(line));
    WriteAll(painter_.Paint());
  }

 private:
  // A cell is looked at again when its text changed or its pixels lie in
  // the part of the picture drawn since the last show.
  bool NeedsLook(const Frame& frame, int row, int column) const {
    if (!shownOnce_) return true;
    const std::size_t i = static_cast<std::size_t>((row - 1) * Frame::kColumns + (column - 1));
    const Frame::Cell& now = frame.cells[i];
    const Frame::Cell& before = shownCells_[i];
    if (now != before) return true;
    const Frame::Dirty& d = frame.dirty;
    if (d.Empty()) return false;
    const int x1 = (column - 1) * Frame::kCellWidth, x2 = x1 + Frame::kCellWidth - 1;
    const int y1 = (row - 1) * Frame::kCellHeight, y2 = y1 + Frame::kCellHeight - 1;
    return x1 <= d.x2 && d.x1 <= x2 && y1 <= d.y2 && d.y1 <= y2;
  }

  // Sleeps in poll(2) on `fds` until one is ready, a signal comes, or Now()
  // reaches `deadline` (+infinity: none), to the nanosecond.
  int PollUntil(pollfd* fds, nfds_t count, double deadline) {
    if (deadline == std::numeric_limits<double>::infinity()) return ppoll(fds, count, nullptr, nullptr);
    // Rounded up, so that a wait never ends just before its deadline.
    const double ns = std::ceil(std::min(std::max(0.0, deadline - Now()), 1e9) * 1e9);
    timespec timeout{};
    timeout.tv_sec = static_cast<time_t>(ns / 1e9);
    timeout.tv_nsec = static_cast<long>(ns - static_cast<double>(timeout.tv_sec) * 1e9);
    if (timeout.tv_nsec < 0) timeout.tv_nsec = 0;
    if (timeout.tv_nsec > 999999999) timeout.tv_nsec = 999999999;
    return ppoll(fds, count, &timeout, nullptr);
  }

  // Reads every key waiting; curses waits the escape delay after a lone ESC.
  void ReadKeys() {
    bool any = false;
    for (;;) {
      wint_t value = 0;
      const int kind = wget_wch(stdscr, &value);
      if (kind == ERR) break;
      any = true;
      if (kind == KEY_CODE_YES && value == KEY_MOUSE) {
        ReadPress();
        continue;
      }
      std::string key = terminal::KeyText(kind == KEY_CODE_YES, static_cast<unsigned>(value));
      if (waitingToWrite_ && key == std::string(1, kEscapeKey)) {
        abandoned_ = true;  // ESC while a file holds the run up ends the run
      } else if (!painter_.TooSmall()) {
        keys_.Push(std::move(key));  // keys pressed while the screen cannot be seen do not count
      }
    }
    if (!any) {
      // Readable yet nothing to read: the terminal has gone.
      int waiting = 0;
      if (ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting == 0) throw RunStopped{};
    }
  }

  // A press of the mouse's left button on a cell of the screen. Curses may
  // hold a press and its release together: each is taken, newest first.
  void ReadPress() {
    MEVENT event{};
    while (getmouse(&event) == OK) {
      if ((event.bstate & BUTTON1_PRESSED) == 0 || painter_.TooSmall()) continue;
      int row = 0, column = 0;
      if (painter_.CellAt(event.y, event.x, row, column)) pressed_.Press(PressOnCell(row, column));
    }
  }

  void AnswerSignals() {
    const posix::SignalsSeen seen = Answer(signals_->Take());
    if (seen.stop) throw RunStopped{posix::ExitStatusAfterSignal(seen.stop)};
    if (abandoned_) throw RunStopped{};  // the file given up says the run's status
  }

  // As AnswerSignals, but a stop is left for the next wait to answer.
  void AnswerResumeAndSize() { Answer(signals_->Take()); }

  posix::SignalsSeen Answer(const posix::SignalsSeen& seen) {
    if (seen.resumed) ResumeModes();
    if (seen.resized) FollowSize();
    if (seen.resumed) painter_.Invalidate();
    if (seen.resized || seen.resumed) WriteAll(painter_.Paint());
    return seen;
  }

  // Back from suspension, the terminal is in the shell's modes: the
  // program's are set again (its input modes, the keypad sending its
  // application sequences, the cursor hidden, its own screen).
  void ResumeModes() {
    reset_prog_mode();
    keypad(stdscr, TRUE);
    WriteAll(Capability("smcup") + Capability("smkx") + Capability("civis") + mouse_.on);
  }

  void FollowSize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
      painter_.Resize(size.ws_row, size.ws_col);
    } else {
      painter_.Resize(LINES, COLS);
    }
  }

  SCREEN* screen_;
  termios modes_;
  MouseReporting mouse_;
  terminal::Drawing drawing_;
  bool arcs_;        // the rings' round corners can be shown
  bool markFocus_;   // what the eye is on is shown reversed
  CellSpan marked_;  // the cells shown so
  Painter painter_;
  std::array<Frame::Cell, Frame::kColumns * Frame::kRows> shownCells_{};
  bool shownOnce_ = false;
  std::unique_ptr<posix::SignalPipe> signals_;
  std::unique_ptr<posix::WakeEvent> wake_;
  KeyBuffer keys_;
  PressedKeys pressed_;
  bool waitingToWrite_ = false;  // keys are read in WaitToWrite
  bool abandoned_ = false;       // the player ended the run while a file held it up
  std::chrono::steady_clock::time_point start_;
  double midnightOffset_ = 0;
};

// The bytes that leave the program's screen: keypad, colours, cursor, and
// the screen as it was.
std::string RestoreBytes(const terminal::Codes& codes, const MouseReporting& mouse) {
  return mouse.off + codes.lineDrawingOff + codes.reset + codes.defaults + Capability("rmkx") +
         Capability("cnorm") + Capability("rmcup");
}

// The drawing asked for, or the one the locale and the terminal suit: braille
// in UTF-8, lines elsewhere and on the Linux console, whose fonts have no
// braille.
std::optional<terminal::Drawing> DrawingFor(CellDrawing asked, bool utf8, const Messages& words,
                                            std::string& error) {
  switch (asked) {
    case CellDrawing::kChosen:
      return utf8 && !LinuxConsole() ? terminal::Drawing::kBraille : terminal::Drawing::kLines;
    case CellDrawing::kBraille:
      if (!utf8) {
        error = std::string(words.brailleNeedsUtf8);
        return std::nullopt;
      }
      return terminal::Drawing::kBraille;
    case CellDrawing::kLines:
      return terminal::Drawing::kLines;
    case CellDrawing::kAscii:
      return terminal::Drawing::kAscii;
    case CellDrawing::kNone:
      return terminal::Drawing::kNone;
  }
  return terminal::Drawing::kLines;
}

}  // namespace

std::unique_ptr<Backend> MakeTerminalBackend(const FrontEndOptions& options, std::string& error) {
  const Messages& words = *options.messages;
  if (gRunning) {
    error = std::string(words.terminalInUse);
    return nullptr;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = std::string(words.noTerminal);
    return nullptr;
  }
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) != 0) {
    error = Fill(words.terminalModes, {std::strerror(errno)});
    return nullptr;
  }
  ReserveStack();
  const bool utf8 = FollowLocale();
  const std::optional<terminal::Drawing> drawing = DrawingFor(options.drawing, utf8, words, error);
  if (!drawing) return nullptr;
  auto signals = std::make_unique<posix::SignalPipe>(posix::SignalPipe::Listen::kTerminalSignals);
  if (std::string reason; !signals->Ready(reason)) {
    error = Fill(words.terminalNoSignalPipe, {reason});
    return nullptr;
  }
  auto wake = std::make_unique<posix::WakeEvent>();
  if (std::string reason; !wake->Ready(reason)) {
    error = Fill(words.terminalCannotWake, {reason});
    return nullptr;
  }
  const char* term = std::getenv("TERM");
  // curses reads the terminal's description from a file, and says only that
  // it found none when no descriptor is left to open one with (ulimit -n).
  if (const std::string shortage = posix::DescriptorShortage(1); !shortage.empty()) {
    error = Fill(words.terminalNoDescription, {shortage});
    return nullptr;
  }
  errno = 0;
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    if (errno == ENOMEM) throw std::bad_alloc();
    error = Fill(words.terminalUnknown, {term ? term : ""});
    return nullptr;
  }
  // Until the back end owns the screen, a way out puts the terminal back.
  struct Undo {
    SCREEN* screen;
    const termios& modes;
    ~Undo() {
      if (screen == nullptr) return;
      endwin();
      delscreen(screen);
      tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
    }
  } undo{screen, modes};
  if (RawCapability("cup").empty()) {
    error = Fill(words.terminalNoCursor, {term ? term : ""});
    return nullptr;
  }
  set_escdelay(kEscapeDelayMs);
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  terminal::DefineMissingKeys();
  nodelay(stdscr, TRUE);
  // The mouse's presses, reported as the terminal's description says
  // (through gpm on the Linux console, where it runs).
  // Every button's press and release is asked for, though only the left
  // button's press means anything: curses reads on, blocking until the next
  // byte, after an event outside its mask (a release sent apart from its
  // press, as every real click is), which would stop the clocks and the
  // computer's turn until the next key. No click is asked for, so a press
  // is never merged with its release.
  MouseReporting mouse = MouseReportingOf(options.mouse);
  if (options.mouse) {
    mouseinterval(0);
    constexpr mmask_t kButtons = BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON2_PRESSED | BUTTON2_RELEASED |
                                 BUTTON3_PRESSED | BUTTON3_RELEASED | BUTTON4_PRESSED | BUTTON4_RELEASED |
                                 BUTTON5_PRESSED | BUTTON5_RELEASED;
    if (mousemask(kButtons, nullptr) == 0) mouse = {};
  }
  curs_set(0);
  refresh();  // the program's screen, empty; curses draws nothing after this
  terminal::Codes codes = CodesOfTerminal(utf8);
  codes.palette = options.palette;
  const std::string restore = RestoreBytes(codes, mouse);
  auto backend =
      std::make_unique<TerminalBackend>(screen, modes, *drawing, std::move(codes), options.tooSmall,
                                        std::move(signals), std::move(wake), std::move(mouse));
  undo.screen = nullptr;
  terminal::ArmGuard(restore, modes);
  gRunning = true;
  return backend;
}

}  // namespace ituma
