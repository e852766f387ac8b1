// What the window tests need around the program under test: a private X
// server (Xvfb), child processes with their output, the X window they open,
// keys sent with xdotool, and screenshots taken with ImageMagick's import.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ituma::test {

class Xvfb {
 public:
  // Starts a server with one screen of width x height; Ok() is false, with
  // the reason in Error(), when it cannot start here.
  explicit Xvfb(int width = kWidth, int height = kHeight);
  ~Xvfb();
  bool Ok() const { return display_ != nullptr; }
  // Whether the server is not installed here (rather than failing to start).
  bool Missing() const { return missing_; }
  const std::string& Error() const { return error_; }
  const std::string& Name() const { return name_; }  // ":N"
  Display* X() const { return display_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // The top-level window whose title holds `title` (and of process `pid`,
  // unless 0), waiting up to `seconds`.
  std::optional<Window> FindWindow(const std::string& title, double seconds, pid_t pid = 0);
  bool WindowExists(const std::string& title);
  // The window's place and size on the screen.
  void Geometry(Window w, int& x, int& y, int& width, int& height);
  // Asks the window to close, as a window manager's close button does.
  void Close(Window w);
  void Resize(Window w, int width, int height);
  // Gives the window the keyboard, as a window manager would.
  void Focus(Window w);

  // A screenshot of the whole screen as 0xRRGGBB, by `import`.
  std::vector<std::uint32_t> Screenshot();
  static constexpr int kWidth = 1280, kHeight = 1024;

 private:
  pid_t pid_ = -1;
  int width_, height_;
  std::string name_, error_;
  bool missing_ = false;
  Display* display_ = nullptr;
};

// A program run with its standard output read line by line and its
// standard error kept.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env);
  ~Child();
  std::optional<std::string> ReadLine(double seconds);
  // Reads lines until one equals `line`; false if none comes in time.
  bool WaitFor(const std::string& line, double seconds, std::vector<std::string>* seen = nullptr);
  void Signal(int sig);
  // The exit status once the program has ended, waiting up to `seconds`;
  // nothing if it is still running (or was killed by a signal: -signal).
  std::optional<int> Wait(double seconds);
  std::string Errors() const;
  // When the program has ended within `seconds` (or could not start): a
  // line naming it, how it ended and the last lines it wrote to standard
  // error. Nothing while it runs.
  std::optional<std::string> EndedEarly(const std::string& name, double seconds = 0);
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_, errPath_;
  std::optional<int> status_;
};

std::string ReadAll(const std::string& path);
// The last `count` lines of `text`, or a note that it is empty.
std::string LastLines(const std::string& text, int count);
// "status N" or "signal NAME", from a waitpid status.
std::string DescribeStatus(int status);

// Runs a command to its end and returns its exit status.
int RunCommand(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env);

// Sends keys (xdotool key names) to a window, one press each.
void SendKeys(const std::string& display, Window w, const std::vector<std::string>& keys);

// Presses and releases the pointer's left button at x, y of a window.
void Click(const std::string& display, Window w, int x, int y);

void SleepFor(double seconds);

}  // namespace ituma::test
