/*
 * Drives a program inside a private tmux server by shell commands and turns what its pane shows
 * into cells a test can examine. Calls to tmux go through Run, which builds the command line and
 * hands it to Output; text coming back from a capture goes through ParseCapture to become a Pane.
 * The waiting methods poll, capturing or querying again until a condition holds or time is up. The
 * constructor starts the server that the other methods address by socket name, and the destructor
 * ends it.
 */
#include "Tmux.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "pc/Cp437.h"
#include "pc/Utf8.h"

namespace ituma::test {

namespace {

struct Pen {
  int foreground = -1, background = -1;
};

// An extended colour after 38 or 48: "5;n" or "2;r;g;b".
int ExtendedColour(const std::vector<int>& p, std::size_t& k) {
  // On success k is left on the last number used, so the caller's ++k moves to the next attribute:
  // in 38;5;208;1 it goes from 0 to 2, and the 1 is read next.
  if (k + 1 < p.size() && p[k + 1] == 5 && k + 2 < p.size()) {
    k += 2;
    return p[k];
  }
  if (k + 1 < p.size() && p[k + 1] == 2 && k + 4 < p.size()) {
    // The bit above the 24 colour bits keeps RGB apart from the palette: 2;0;0;5 gives 0x1000005,
    // not colour 5.
    const int rgb = (p[k + 2] << 16) | (p[k + 3] << 8) | p[k + 4];
    k += 4;
    return 0x1000000 | rgb;
  }
  return -1;
}

void ApplySgr(Pen& pen, const std::string& parameters) {
  std::vector<int> p;
  std::string number;
  // The added semicolon flushes the last number. Empty parameters thus yield a single 0, which
  // resets the pen.
  for (char c : parameters + ";") {
    if (c == ';' || c == ':') {
      p.push_back(number.empty() ? 0 : std::atoi(number.c_str()));
      number.clear();
    } else {
      number += c;
    }
  }
  // Bright colours follow the first eight: 93 gives 93 - 90 + 8 = 11.
  for (std::size_t k = 0; k < p.size(); ++k) {
    const int n = p[k];
    if (n == 0)
      pen = Pen{};
    else if (n >= 30 && n <= 37)
      pen.foreground = n - 30;
    else if (n >= 90 && n <= 97)
      pen.foreground = n - 90 + 8;
    else if (n == 39)
      pen.foreground = -1;
    else if (n >= 40 && n <= 47)
      pen.background = n - 40;
    else if (n >= 100 && n <= 107)
      pen.background = n - 100 + 8;
    else if (n == 49)
      pen.background = -1;
    else if (n == 38)
      pen.foreground = ExtendedColour(p, k);
    else if (n == 48)
      pen.background = ExtendedColour(p, k);
  }
}

}  // namespace

std::string Pane::Text(int row, int column, int length) const {
  std::string out;
  // Clipped at the right edge only; row and column must be in range, as At does not check them.
  for (int c = column; c < column + length && c <= width; ++c) AppendUtf8(out, At(row, c));
  return out;
}

// Looks at one row at a time, so text that wraps onto the next row is not found.
bool Pane::Contains(const std::string& text) const {
  for (int row = 1; row <= height; ++row) {
    if (Row(row).find(text) != std::string::npos) return true;
  }
  return false;
}

Pane ParseCapture(const std::string& capture, int width, int height) {
  Pane pane;
  pane.width = width;
  pane.height = height;
  pane.characters.assign(height, std::u32string(width, U' '));
  pane.foreground.assign(height, std::vector<int>(width, -1));
  pane.background.assign(height, std::vector<int>(width, -1));
  Pen pen;  // tmux carries the pen from one line to the next
  int row = 0, column = 0;
  for (std::size_t i = 0; i < capture.size() && row < height;) {
    if (capture[i] == '\n') {
      ++row;
      column = 0;
      ++i;
    } else if (capture[i] == '\x1b' && i + 1 < capture.size() && capture[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < capture.size() && !(capture[end] >= 0x40 && capture[end] <= 0x7E)) ++end;
      // Sequences other than SGR are skipped without effect. An unfinished one leaves end at the
      // capture's size, which ends the loop.
      if (end < capture.size() && capture[end] == 'm') ApplySgr(pen, capture.substr(i + 2, end - i - 2));
      i = end + 1;
    } else {
      const char32_t cp = NextCodePoint(capture, i);
      // Characters beyond the width are dropped, but still counted until the next newline.
      if (column < width) {
        pane.characters[row][column] = cp;
        pane.foreground[row][column] = pen.foreground;
        pane.background[row][column] = pen.background;
      }
      ++column;
    }
  }
  return pane;
}

bool Tmux::Available() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

Tmux::Tmux(int width, int height, const std::string& command) : width_(width), height_(height) {
  static int count = 0;
  // The process id separates test programs running at once, the count separates instances within
  // one.
  socket_ = "ituma-terminal-test-" + std::to_string(getpid()) + "-" + std::to_string(++count);
  errors_ = "/tmp/" + socket_ + ".err";
  const std::string config = "/tmp/" + socket_ + ".conf";
  // The temporary stream closes at the end of this statement, so the file is complete before tmux
  // reads it. remain-on-exit keeps the pane after its program ends, which Dead and later captures
  // rely on.
  std::ofstream(config) << "set -g default-terminal tmux-256color\n"
                           "set -g remain-on-exit on\n"
                           "set -g status off\n";
  Run("-f " + config + " new-session -d -s main -x " + std::to_string(width) + " -y " +
      std::to_string(height) + " " + Quoted(command));
  std::remove(config.c_str());
}

Tmux::~Tmux() {
  // The server may already be gone, and an exception leaving a destructor would end the test
  // program.
  Run("kill-server", false);
  std::remove(errors_.c_str());
}

std::string Tmux::Run(const std::string& arguments, bool mustWork) {
  int status = 0;
  // The arguments reach the shell as they are, so callers quote what it must not interpret. Each
  // run overwrites the error file, leaving only the latest command's message.
  std::string out =
      Output("env -u TMUX LC_ALL=C.UTF-8 tmux -u -L " + socket_ + " " + arguments + " 2>" + errors_, &status);
  if (mustWork && status != 0) {
    // The tmux server is gone, or refused the command: say so with tmux's
    // own words, instead of letting the test go on against no pane.
    std::ifstream in(errors_);
    std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!message.empty() && message.back() == '\n') message.pop_back();
    throw std::runtime_error("tmux " + arguments.substr(0, 60) + " failed (status " + std::to_string(status) +
                             "): " + (message.empty() ? "no message" : message));
  }
  return out;
}

std::string Tmux::AttachCommand() const {
  return "env -u TMUX LC_ALL=C.UTF-8 tmux -u -L " + socket_ + " attach -t main";
}

// Unquoted on purpose of splitting: "Up Up q" sends three keys.
void Tmux::Keys(const std::string& keys) { Run("send-keys -t main " + keys); }

void Tmux::Resize(int width, int height) {
  // Capture lays out its cells by these sizes, so they must follow the window's.
  width_ = width;
  height_ = height;
  Run("resize-window -t main -x " + std::to_string(width) + " -y " + std::to_string(height));
}

void Tmux::Record(const std::string& file) { Run("pipe-pane -t main -o " + Quoted("cat > " + file)); }

// -e keeps the colours and -N the trailing spaces, whose background would otherwise be lost.
Pane Tmux::Capture() { return ParseCapture(Run("capture-pane -t main -e -p -N"), width_, height_); }

std::string Tmux::Query(const std::string& format) {
  std::string out = Run("display-message -t main -p " + Quoted(format));
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

bool Tmux::WaitFor(const std::function<bool(const Pane&)>& done, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    // Checked before the clock, so even a wait of 0 seconds looks once.
    if (done(Capture())) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

bool Tmux::WaitForText(const std::string& text, double seconds) {
  return WaitFor([&](const Pane& pane) { return pane.Contains(text); }, seconds);
}

bool Tmux::WaitForExit(double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!Dead()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

std::string Output(const std::string& command, int* status) {
  std::string out;
  int raw = -1;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    raw = pclose(pipe);
  }
  // Only a normal exit has a code; a failed popen leaves raw at -1.
  if (status) *status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

std::string Quoted(const std::string& text) {
  std::string out = "'";
  // A quote closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace ituma::test
