#include "platform/window/WindowBackend.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "WindowIcon.h"
#include "platform/posix/Descriptors.h"
#include "platform/posix/LocalClock.h"
#include "platform/window/ComposeTable.h"
#include "platform/window/Keys.h"
#include "platform/window/PaintWhole.h"
#include "platform/window/SdlParts.h"
#include "platform/window/Window.h"
#include "platform/window/WindowManager.h"

namespace ituma {

namespace {

// How long the pointer stays in view once it has stopped moving.
constexpr double kPointerRest = 3.0;

// The largest whole-number multiple, up to twice, of the picture at its
// smallest that fits on the desktop: the window's size when it is not
// full-screen. The 4:3 picture's is 640 x 480; the sharp one's is the frame
// itself, 640 x 350, so that its window has no bands.
void WindowedSize(bool sharp, int& width, int& height) {
  const int across = 640, down = sharp ? Frame::kHeight : 480;
  int k = 2;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    while (k > 1 && (across * k > usable.w || down * k > usable.h)) --k;
  }
  width = across * k;
  height = down * k;
}

int Milliseconds(double seconds) {
  return static_cast<int>(std::clamp(std::ceil(seconds * 1000.0), 1.0, static_cast<double>(INT_MAX / 2)));
}

}  // namespace

WindowBackend::WindowBackend(SDL_Window* window, unsigned stopEvent, bool fullScreen, PictureScale scale,
                             PaletteChoice palette)
    : window_(window),
      title_(SDL_GetWindowTitle(window)),
      stopEvent_(stopEvent),
      signals_(std::make_unique<StopSignals>(stopEvent)),
      managed_(WindowManagerTakesFullScreen(window)),
      scale_(scale),
      palette_(palette),
      mark_(palette == PaletteChoice::kHighContrast),
      start_(std::chrono::steady_clock::now()),
      startSeconds_(posix::SecondsSinceMidnight()) {
  if (fullScreen) SetFullScreen(true);
  SDL_ShowWindow(window_);
  SDL_StartTextInput();
  PointerMoved();
  // What the server said of the window up to its mapping (its size, the
  // parts to draw) is taken in before the first picture, which answers it
  // all: left for later, it would have the whole picture made and sent
  // twice.
  HandlePending();
}

WindowBackend::~WindowBackend() {
  signals_.reset();
  speaker_.Stop();
  if (shadow_ != nullptr) SDL_FreeSurface(shadow_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

// --- the picture ---

void WindowBackend::Show(const Frame& frame) {
  Frame::Dirty d = frame.dirty;
  if (!d.Empty()) {
    const int x1 = std::max(d.x1, 0), x2 = std::min(d.x2, Frame::kWidth - 1);
    for (int y = std::max(d.y1, 0); y <= std::min(d.y2, Frame::kHeight - 1); ++y) {
      const auto offset = static_cast<std::size_t>(y * Frame::kWidth + x1);
      std::copy_n(frame.pixels.begin() + static_cast<std::ptrdiff_t>(offset), x2 - x1 + 1,
                  shown_.begin() + static_cast<std::ptrdiff_t>(offset));
    }
  }
  mark_.Apply(frame, shown_.data(), d);
  if (!framed_) {
    framed_ = true;
    surface_ = nullptr;
    UpdateSurface();
    // The sound device is opened only now, so that it never holds up the
    // first picture.
    speaker_.Start();
  } else if (!d.Empty()) {
    Present(d.x1, d.y1, d.x2, d.y2);
  }
}

// The window surface, remade with the picture (and everything repainted)
// when the window's size or surface changed.
WindowBackend::SurfaceState WindowBackend::UpdateSurface() {
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  if (s == nullptr) return SurfaceState::kFailed;
  if (s == surface_ && picture_ && (shadow_ ? shadow_->w == s->w && shadow_->h == s->h : true))
    return SurfaceState::kSame;
  surface_ = nullptr;
  if (shadow_ != nullptr) SDL_FreeSurface(shadow_);
  shadow_ = nullptr;
  // The picture mixes the three colour channels wherever they are within a
  // pixel's three low bytes; any other layout is painted on a stand-in and
  // converted.
  SDL_PixelFormat* format = s->format;
  const auto byteMask = [](Uint32 mask) { return mask == 0xFFu || mask == 0xFF00u || mask == 0xFF0000u; };
  if (format->BytesPerPixel != 4 || !byteMask(format->Rmask) || !byteMask(format->Gmask) ||
      !byteMask(format->Bmask)) {
    shadow_ = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (shadow_ == nullptr) return SurfaceState::kFailed;
    format = shadow_->format;
  }
  surface_ = s;
  std::array<std::uint32_t, 16> palette{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const std::uint32_t rgb = PaletteOf(palette_)[i];
    palette[i] = SDL_MapRGB(format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                            static_cast<Uint8>(rgb));
  }
  picture_ = std::make_unique<Picture>(s->w, s->h, palette, scale_);
  Repaint();
  return SurfaceState::kRemade;
}

void WindowBackend::Repaint() {
  SDL_Surface* target = shadow_ ? shadow_ : surface_;
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  PaintWhole(*picture_, shown_.data(), static_cast<std::uint32_t*>(target->pixels), target->pitch, target->w,
             target->h, SDL_MapRGB(target->format, 0, 0, 0));
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (shadow_) SDL_BlitSurface(shadow_, nullptr, surface_, nullptr);
  SDL_UpdateWindowSurface(window_);
}

void WindowBackend::Present(int x1, int y1, int x2, int y2) {
  if (UpdateSurface() != SurfaceState::kSame) return;  // nothing to show, or shown whole
  const PictureRect r = picture_->Covering(x1, y1, x2, y2);
  if (r.Empty()) return;
  SDL_Surface* target = shadow_ ? shadow_ : surface_;
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  picture_->Paint(shown_.data(), r, static_cast<std::uint32_t*>(target->pixels), target->pitch);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  SDL_Rect rect{r.x, r.y, r.w, r.h};
  if (shadow_) {
    SDL_Rect to = rect;
    SDL_BlitSurface(shadow_, &rect, surface_, &to);
  }
  SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
}

void WindowBackend::SetFullScreen(bool on) {
  if (managed_) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  } else if (on) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &screen) != 0) return;
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
    SDL_RaiseWindow(window_);
  } else {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
  fullScreen_ = on;
  surface_ = nullptr;
  if (framed_) UpdateSurface();
}

// --- events and keys ---

void WindowBackend::Handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT || event.type == stopEvent_) {
    stopped_ = true;
    return;
  }
  if (event.type == stopEvent_ + 1) {
    wakeQueued_ = false;
    woken_ = true;
    return;
  }
  switch (event.type) {
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          stopped_ = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          surface_ = nullptr;
          if (framed_) UpdateSurface();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          if (framed_ && UpdateSurface() == SurfaceState::kSame) SDL_UpdateWindowSurface(window_);
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEMOTION:
      PointerMoved();
      break;
    case SDL_MOUSEBUTTONDOWN:
      PointerMoved();
      if (event.button.button == SDL_BUTTON_LEFT && picture_) {
        if (const auto at = picture_->FramePixelAt(event.button.x, event.button.y)) pressed_.Press(*at);
      }
      break;
    case SDL_KEYDOWN:
      // Alt+F4 closes the window where the desktop leaves it to the program.
      if (event.key.keysym.sym == SDLK_F4 && (event.key.keysym.mod & KMOD_ALT) != 0) {
        stopped_ = true;
      } else if (IsFullScreenKey(event.key.keysym)) {
        if (!event.key.repeat) SetFullScreen(!fullScreen_);
      } else if (std::string key = KeyPressText(event.key.keysym); !key.empty()) {
        QueueKey(std::move(key));
      }
      break;
    case SDL_TEXTINPUT: {
      std::vector<std::string> typed;
      TextInputKeys(event.text.text, typed);
      for (auto& key : typed) QueueKey(std::move(key));
      break;
    }
    default:
      break;
  }
}

void WindowBackend::QueueKey(std::string key) {
  if (waitingToWrite_ && key == std::string(1, kEscapeKey)) {
    stopped_ = true;  // ESC while a file holds the run up ends the run
    return;
  }
  keys_.Push(std::move(key));
}

void WindowBackend::HandlePending() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

void WindowBackend::PointerMoved() {
  if (!std::isfinite(hidePointerAt_) || hidePointerAt_ == 0) SDL_ShowCursor(SDL_ENABLE);
  hidePointerAt_ = Now() + kPointerRest;
}

void WindowBackend::RestPointer() {
  if (std::isfinite(hidePointerAt_) && Now() >= hidePointerAt_) {
    SDL_ShowCursor(SDL_DISABLE);
    hidePointerAt_ = std::numeric_limits<double>::infinity();
  }
}

void WindowBackend::WaitEvents(double deadline) {
  RestPointer();
  const double until = std::min(deadline, hidePointerAt_);
  const int milliseconds = std::isfinite(until) ? Milliseconds(until - Now()) : -1;
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, milliseconds)) {
    Handle(event);
    HandlePending();
  }
  RestPointer();
}

void WindowBackend::ThrowIfStopped() const {
  if (const int signal = signals_->Arrived()) throw RunStopped{posix::ExitStatusAfterSignal(signal)};
  if (stopped_) throw RunStopped{};
}

std::string WindowBackend::PollKey() {
  if (keys_.Empty()) HandlePending();
  if (keys_.Empty()) keys_.Push(pressed_.Next());
  return keys_.Pop();
}

// A file that takes no more holds the run up, but never past a signal, the
// window's close or ESC; the other keys are kept for the game, and the
// window shows its picture again as the desktop asks (the game's frame is
// not drawn anew meanwhile). The main thread sleeps in SDL's event wait; a
// thread of its own, named for the wait, watches the file and wakes it once
// the file takes more.
WriteWait WindowBackend::WaitToWrite(int fd) {
  int cancel[2] = {-1, -1};
  std::thread watcher;
  if (pipe2(cancel, O_CLOEXEC) == 0) {
    try {
      watcher = std::thread([this, fd, cancel] {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, nullptr);
        pthread_setname_np(pthread_self(), "ituma-to-write");
        pollfd fds[2] = {{fd, POLLOUT, 0}, {cancel[0], POLLIN, 0}};
        while (poll(fds, 2, -1) < 0 && errno == EINTR) {
        }
        if (fds[1].revents == 0) Wake();
      });
    } catch (const std::system_error&) {
    }
  }
  if (!watcher.joinable()) {
    // No thread to be had: the file and the signals alone end the wait.
    for (int end : cancel)
      if (end >= 0) close(end);
    for (;;) {
      if (signals_->Arrived() != 0) return WriteWait::kSignalled;
      pollfd fds[2] = {{fd, POLLOUT, 0}, {signals_->StoppedFd(), POLLIN, 0}};
      if (poll(fds, 2, -1) > 0 && fds[0].revents != 0 && fds[1].revents == 0) return WriteWait::kWritable;
    }
  }
  WriteWait result = WriteWait::kWritable;
  waitingToWrite_ = true;
  for (;;) {
    HandlePending();
    if (signals_->Arrived() != 0) {
      result = WriteWait::kSignalled;
      break;
    }
    if (stopped_) {
      result = WriteWait::kAbandoned;
      break;
    }
    // Looked at after the events, so that the watcher's wake-up, taken
    // among them, is never lost: only this thread writes to the file.
    pollfd writable{fd, POLLOUT, 0};
    if (poll(&writable, 1, 0) > 0) break;
    SDL_Event event;
    if (SDL_WaitEvent(&event)) Handle(event);
  }
  waitingToWrite_ = false;
  const char byte = 'q';
  [[maybe_unused]] const auto written = write(cancel[1], &byte, 1);
  watcher.join();
  close(cancel[0]);
  close(cancel[1]);
  return result;
}

void WindowBackend::WaitForKey(double deadline) {
  ThrowIfStopped();
  HandlePending();
  ThrowIfStopped();
  if (std::exchange(woken_, false)) return;
  if (!keys_.Empty() || pressed_.Pending()) return;
  if (std::isfinite(deadline) && deadline - Now() <= 0) return;
  WaitEvents(deadline);
  ThrowIfStopped();
  woken_ = false;
}

// SDL's queue takes events from any thread; one wake-up at a time is queued.
void WindowBackend::Wake() {
  if (wakeQueued_.exchange(true)) return;
  SDL_Event event{};
  event.type = stopEvent_ + 1;
  if (SDL_PushEvent(&event) != 1) wakeQueued_ = false;
}

void WindowBackend::Sleep(double seconds) {
  const double deadline = Now() + seconds;
  for (;;) {
    ThrowIfStopped();
    HandlePending();
    ThrowIfStopped();
    if (deadline - Now() <= 0) break;
    WaitEvents(deadline);
  }
}

double WindowBackend::Now() const {
  return startSeconds_ + std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

// --- the tone ---

void WindowBackend::Tone(int hz, int ticks) { speaker_.Tone(hz, ticks); }

void WindowBackend::Tell(const std::string& news) {
  SDL_SetWindowTitle(window_, news.empty() ? title_.c_str() : (news + " \u2014 " + title_).c_str());
}

// --- the factory ---

std::unique_ptr<Backend> OpenSdlWindowBackend(const FrontEndOptions& options, std::string& error) {
  const Messages& words = *options.messages;
  // The picture is small and drawn by the program itself: the window's own
  // surface is enough, and it spares loading the graphics card's stack.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // SDL asks the session bus (through libdbus-1) about the screen saver and
  // the input methods. Where the environment names no bus, libdbus
  // "autolaunches" one for the X display: it runs dbus-launch, a child
  // process at every start that leaves a bus daemon running after the
  // program has ended, for nothing the program uses (the screen saver is
  // left alone and keys need no input method's bus). Naming the bus
  // "disabled:" makes libdbus fail at once instead.
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  // The display the environment names (platform/window/Window.cpp), X's
  // when only X's is named, unless a driver was asked for by name. Where
  // none is named, no driver is tried: the Wayland library would print a
  // line of its own about its folder.
  if (!SdlDriverNamed()) {
    const DisplayNamed named = NamedDisplay(words, error);
    if (named == DisplayNamed::kNone) return nullptr;
    if (named == DisplayNamed::kX11) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  // Xlib's own input method reads its table of compose sequences as SDL
  // starts and makes the window: the game's, kept until the window is made.
  const ComposeTableFile compose;
  IgnoreEventsSentToGoneWindows();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    // Short of file descriptors (ulimit -n), SDL says only that no display
    // driver is available: its two connections to the server and the
    // signals' pipes are what a window needs.
    const std::string shortage = posix::DescriptorShortage(4);
    error = Fill(words.cannotOpenWindow, {shortage.empty() ? std::string(SDL_GetError())
                                                           : Fill(words.noDisplayConnection, {shortage})});
    SDL_Quit();
    return nullptr;
  }
  // Where no display answers, SDL falls back on drivers that show nothing
  // (offscreen, dummy): a window nobody can see is no window, unless they
  // were asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && (!SdlDriverNamed() || driver != asked)) {
    error = Fill(words.cannotOpenWindow, {words.noDisplayAnswers});
    SDL_Quit();
    return nullptr;
  }
  int width = 640, height = 480;
  WindowedSize(options.sharpScale, width, height);
  // Hidden until the back end has chosen how to make it full-screen.
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  // Two events of the program's own: a stop signal's, and the wake-up.
  const Uint32 stopEvent = SDL_RegisterEvents(2);
  if (window == nullptr || stopEvent == static_cast<Uint32>(-1)) {
    error = Fill(words.cannotOpenWindow, {SDL_GetError()});
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 320, 240);
  // The package's icon, for task switchers and docks.
  if (SDL_Surface* icon =
          SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(kIconRgba), kIconWidth, kIconHeight,
                                             32, kIconWidth * 4, SDL_PIXELFORMAT_RGBA32)) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
  return std::make_unique<WindowBackend>(window, stopEvent, !options.windowed,
                                         options.sharpScale ? PictureScale::kSharp : PictureScale::kFourThree,
                                         options.palette);
}

}  // namespace ituma
