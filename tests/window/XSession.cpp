/*
 * Starts a private X server and the programs under test as child processes, then drives and
 * inspects their windows. The Xvfb constructor forks the server, learns its display number through
 * a pipe and opens the Xlib connection that the window calls share, so they need Ok() to be true
 * first. Child reads a program's standard output through a pipe and keeps its standard error in a
 * temporary file; once the program is reaped, its result stays in status_, which the waiting,
 * signalling and destroying code checks first. Screenshots, keys and clicks go through RunCommand
 * to outside tools, which find the server by DISPLAY.
 */
#include "XSession.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace ituma::test {

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Runs in the forked child and replaces it; env is added to the inherited environment and wins
// over it. If the program cannot be run, the child ends with 127, which the callers read as not
// installed. _exit is used because exit would run the parent's exit handlers and flush its copied
// stdio buffers a second time.
[[noreturn]] void Exec(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env) {
  for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // execvp finds the end of the arguments by this null pointer.
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

// mkstemp creates the file as well as choosing the name. The children rely on that, as they open
// it without O_CREAT; the callers remove it.
std::string TempPath(const char* what) {
  char name[64];
  std::snprintf(name, sizeof name, "/tmp/window-test-%d-%s-XXXXXX", static_cast<int>(getpid()), what);
  const int fd = mkstemp(name);
  if (fd >= 0) close(fd);
  return name;
}

std::string TitleOf(Display* d, Window w) {
  char* name = nullptr;
  std::string title;
  if (XFetchName(d, w, &name) && name) {
    title = name;
    XFree(name);
  }
  return title;
}

// Gives 0 when the window does not carry the property in the expected form, so such a window
// matches no real process.
pid_t PidOf(Display* d, Window w) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  pid_t pid = 0;
  if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success &&
      data) {
    // Xlib hands out format 32 items as longs, 8 bytes each on 64-bit Linux, hence the cast to
    // unsigned long and not to a 32-bit type.
    if (count == 1 && format == 32) pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    XFree(data);
  }
  return pid;
}

// Xlib's default handler ends the process on an error. A window can vanish between being listed
// and being queried, and that must not stop the tests.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string LastLines(const std::string& text, int count) {
  std::string t = text;
  while (!t.empty() && (t.back() == '\n' || t.back() == ' ')) t.pop_back();
  if (t.empty()) return "(it wrote nothing)";
  std::size_t from = t.size();
  for (int n = 0; n < count && from > 0; ++n) {
    const auto nl = t.rfind('\n', from - 1);
    from = nl == std::string::npos ? 0 : nl + 1;
    if (nl == std::string::npos) break;
  }
  return t.substr(from);
}

// Takes the raw status from waitpid, not the decoded value that Child keeps in status_.
std::string DescribeStatus(int status) {
  if (WIFEXITED(status)) return "status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("signal ") + strsignal(WTERMSIG(status));
  return "stopped";
}

namespace {}  // namespace

void SleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// With -displayfd the server picks a free display itself and writes its number and a newline once
// it is ready, so no number has to be agreed on and the newline doubles as the ready signal. On
// failure display_ stays null and error_ holds the reason.
Xvfb::Xvfb(int width, int height) : width_(width), height_(height) {
  int ready[2];
  if (pipe(ready) != 0) {
    error_ = "no pipe";
    return;
  }
  const std::string errors = TempPath("xvfb");
  pid_ = fork();
  if (pid_ == 0) {
    close(ready[0]);
    const int devnull = open("/dev/null", O_RDWR);
    const int err = open(errors.c_str(), O_WRONLY | O_TRUNC);
    dup2(devnull, 1);
    dup2(err >= 0 ? err : devnull, 2);
    Exec({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
          std::to_string(width_) + "x" + std::to_string(height_) + "x24", "-nolisten", "tcp", "-noreset"},
         {});
  }
  // While the parent held this end open, read could never report the end of the pipe after the
  // server died.
  close(ready[1]);
  std::string number;
  pollfd p{ready[0], POLLIN, 0};
  const auto start = Clock::now();
  // The number may come in pieces, so reading goes on to the newline; the 200 ms slices let the 10
  // s limit be checked.
  while (Since(start) < 10 && number.find('\n') == std::string::npos) {
    if (poll(&p, 1, 200) <= 0) continue;
    char c[16];
    const auto n = read(ready[0], c, sizeof c);
    if (n <= 0) break;  // the server ended, or closed its end
    number.append(c, static_cast<std::size_t>(n));
  }
  close(ready[0]);
  if (number.find('\n') == std::string::npos) {
    int status = 0;
    // WNOHANG, because the server may still be running without having answered; then pid_ is kept
    // and the destructor stops it.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // Already reaped: the destructor must not signal or wait for this number again.
      pid_ = -1;
      missing_ = WIFEXITED(status) && WEXITSTATUS(status) == 127;
      error_ = missing_
                   ? "Xvfb is not installed (the xvfb package)"
                   : "Xvfb exited at once (" + DescribeStatus(status) + "): " + LastLines(ReadAll(errors), 5);
    } else {
      error_ = "Xvfb gave no display number in 10 s: " + LastLines(ReadAll(errors), 5);
    }
    std::remove(errors.c_str());
    return;
  }
  std::remove(errors.c_str());
  // "99\n" becomes ":99".
  name_ = ":" + number.substr(0, number.find('\n'));
  display_ = XOpenDisplay(name_.c_str());
  if (!display_) error_ = "cannot connect to Xvfb at " + name_;
  XSetErrorHandler(IgnoreXErrors);
}

Xvfb::~Xvfb() {
  // The connection goes first: Xlib ends the whole process when it uses a connection whose server
  // has gone.
  if (display_) XCloseDisplay(display_);
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

namespace {

// The viewable window at or below `w`, down to `depth` levels (a window
// manager puts each top-level window in a frame of its own), with `title`
// and of process `pid` (unless 0).
std::optional<Window> FindBelow(Display* d, Window w, int depth, const std::string& title, pid_t pid) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  std::optional<Window> found;
  if (!XQueryTree(d, w, &root, &parent, &children, &count)) return found;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes a;
    // Passes over hidden windows with all they contain, and windows that went away since the tree
    // was read.
    if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
    // The title only has to contain the text. A match here is taken before its children are looked
    // at.
    if (TitleOf(d, children[i]).find(title) != std::string::npos &&
        (pid == 0 || PidOf(d, children[i]) == pid)) {
      found = children[i];
    } else if (depth > 1) {
      found = FindBelow(d, children[i], depth - 1, title, pid);
    }
  }
  if (children) XFree(children);
  return found;
}

}  // namespace

// Searches at least once, even with 0 seconds, which is how WindowExists asks about the present
// moment. The depth of 2 covers the root's children and the windows inside a manager's frames.
std::optional<Window> Xvfb::FindWindow(const std::string& title, double seconds, pid_t pid) {
  const auto start = Clock::now();
  do {
    if (auto found = FindBelow(display_, DefaultRootWindow(display_), 2, title, pid)) return found;
    SleepFor(0.02);
  } while (Since(start) < seconds);
  return std::nullopt;
}
bool Xvfb::WindowExists(const std::string& title) { return FindWindow(title, 0).has_value(); }

void Xvfb::Geometry(Window w, int& x, int& y, int& width, int& height) {
  XWindowAttributes a{};
  XGetWindowAttributes(display_, w, &a);
  Window child = 0;
  // The attributes give a position relative to the parent, which may be a frame, so the window's
  // origin is translated to root coordinates.
  XTranslateCoordinates(display_, w, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  width = a.width;
  height = a.height;
}

// Sends the WM_DELETE_WINDOW request and returns without waiting; the program itself decides how
// to end. With an empty event mask the event goes to the client that created the window.
void Xvfb::Close(Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, w, False, NoEventMask, &e);
  // Xlib queues requests; without the flush this one could sit unsent while the caller waits for
  // the program to stop.
  XFlush(display_);
}

void Xvfb::Resize(Window w, int width, int height) {
  XResizeWindow(display_, w, static_cast<unsigned>(width), static_cast<unsigned>(height));
  // Waits until the server has handled the resize, not until the program has redrawn, so a caller
  // must still poll for the new picture.
  XSync(display_, False);
}

void Xvfb::Focus(Window w) {
  XSetInputFocus(display_, w, RevertToPointerRoot, CurrentTime);
  XSync(display_, False);
}

// Returns an empty vector when import fails or the file has the wrong size, so callers test for
// that before indexing.
std::vector<std::uint32_t> Xvfb::Screenshot() {
  const std::string path = TempPath("shot");
  std::vector<std::uint32_t> pixels;
  if (RunCommand({"import", "-window", "root", "-depth", "8", "rgb:" + path}, {{"DISPLAY", name_}}) == 0) {
    std::ifstream in(path, std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Raw RGB has no header, so the size must be exact: 1280 x 1024 x 3 is 3932160 bytes. This
    // also keeps the reads below in range.
    if (raw.size() == static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3) {
      pixels.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
      for (std::size_t i = 0; i < pixels.size(); ++i) {
        const auto* p = reinterpret_cast<const unsigned char*>(raw.data() + 3 * i);
        // Bytes FF 80 00 become 0xFF8000. They are read as unsigned, since a negative char would
        // spread its sign over the higher bits.
        pixels[i] = (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
      }
    }
  }
  std::remove(path.c_str());
  return pixels;
}

Child::Child(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env)
    : errPath_(TempPath("err")) {
  int out[2];
  if (pipe(out) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(out[0]);
    dup2(out[1], 1);
    const int err = open(errPath_.c_str(), O_WRONLY | O_TRUNC);
    dup2(err, 2);
    Exec(argv, env);
  }
  // With the parent's copy closed, ReadLine sees the end of the output when the program ends.
  close(out[1]);
  out_ = out[0];
}

Child::~Child() {
  // A reaped process number may already belong to another process, so it is left alone. SIGKILL
  // cannot be ignored, so the wait ends.
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (out_ >= 0) close(out_);
  std::remove(errPath_.c_str());
}

// Returns whole lines only, without the newline; bytes after it stay in buffer_ for the next call.
// A buffered line is returned even when no time is left.
std::optional<std::string> Child::ReadLine(double seconds) {
  const auto start = Clock::now();
  for (;;) {
    if (const auto end = buffer_.find('\n'); end != std::string::npos) {
      std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      return line;
    }
    const double left = seconds - Since(start);
    if (left <= 0 || out_ < 0) return std::nullopt;
    pollfd p{out_, POLLIN, 0};
    // The extra millisecond rounds up: 0.4 ms left would otherwise become a timeout of 0 and a
    // busy loop.
    if (poll(&p, 1, static_cast<int>(left * 1000) + 1) <= 0) continue;
    char chunk[512];
    const auto n = read(out_, chunk, sizeof chunk);
    if (n <= 0) return std::nullopt;
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

// Lines before the match are used up, so a later wait cannot find them; pass seen to keep them.
// The match itself is not added.
bool Child::WaitFor(const std::string& line, double seconds, std::vector<std::string>* seen) {
  const auto start = Clock::now();
  while (Since(start) < seconds) {
    const auto got = ReadLine(seconds - Since(start));
    if (!got) return false;
    if (*got == line) return true;
    if (seen) seen->push_back(*got);
  }
  return false;
}

void Child::Signal(int sig) {
  if (pid_ > 0 && !status_) kill(pid_, sig);
}

std::optional<int> Child::Wait(double seconds) {
  const auto start = Clock::now();
  while (!status_) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      // A process can be reaped only once, so the result is stored: the exit status, or the
      // negated signal, -15 for SIGTERM.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
      break;
    }
    if (Since(start) >= seconds) break;
    SleepFor(0.01);
  }
  return status_;
}

std::string Child::Errors() const { return ReadAll(errPath_); }

std::optional<std::string> Child::EndedEarly(const std::string& name, double seconds) {
  if (pid_ <= 0) return name + " could not be started";
  int raw = 0;
  const auto start = Clock::now();
  // Checks once even with 0 seconds, and stores the status as Wait does, so the two can be called
  // in either order.
  do {
    if (!status_ && waitpid(pid_, &raw, WNOHANG) == pid_)
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
    if (status_) {
      const std::string how = *status_ == 127 ? "is not installed or could not be run"
                              : *status_ >= 0 ? "exited with status " + std::to_string(*status_)
                                              : std::string("was killed by signal ") + strsignal(-*status_);
      return name + " " + how + ": " + LastLines(Errors(), 5);
    }
    SleepFor(0.01);
  } while (Since(start) < seconds);
  return std::nullopt;
}

// Blocks until the command ends, with no time limit. Gives 127 when it could not be run and -1
// when a signal ended it.
int RunCommand(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env) {
  const pid_t pid = fork();
  if (pid == 0) Exec(argv, env);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void SendKeys(const std::string& display, Window w, const std::vector<std::string>& keys) {
  // One xdotool run per key, so that a failure can be tied to the key that was being sent.
  for (const auto& key : keys) {
    if (RunCommand({"xdotool", "key", "--window", std::to_string(w), key}, {{"DISPLAY", display}}) != 0) {
      // The key ended the program: its window was gone before the release,
      // and xdotool stopped at that, leaving the key down in the server for
      // the next program, which would then lose its first press of it.
      RunCommand({"xdotool", "keyup", key}, {{"DISPLAY", display}});
    }
  }
}

void Click(const std::string& display, Window w, int x, int y) {
  // One run does both steps in order: the pointer is at the window's x, y before the button goes
  // down.
  RunCommand({"xdotool", "mousemove", "--window", std::to_string(w), std::to_string(x), std::to_string(y),
              "click", "1"},
             {{"DISPLAY", display}});
}

}  // namespace ituma::test
