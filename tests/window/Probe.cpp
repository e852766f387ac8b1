// Measures the window from outside, as an X client: how long after its
// start a program's window first shows something, how long after a key
// press the window's picture changes, and the longest the screen goes
// without a drawing. tools/measure-window and tools/measure-thinking run it.
//   window_probe first-frame PROGRAM [ARGS...]
//   window_probe key-latency WINDOW-ID PRESSES
//   window_probe update-gaps SECONDS
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#ifdef ITUMA_PROBE_DAMAGE
#include <X11/extensions/Xdamage.h>
#endif
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/select.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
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

// Reads a window's pixels. They come through one shared-memory segment,
// big enough for the whole screen and attached before the program being
// timed starts: a whole window sent over the socket takes the server longer
// than the program takes to draw it, and would hold up that very program.
// Where the server has no shared memory, the pixels come over the socket.
class Grabber {
 public:
  explicit Grabber(Display* d) : d_(d) {
    if (!XShmQueryExtension(d)) return;
    Screen* screen = DefaultScreenOfDisplay(d);
    const std::size_t bytes = static_cast<std::size_t>(WidthOfScreen(screen)) *
                              static_cast<std::size_t>(HeightOfScreen(screen)) * 4;
    info_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (info_.shmid < 0) return;
    info_.shmaddr = static_cast<char*>(shmat(info_.shmid, nullptr, 0));
    shmctl(info_.shmid, IPC_RMID, nullptr);
    if (info_.shmaddr == reinterpret_cast<char*>(-1)) return;
    info_.readOnly = False;
    capacity_ = bytes;
    std::memset(info_.shmaddr, 0, bytes);  // its pages in place before the timing starts
    if (XShmAttach(d, &info_)) {
      XSync(d, False);
      attached_ = true;
      std::size_t unused = 0;
      Grab(RootWindowOfScreen(screen), 0, unused);  // and the server's too
      Forget();
    }
  }
  ~Grabber() {
    Forget();
    if (attached_) {
      XShmDetach(d_, &info_);
      XSync(d_, False);
    }
    if (capacity_ > 0) shmdt(info_.shmaddr);
  }
  Grabber(const Grabber&) = delete;
  Grabber& operator=(const Grabber&) = delete;

  // The window's rows from `skipTop` down, `bytes` long; nullptr if they
  // cannot be read. Good until the next call.
  const char* Grab(Window w, int skipTop, std::size_t& bytes) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d_, w, &a) || a.map_state != IsViewable) return nullptr;
    const int h = a.height - skipTop;
    if (h <= 0) return nullptr;
    if (attached_ && (image_ == nullptr || image_->width != a.width || image_->height != h)) {
      Forget();
      image_ = XShmCreateImage(d_, a.visual, static_cast<unsigned>(a.depth), ZPixmap, info_.shmaddr, &info_,
                               static_cast<unsigned>(a.width), static_cast<unsigned>(h));
      if (image_ != nullptr &&
          static_cast<std::size_t>(image_->bytes_per_line) * static_cast<std::size_t>(h) > capacity_)
        Forget();
    }
    if (image_ != nullptr) {
      if (!XShmGetImage(d_, w, image_, 0, skipTop, AllPlanes)) return nullptr;
      bytes = static_cast<std::size_t>(image_->bytes_per_line) * static_cast<std::size_t>(h);
      return image_->data;
    }
    XImage* image = XGetImage(d_, w, 0, skipTop, static_cast<unsigned>(a.width), static_cast<unsigned>(h),
                              AllPlanes, ZPixmap);
    if (!image) return nullptr;
    copy_.assign(image->data, static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(h));
    XDestroyImage(image);
    bytes = copy_.size();
    return copy_.data();
  }

 private:
  void Forget() {
    if (image_ == nullptr) return;
    image_->data = nullptr;  // the segment is not the image's to free
    XDestroyImage(image_);
    image_ = nullptr;
  }

  Display* d_;
  XShmSegmentInfo info_{};
  std::size_t capacity_ = 0;
  bool attached_ = false;
  XImage* image_ = nullptr;
  std::string copy_;
};

// True when every pixel of the rows is one colour: a window's plain
// background, cleared before its program has drawn anything, which no
// program counts as its first picture. The pixels are 32 bits of which the
// low 24 are the colour.
bool Uniform(const char* pixels, std::size_t bytes) {
  constexpr std::uint32_t kColour = 0x00ffffff;
  if (bytes < 4) return true;
  std::uint32_t first = 0;
  std::memcpy(&first, pixels, 4);
  for (std::size_t at = 4; at + 4 <= bytes; at += 4) {
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, pixels + at, 4);
    if (((pixel ^ first) & kColour) != 0) return false;
  }
  return true;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// Sleeps until the server has sent something, or 10 ms have passed.
void AwaitEvents(Display* d) {
  const int fd = ConnectionNumber(d);
  fd_set read;
  FD_ZERO(&read);
  FD_SET(fd, &read);
  timeval step{0, 10000};
  select(fd + 1, &read, nullptr, nullptr, &step);
}

// Tells when something is drawn on the screen. With the damage extension the
// server reports each drawing, and the window is read only then: reading a
// large window over and over would keep the server, which does one thing at
// a time, from the very requests of the program being timed. Without it, the
// window is read every half millisecond.
class DrawWatch {
 public:
  explicit DrawWatch(Display* d) : d_(d) {
#ifdef ITUMA_PROBE_DAMAGE
    int error = 0;
    if (XDamageQueryExtension(d, &event_, &error)) {
      damage_ = XDamageCreate(d, DefaultRootWindow(d), XDamageReportNonEmpty);
    }
#endif
  }
  ~DrawWatch() {
#ifdef ITUMA_PROBE_DAMAGE
    if (damage_ != 0) XDamageDestroy(d_, damage_);
#endif
  }
  // Whether the server reports each drawing (else Wait only paces a poll).
  bool Reports() const {
#ifdef ITUMA_PROBE_DAMAGE
    return damage_ != 0;
#else
    return false;
#endif
  }
  // Rearms the watch when an event read elsewhere is its report.
  void Saw(const XEvent& e) {
#ifdef ITUMA_PROBE_DAMAGE
    if (damage_ != 0 && e.type == event_ + XDamageNotify) XDamageSubtract(d_, damage_, None, None);
#else
    (void)e;
#endif
  }
  // Waits for the next drawing (or half a millisecond without the
  // extension), up to the deadline; false once it has passed.
  bool Wait(Clock::time_point deadline) {
#ifdef ITUMA_PROBE_DAMAGE
    if (damage_ != 0) {
      while (Clock::now() < deadline) {
        while (XPending(d_)) {
          XEvent e;
          XNextEvent(d_, &e);
          if (e.type == event_ + XDamageNotify) {
            XDamageSubtract(d_, damage_, None, None);
            return true;
          }
        }
        AwaitEvents(d_);
      }
      return false;
    }
#endif
    if (polled_++ > 0) std::this_thread::sleep_for(std::chrono::microseconds(500));
    return Clock::now() < deadline;
  }

 private:
  Display* d_;
  unsigned polled_ = 0;
#ifdef ITUMA_PROBE_DAMAGE
  int event_ = 0;
  Damage damage_ = 0;
#endif
};

// Ends the program: SIGTERM, then SIGKILL if it is still there a second later
// (not every program ends on SIGTERM).
void End(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

int FirstFrame(Display* d, char** argv) {
  Grabber grabber(d);
  DrawWatch draws(d);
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
  // The program's window, once mapped: none if it ends first or maps none
  // within the deadline.
  const auto deadline = start + std::chrono::seconds(5);
  Window window = 0;
  while (!window && Clock::now() < deadline) {
    while (!window && XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == MapNotify) window = e.xmap.window;
      draws.Saw(e);
    }
    if (window) break;
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      std::fprintf(stderr, "window_probe: %s ended without a window\n", argv[0]);
      return 1;
    }
    AwaitEvents(d);
  }
  if (!window) {
    End(pid);
    std::fprintf(stderr, "window_probe: %s mapped no window in 5 s\n", argv[0]);
    return 1;
  }
  const auto mapped = Clock::now();
  double shown = -1;
  // Read at each drawing (where the server reports them, nothing is read
  // before the first); the first picture is the first that is not of one
  // colour, for every program alike, so that a background painted before
  // the program's own drawing does not count.
  while (draws.Wait(deadline)) {
    const auto seen = Clock::now();
    std::size_t bytes = 0;
    const char* pixels = grabber.Grab(window, 0, bytes);
    if (pixels != nullptr && !Uniform(pixels, bytes)) {
      shown = Ms(start, seen);
      break;
    }
  }
  End(pid);
  std::printf("mapped-ms %.1f\nfirst-frame-ms %.1f\n", Ms(start, mapped), shown);
  return shown < 0 ? 1 : 0;
}

int KeyLatency(Display* d, Window w, int presses) {
  XWindowAttributes a{};
  XGetWindowAttributes(d, w, &a);
  const int skipTop = a.height / 5;  // the clocks, which change by themselves
  std::vector<double> times;
  Grabber grabber(d);
  for (int i = 0; i < presses; ++i) {
    std::size_t bytes = 0;
    const char* now = grabber.Grab(w, skipTop, bytes);
    const std::string before = now != nullptr ? std::string(now, bytes) : std::string();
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
      now = grabber.Grab(w, skipTop, bytes);
      if (now != nullptr && (bytes != before.size() || std::memcmp(now, before.data(), bytes) != 0)) {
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

// The drawings on the screen over `seconds`: how many, and the longest
// time between two of them (the first gap counted from the start).
int UpdateGaps(Display* d, double seconds) {
  DrawWatch draws(d);
  if (!draws.Reports()) {
    std::fprintf(stderr, "window_probe: the server reports no drawings (no DAMAGE extension)\n");
    return 2;
  }
  XSync(d, False);
  const auto start = Clock::now();
  const auto deadline =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  auto last = start;
  double longest = 0;
  int count = 0;
  while (draws.Wait(deadline)) {
    const auto seen = Clock::now();
    longest = std::max(longest, Ms(last, seen));
    last = seen;
    ++count;
  }
  longest = std::max(longest, Ms(last, Clock::now()));
  std::printf("update-gaps-ms longest %.1f (of %d drawings in %.0f s)\n", longest, count, seconds);
  return count > 0 ? 0 : 1;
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
  if (argc == 3 && std::strcmp(argv[1], "update-gaps") == 0) return UpdateGaps(d, std::atof(argv[2]));
  std::fprintf(stderr,
               "usage: window_probe first-frame PROGRAM [ARGS...] | key-latency WINDOW PRESSES | update-gaps "
               "SECONDS\n");
  return 2;
}
