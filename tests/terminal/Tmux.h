// A program run in a detached tmux pane of a given size, on a tmux server of
// its own: keys sent as a person would type them, the pane read back with
// its colours.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ituma::test {

// What the pane shows: a character and colours per cell. A colour is one of
// the terminal's 16 (0..15), 0x1000000 | RGB for a 24-bit one, or -1 for the
// terminal's own.
struct Pane {
  int width = 0, height = 0;
  std::vector<std::u32string> characters;  // rows
  std::vector<std::vector<int>> foreground, background;

  std::string Text(int row, int column, int length) const;  // 1-based, UTF-8
  std::string Row(int row) const { return Text(row, 1, width); }
  char32_t At(int row, int column) const { return characters[row - 1][column - 1]; }
  int Foreground(int row, int column) const { return foreground[row - 1][column - 1]; }
  int Background(int row, int column) const { return background[row - 1][column - 1]; }
  bool Contains(const std::string& text) const;
};

// Turns `capture-pane -e -p` output into cells.
Pane ParseCapture(const std::string& capture, int width, int height);

class Tmux {
 public:
  // Whether tmux can be run here.
  static bool Available();

  // Starts `command` (a shell command line) in a pane of width x height.
  // Every call throws std::runtime_error, with tmux's own message, when the
  // tmux server cannot be started or has gone, so a test fails at that point.
  Tmux(int width, int height, const std::string& command);
  ~Tmux();
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  void Keys(const std::string& keys);  // tmux key names: "Escape", "Up", "C-c", "q"
  void Resize(int width, int height);
  // From now on, copies what the program writes to the pane into `file`.
  void Record(const std::string& file);
  Pane Capture();
  std::string Query(const std::string& format);  // display-message -p
  // The command that attaches one more client to this pane's session, from
  // another terminal.
  std::string AttachCommand() const;
  bool Dead() { return Query("#{pane_dead}") == "1"; }
  // Captures the pane until `done` holds, for up to `seconds`.
  bool WaitFor(const std::function<bool(const Pane&)>& done, double seconds = 30);
  bool WaitForText(const std::string& text, double seconds = 30);
  bool WaitForExit(double seconds = 30);

 private:
  std::string Run(const std::string& arguments, bool mustWork = true);
  std::string socket_, errors_;
  int width_, height_;
};

// Runs a shell command and returns its standard output (and its exit
// status, -1 when it did not exit normally).
std::string Output(const std::string& command, int* status = nullptr);
// `text` in single quotes for the shell.
std::string Quoted(const std::string& text);

}  // namespace ituma::test
