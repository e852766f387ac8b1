// Measures the window from outside, as an X client: how long after its
// start a program's window first shows something, and how long after a key
// press the window's picture changes. tools/measure-window runs it.
//   window_probe first-frame PROGRAM [ARGS...]
//   window_probe key-latency WINDOW-ID PRESSES
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// The window's pixels below `skipTop` rows as raw bytes, or empty if they
// cannot be read.
std::string Grab(Display* d, Window w, int skipTop) {
  XWindowAttributes a{};
  if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return {};
  const int h = a.height - skipTop;
  if (h <= 0) return {};
  XImage* image = XGetImage(d, w, 0, skipTop, static_cast<unsigned>(a.width), static_cast<unsigned>(h),
                            AllPlanes, ZPixmap);
  if (!image) return {};
  std::string pixels(image->data,
                     static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(h));
  XDestroyImage(image);
  return pixels;
}

bool AllBlack(const std::string& pixels) {
  return std::all_of(pixels.begin(), pixels.end(), [](char c) { return c == 0; });
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

int FirstFrame(Display* d, char** argv) {
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, False);
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, 1);
    dup2(devnull, 2);
    execv(argv[0], argv);
    _exit(127);
  }
  Window window = 0;
  while (!window) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == MapNotify) window = e.xmap.window;
  }
  const auto mapped = Clock::now();
  double shown = -1;
  while (Ms(start, Clock::now()) < 5000) {
    const auto pixels = Grab(d, window, 0);
    if (!pixels.empty() && !AllBlack(pixels)) {
      shown = Ms(start, Clock::now());
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  std::printf("mapped-ms %.1f\nfirst-frame-ms %.1f\n", Ms(start, mapped), shown);
  return shown < 0 ? 1 : 0;
}

int KeyLatency(Display* d, Window w, int presses) {
  XWindowAttributes a{};
  XGetWindowAttributes(d, w, &a);
  const int skipTop = a.height / 5;  // the clocks, which change by themselves
  std::vector<double> times;
  for (int i = 0; i < presses; ++i) {
    const auto before = Grab(d, w, skipTop);
    XKeyEvent k{};
    k.display = d;
    k.window = w;
    k.root = DefaultRootWindow(d);
    k.same_screen = True;
    k.keycode = XKeysymToKeycode(d, XK_space);
    k.time = CurrentTime;
    const auto start = Clock::now();
    k.type = KeyPress;
    XSendEvent(d, w, True, KeyPressMask, reinterpret_cast<XEvent*>(&k));
    k.type = KeyRelease;
    XSendEvent(d, w, True, KeyReleaseMask, reinterpret_cast<XEvent*>(&k));
    XFlush(d);
    double took = -1;
    while (Ms(start, Clock::now()) < 2000) {
      if (Grab(d, w, skipTop) != before) {
        took = Ms(start, Clock::now());
        break;
      }
    }
    times.push_back(took);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  std::sort(times.begin(), times.end());
  std::printf("key-latency-ms median %.1f max %.1f (of %d presses)\n", times[times.size() / 2], times.back(),
              presses);
  return times.front() < 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "window_probe: no X display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  if (argc >= 3 && std::strcmp(argv[1], "first-frame") == 0) return FirstFrame(d, argv + 2);
  if (argc == 4 && std::strcmp(argv[1], "key-latency") == 0)
    return KeyLatency(d, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)), std::atoi(argv[3]));
  std::fprintf(stderr, "usage: window_probe first-frame PROGRAM [ARGS...] | key-latency WINDOW PRESSES\n");
  return 2;
}
