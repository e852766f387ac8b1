#include "platform/window/XWindowBackend.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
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
#include "platform/window/X11Manager.h"
#include "platform/window/XKeys.h"

namespace ituma {

namespace {

// How long the pointer stays in view once it has stopped moving.
constexpr double kPointerRest = 3.0;

int Milliseconds(double seconds) {
  return static_cast<int>(std::clamp(std::ceil(seconds * 1000.0), 1.0, static_cast<double>(INT_MAX / 2)));
}

bool ByteMask(unsigned long mask) { return mask == 0xFFu || mask == 0xFF00u || mask == 0xFF0000u; }

int ShiftOf(unsigned long mask) {
  int shift = 0;
  while (shift < 32 && ((mask >> shift) & 1u) == 0) ++shift;
  return shift;
}

// Whether the screen's pixels are those the picture is painted in: 32 bits,
// each colour in a byte of its own, in this machine's byte order.
bool SuitableScreen(Display* display) {
  const int screen = DefaultScreen(display);
  const Visual* visual = DefaultVisual(display, screen);
  if (visual->c_class != TrueColor || !ByteMask(visual->red_mask) || !ByteMask(visual->green_mask) ||
      !ByteMask(visual->blue_mask))
    return false;
  const int depth = DefaultDepth(display, screen);
  int count = 0;
  bool bits32 = false;
  if (XPixmapFormatValues* formats = XListPixmapFormats(display, &count)) {
    for (int i = 0; i < count; ++i) {
      if (formats[i].depth == depth) bits32 = formats[i].bits_per_pixel == 32;
    }
    XFree(formats);
  }
  const std::uint16_t one = 1;
  const bool littleEndian = *reinterpret_cast<const unsigned char*>(&one) == 1;
  return bits32 && ImageByteOrder(display) == (littleEndian ? LSBFirst : MSBFirst);
}

// The modifier that Num Lock is on this server's keyboard, or 0.
unsigned NumLockMask(Display* display) {
  const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
  if (numLock == 0) return 0;
  unsigned mask = 0;
  if (XModifierKeymap* map = XGetModifierMapping(display)) {
    for (int m = 0; m < 8; ++m)
      for (int k = 0; k < map->max_keypermod; ++k)
        if (map->modifiermap[m * map->max_keypermod + k] == numLock) mask = 1u << m;
    XFreeModifiermap(map);
  }
  return mask;
}

// The name the window's class is given, as SDL gives it: SDL_VIDEO_X11_WMCLASS,
// else the program's file name.
std::string ClassName() {
  if (const char* named = std::getenv("SDL_VIDEO_X11_WMCLASS")) return named;
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "SDL_App";
  const std::string file(path, static_cast<std::size_t>(n));
  return file.substr(file.rfind('/') + 1);
}

// The monitors' places on the screen, the primary one first, as SDL counts
// its displays (XRandR 1.3); the whole screen where the server tells of
// none.
std::vector<XRectangle> Monitors(Display* display) {
  const int screen = DefaultScreen(display);
  const Window root = RootWindow(display, screen);
  std::vector<XRectangle> monitors;
  int event = 0, error = 0, major = 0, minor = 0;
  if (XRRQueryExtension(display, &event, &error) && XRRQueryVersion(display, &major, &minor) &&
      (major > 1 || (major == 1 && minor >= 3))) {
    if (XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root)) {
      const RROutput primary = XRRGetOutputPrimary(display, root);
      for (int i = 0; i < resources->noutput; ++i) {
        XRROutputInfo* output = XRRGetOutputInfo(display, resources, resources->outputs[i]);
        if (output == nullptr) continue;
        if (output->connection == RR_Connected && output->crtc != None) {
          if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, output->crtc)) {
            if (crtc->width > 0 && crtc->height > 0) {
              const XRectangle place{static_cast<short>(crtc->x), static_cast<short>(crtc->y),
                                     static_cast<unsigned short>(crtc->width),
                                     static_cast<unsigned short>(crtc->height)};
              if (resources->outputs[i] == primary) {
                monitors.insert(monitors.begin(), place);
              } else {
                monitors.push_back(place);
              }
            }
            XRRFreeCrtcInfo(crtc);
          }
        }
        XRRFreeOutputInfo(output);
      }
      XRRFreeScreenResources(resources);
    }
  }
  if (monitors.empty()) {
    monitors.push_back({0, 0, static_cast<unsigned short>(DisplayWidth(display, screen)),
                        static_cast<unsigned short>(DisplayHeight(display, screen))});
  }
  return monitors;
}

// The largest whole-number multiple, up to twice, of the picture at its
// smallest that fits on the usable part of `monitor` (less what the
// desktop's panels keep): the window's size when it is not full-screen.
// The 4:3 picture's is 640 x 480; the sharp one's is the frame itself.
void WindowedSize(Display* display, const XRectangle& monitor, bool sharp, int& width, int& height) {
  long x1 = monitor.x, y1 = monitor.y, x2 = monitor.x + monitor.width, y2 = monitor.y + monitor.height;
  const auto area = Property(display, DefaultRootWindow(display),
                             XInternAtom(display, "_NET_WORKAREA", False), XA_CARDINAL, 4);
  if (area.size() == 4) {
    const long ax1 = static_cast<long>(area[0]), ay1 = static_cast<long>(area[1]);
    const long ax2 = ax1 + static_cast<long>(area[2]), ay2 = ay1 + static_cast<long>(area[3]);
    if (std::max(x1, ax1) < std::min(x2, ax2) && std::max(y1, ay1) < std::min(y2, ay2)) {
      x1 = std::max(x1, ax1);
      y1 = std::max(y1, ay1);
      x2 = std::min(x2, ax2);
      y2 = std::min(y2, ay2);
    }
  }
  const long usableW = x2 - x1, usableH = y2 - y1;
  const int across = 640, down = sharp ? Frame::kHeight : 480;
  int k = 2;
  while (k > 1 && (across * k > usableW || down * k > usableH)) --k;
  width = across * k;
  height = down * k;
}

bool gShmFailed = false;
int ShmFailed(Display*, XErrorEvent*) {
  gShmFailed = true;
  return 0;
}

// UTF-8 from the Latin-1 that Xlib's plain lookup gives without an input method.
std::string Utf8OfLatin1(const char* text, int length) {
  std::string utf8;
  for (int i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

}  // namespace

XWindowBackend::XWindowBackend(Display* display, const FrontEndOptions& options)
    : display_(display),
      screen_(DefaultScreen(display)),
      root_(RootWindow(display, screen_)),
      scale_(options.sharpScale ? PictureScale::kSharp : PictureScale::kFourThree),
      palette_(options.palette),
      words_(options.messages),
      mark_(options.palette == PaletteChoice::kHighContrast),
      start_(std::chrono::steady_clock::now()),
      startSeconds_(posix::SecondsSinceMidnight()) {
  protocols_ = XInternAtom(display_, "WM_PROTOCOLS", False);
  deleteWindow_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
  ping_ = XInternAtom(display_, "_NET_WM_PING", False);
  state_ = XInternAtom(display_, "_NET_WM_STATE", False);
  stateFullScreen_ = XInternAtom(display_, "_NET_WM_STATE_FULLSCREEN", False);
  if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) wake_[0] = wake_[1] = -1;
  numLockMask_ = NumLockMask(display_);
  OpenInputMethod();
  MakeWindow(options);
  managed_ = X11ManagerTakesFullScreen(display_);
  if (!options.windowed) SetFullScreen(true);
  Map();
  PointerMoved();
  // What the server said of the window up to its mapping (its size, the
  // parts to draw) is taken in before the first picture, which answers it
  // all.
  HandlePending();
}

bool XWindowBackend::Ready(std::string& error) const {
  if (wake_[0] >= 0) return true;
  const std::string shortage = posix::DescriptorShortage(2);
  error = Fill(words_->cannotOpenWindow, {shortage.empty() ? std::string(std::strerror(errno))
                                                           : Fill(words_->noDisplayConnection, {shortage})});
  return false;
}

XWindowBackend::~XWindowBackend() {
  tone_.reset();
  FreeImage();
  if (ic_ != nullptr) XDestroyIC(ic_);
  if (im_ != nullptr) XCloseIM(im_);
  if (window_ != None) XDestroyWindow(display_, window_);
  if (gc_ != nullptr) XFreeGC(display_, gc_);
  for (Cursor c : {arrow_, blank_})
    if (c != None) XFreeCursor(display_, c);
  if (colormap_ != None) XFreeColormap(display_, colormap_);
  XCloseDisplay(display_);
  for (int fd : wake_)
    if (fd >= 0) close(fd);
}

// Xlib's own input method, for the keys that compose a character (dead
// keys, the Compose key), opened as SDL opens it: in the user's locale, and
// without the input method servers that SDL reaches through the session
// bus rather than through Xlib (they would send filtered keys twice).
void XWindowBackend::OpenInputMethod() {
  Bool detectable = False;
  XkbSetDetectableAutoRepeat(display_, True, &detectable);
  const char* locale = std::setlocale(LC_ALL, nullptr);
  const std::string previousLocale = locale != nullptr ? locale : "C";
  const char* modifiers = XSetLocaleModifiers(nullptr);
  const std::string previousModifiers = modifiers != nullptr ? modifiers : "";
  const char* asked = std::getenv("XMODIFIERS");
  const bool busMethod = asked != nullptr && (std::strstr(asked, "@im=ibus") != nullptr ||
                                              std::strstr(asked, "@im=fcitx") != nullptr);
  std::setlocale(LC_ALL, "");
  XSetLocaleModifiers(busMethod || !detectable ? "@im=none" : "");
  std::string name = ClassName();
  im_ = XOpenIM(display_, nullptr, name.data(), name.data());
  std::setlocale(LC_ALL, previousLocale.c_str());
  XSetLocaleModifiers(previousModifiers.c_str());
}

void XWindowBackend::MakeWindow(const FrontEndOptions& options) {
  Visual* visual = DefaultVisual(display_, screen_);
  // On the primary monitor, centred.
  const XRectangle monitor = Monitors(display_).front();
  int width = 640, height = 480;
  WindowedSize(display_, monitor, options.sharpScale, width, height);
  const int x = monitor.x + (monitor.width - width) / 2;
  const int y = monitor.y + (monitor.height - height) / 2;
  XSetWindowAttributes attributes{};
  attributes.override_redirect = False;
  attributes.background_pixmap = None;  // nothing drawn before the picture
  attributes.border_pixel = 0;
  attributes.backing_store = NotUseful;
  attributes.colormap = colormap_ = XCreateColormap(display_, root_, visual, AllocNone);
  window_ = XCreateWindow(display_, root_, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                          0, DefaultDepth(display_, screen_), InputOutput, visual,
                          CWOverrideRedirect | CWBackPixmap | CWBorderPixel | CWBackingStore | CWColormap,
                          &attributes);
  width_ = width;
  height_ = height;

  XSizeHints* size = XAllocSizeHints();
  XWMHints* hints = XAllocWMHints();
  XClassHint* kind = XAllocClassHint();
  std::string name = ClassName();
  if (size != nullptr) {
    size->flags = USPosition | PMinSize;
    size->x = x;
    size->y = y;
    size->min_width = 320;
    size->min_height = 240;
  }
  if (hints != nullptr) {
    hints->flags = InputHint;
    hints->input = True;
  }
  if (kind != nullptr) kind->res_name = kind->res_class = name.data();
  XSetWMProperties(display_, window_, nullptr, nullptr, nullptr, 0, size, hints, kind);
  for (void* p : {static_cast<void*>(size), static_cast<void*>(hints), static_cast<void*>(kind)})
    if (p != nullptr) XFree(p);

  title_ = options.title;
  SetTitle(title_);
  const long pid = getpid();
  XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_PID", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
  const Atom normal = XInternAtom(display_, "_NET_WM_WINDOW_TYPE_NORMAL", False);
  XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&normal), 1);
  // A game's window goes round the desktop's compositor, as SDL's does.
  const long bypass = 1;
  XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_BYPASS_COMPOSITOR", False), XA_CARDINAL,
                  32, PropModeReplace, reinterpret_cast<const unsigned char*>(&bypass), 1);
  Atom protocols[] = {deleteWindow_, ping_};
  XSetWMProtocols(display_, window_, protocols, 2);

  // The package's icon, for task switchers and docks: ARGB, a long each.
  std::vector<long> icon(2 + static_cast<std::size_t>(kIconWidth) * kIconHeight);
  icon[0] = kIconWidth;
  icon[1] = kIconHeight;
  for (std::size_t i = 0; i + 2 < icon.size(); ++i) {
    const unsigned char* p = kIconRgba + 4 * i;
    icon[i + 2] =
        static_cast<long>(static_cast<unsigned long>(p[3]) << 24 | static_cast<unsigned long>(p[0]) << 16 |
                          static_cast<unsigned long>(p[1]) << 8 | p[2]);
  }
  XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(icon.data()),
                  static_cast<int>(icon.size()));

  long filtered = 0;
  if (im_ != nullptr) {
    ic_ = XCreateIC(im_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, window_,
                    XNFocusWindow, window_, nullptr);
    if (ic_ != nullptr) XGetICValues(ic_, XNFilterEvents, &filtered, nullptr);
  }
  XSelectInput(display_, window_,
               FocusChangeMask | EnterWindowMask | ExposureMask | ButtonPressMask | ButtonReleaseMask |
                   PointerMotionMask | KeyPressMask | KeyReleaseMask | StructureNotifyMask | filtered);
  gc_ = XCreateGC(display_, window_, 0, nullptr);
  arrow_ = XCreateFontCursor(display_, XC_left_ptr);
  const char nothing[1] = {0};
  const Pixmap clear = XCreateBitmapFromData(display_, window_, nothing, 1, 1);
  XColor black{};
  blank_ = XCreatePixmapCursor(display_, clear, clear, &black, &black, 0, 0);
  XFreePixmap(display_, clear);
}

// The title, in both of its properties and both of the icon's: the old
// ones as SDL writes them (its bytes, UTF-8, as their Latin-1 type says
// nothing of), the desktop's in UTF-8.
void XWindowBackend::SetTitle(const std::string& title) {
  std::string bytes = title;
  char* titles[] = {bytes.data()};
  XTextProperty text{};
  if (XStringListToTextProperty(titles, 1, &text) != 0) {
    XSetWMName(display_, window_, &text);
    XSetWMIconName(display_, window_, &text);
    XFree(text.value);
  }
  const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
  for (const char* property : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"}) {
    XChangeProperty(display_, window_, XInternAtom(display_, property, False), utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
  }
}

void XWindowBackend::Tell(const std::string& news) {
  SetTitle(news.empty() ? title_ : news + " \u2014 " + title_);
  XFlush(display_);
}

void XWindowBackend::Map() {
  XMapRaised(display_, window_);
  // Until the server says it is mapped, as SDL waits.
  XEvent event;
  XIfEvent(
      display_, &event,
      [](Display*, XEvent* e, XPointer window) {
        return static_cast<Bool>(e->type == MapNotify &&
                                 e->xmap.window == *reinterpret_cast<Window*>(window));
      },
      reinterpret_cast<XPointer>(&window_));
  mapped_ = true;
  if (managed_ && fullScreen_) SendFullScreen(true);
  XFlush(display_);
}

// --- the picture ---

void XWindowBackend::Show(const Frame& frame) {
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
    UpdateSurface();
  } else if (!d.Empty()) {
    Present(d.x1, d.y1, d.x2, d.y2);
  }
}

bool XWindowBackend::MakeImage(int width, int height) {
  Visual* visual = DefaultVisual(display_, screen_);
  const auto depth = static_cast<unsigned>(DefaultDepth(display_, screen_));
  const auto w = static_cast<unsigned>(width), h = static_cast<unsigned>(height);
  // In memory the server shares where it can (not over the network).
  if (XShmQueryExtension(display_)) {
    image_ = XShmCreateImage(display_, visual, depth, ZPixmap, nullptr, &segment_, w, h);
    if (image_ != nullptr) {
      segment_.shmid =
          shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * h, IPC_CREAT | 0600);
      if (segment_.shmid >= 0) {
        segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
        if (segment_.shmaddr != reinterpret_cast<char*>(-1)) {
          segment_.readOnly = False;
          gShmFailed = false;
          auto* previous = XSetErrorHandler(ShmFailed);
          XShmAttach(display_, &segment_);
          XSync(display_, False);
          XSetErrorHandler(previous);
          shared_ = !gShmFailed;
          if (!shared_) shmdt(segment_.shmaddr);
        }
        shmctl(segment_.shmid, IPC_RMID, nullptr);  // gone once both sides let go
      }
      if (!shared_) {
        image_->data = nullptr;
        XDestroyImage(image_);
        image_ = nullptr;
      }
    }
  }
  if (image_ == nullptr) {
    char* data = static_cast<char*>(std::malloc(static_cast<std::size_t>(w) * h * 4));
    if (data == nullptr) return false;
    image_ = XCreateImage(display_, visual, depth, ZPixmap, 0, data, w, h, 32, 0);
    if (image_ == nullptr) {
      std::free(data);
      return false;
    }
  }
  return true;
}

void XWindowBackend::FreeImage() {
  if (image_ == nullptr) return;
  if (shared_) {
    XShmDetach(display_, &segment_);
    XSync(display_, False);
    shmdt(segment_.shmaddr);
    image_->data = nullptr;
    shared_ = false;
  }
  XDestroyImage(image_);
  image_ = nullptr;
}

// The window's image, remade with the picture (and everything repainted)
// when the window's size changed.
XWindowBackend::SurfaceState XWindowBackend::UpdateSurface() {
  if (image_ != nullptr && picture_ && image_->width == width_ && image_->height == height_)
    return SurfaceState::kSame;
  FreeImage();
  picture_.reset();
  if (!MakeImage(width_, height_)) return SurfaceState::kFailed;
  const Visual* visual = DefaultVisual(display_, screen_);
  // A screen of 32 bits of depth takes its top byte as opacity: opaque.
  const std::uint32_t opaque = DefaultDepth(display_, screen_) == 32 ? 0xFF000000u : 0;
  std::array<std::uint32_t, 16> palette{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const std::uint32_t rgb = PaletteOf(palette_)[i];
    palette[i] = opaque | ((rgb >> 16) & 0xFF) << ShiftOf(visual->red_mask) |
                 ((rgb >> 8) & 0xFF) << ShiftOf(visual->green_mask) |
                 (rgb & 0xFF) << ShiftOf(visual->blue_mask);
  }
  picture_ = std::make_unique<Picture>(width_, height_, palette, scale_);
  PaintWhole(*picture_, shown_.data(), reinterpret_cast<std::uint32_t*>(image_->data), image_->bytes_per_line,
             width_, height_, opaque);
  Put(0, 0, width_, height_);
  return SurfaceState::kRemade;
}

// Puts a part of the image in the window, and waits for the server to have
// taken it, so that the image is not painted again while it reads it.
void XWindowBackend::Put(int x, int y, int width, int height) {
  const auto w = static_cast<unsigned>(width), h = static_cast<unsigned>(height);
  if (shared_) {
    XShmPutImage(display_, window_, gc_, image_, x, y, x, y, w, h, False);
  } else {
    XPutImage(display_, window_, gc_, image_, x, y, x, y, w, h);
  }
  XSync(display_, False);
}

void XWindowBackend::Present(int x1, int y1, int x2, int y2) {
  if (UpdateSurface() != SurfaceState::kSame) return;  // nothing to show, or shown whole
  const PictureRect r = picture_->Covering(x1, y1, x2, y2);
  if (r.Empty()) return;
  picture_->Paint(shown_.data(), r, reinterpret_cast<std::uint32_t*>(image_->data), image_->bytes_per_line);
  Put(r.x, r.y, r.w, r.h);
}

// Full-screen through the window manager where one carries it out, else
// by covering the screen with the window, which a desktop without one
// allows.
void XWindowBackend::SetFullScreen(bool on) {
  if (managed_) {
    if (mapped_) SendFullScreen(on);  // else once it is mapped
  } else if (on) {
    Window child = None;
    int x = 0, y = 0;
    XTranslateCoordinates(display_, window_, root_, 0, 0, &x, &y, &child);
    windowed_ = {static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(width_),
                 static_cast<unsigned short>(height_)};
    // The monitor that holds the window's middle, else the primary one.
    const auto monitors = Monitors(display_);
    XRectangle screen = monitors.front();
    const int middleX = x + width_ / 2, middleY = y + height_ / 2;
    for (const XRectangle& m : monitors) {
      if (middleX >= m.x && middleX < m.x + m.width && middleY >= m.y && middleY < m.y + m.height) {
        screen = m;
        break;
      }
    }
    width_ = screen.width;
    height_ = screen.height;
    XMoveWindow(display_, window_, screen.x, screen.y);
    XResizeWindow(display_, window_, static_cast<unsigned>(width_), static_cast<unsigned>(height_));
    XRaiseWindow(display_, window_);
  } else {
    width_ = windowed_.width;
    height_ = windowed_.height;
    XResizeWindow(display_, window_, windowed_.width, windowed_.height);
    XMoveWindow(display_, window_, windowed_.x, windowed_.y);
  }
  fullScreen_ = on;
  if (framed_) UpdateSurface();
  XFlush(display_);
}

void XWindowBackend::SendFullScreen(bool on) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window_;
  event.xclient.message_type = state_;
  event.xclient.format = 32;
  event.xclient.data.l[0] = on ? 1 : 0;  // _NET_WM_STATE_ADD, _REMOVE
  event.xclient.data.l[1] = static_cast<long>(stateFullScreen_);
  event.xclient.data.l[3] = 1;  // from an application
  XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// --- events and keys ---

void XWindowBackend::Handle(XEvent& event) {
  // The input method takes the keys of a sequence it composes.
  if (XFilterEvent(&event, None)) return;
  switch (event.type) {
    case ClientMessage:
      if (event.xclient.message_type == protocols_ && event.xclient.format == 32) {
        const auto protocol = static_cast<Atom>(event.xclient.data.l[0]);
        if (protocol == deleteWindow_) {
          stopped_ = true;
        } else if (protocol == ping_) {
          // The window manager asks whether the program still answers.
          XEvent answer = event;
          answer.xclient.window = root_;
          XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &answer);
        }
      }
      break;
    case ConfigureNotify:
      if (event.xconfigure.window == window_ &&
          (event.xconfigure.width != width_ || event.xconfigure.height != height_)) {
        width_ = event.xconfigure.width;
        height_ = event.xconfigure.height;
        if (framed_) UpdateSurface();
      }
      break;
    case Expose:
      if (event.xexpose.count == 0 && framed_ && UpdateSurface() == SurfaceState::kSame)
        Put(0, 0, width_, height_);
      break;
    case EnterNotify:
      PointerAt(event.xcrossing.x, event.xcrossing.y);
      break;
    case MotionNotify:
      PointerAt(event.xmotion.x, event.xmotion.y);
      break;
    case ButtonPress:
      pointerKnown_ = true;
      pointerX_ = event.xbutton.x;
      pointerY_ = event.xbutton.y;
      PointerMoved();
      if (event.xbutton.button == Button1 && picture_) {
        if (const auto at = picture_->FramePixelAt(event.xbutton.x, event.xbutton.y)) pressed_.Press(*at);
      }
      break;
    case KeyPress:
      HandleKey(event.xkey);
      break;
    case KeyRelease:
      down_.reset(event.xkey.keycode & 0xFFu);
      break;
    case FocusIn:
      if (ic_ != nullptr) XSetICFocus(ic_);
      break;
    case FocusOut:
      if (ic_ != nullptr) XUnsetICFocus(ic_);
      down_.reset();
      break;
    case MappingNotify:
      XRefreshKeyboardMapping(&event.xmapping);
      numLockMask_ = NumLockMask(display_);
      break;
    default:
      break;
  }
}

// A key press as SDL's window takes it: the key itself (Alt+F4, full-screen,
// or a PC key without a character), then the text it types.
void XWindowBackend::HandleKey(XKeyEvent& key) {
  char text[64];
  KeySym typed = NoSymbol;
  Status status = 0;
  int length = 0;
  std::string utf8;
  if (ic_ != nullptr) {
    length = Xutf8LookupString(ic_, &key, text, sizeof text - 1, &typed, &status);
    if (status == XBufferOverflow || length < 0) length = 0;
    utf8.assign(text, static_cast<std::size_t>(length));
  } else {
    length = XLookupString(&key, text, sizeof text - 1, &typed, nullptr);
    utf8 = Utf8OfLatin1(text, std::max(length, 0));
  }
  // A composed character comes without a key of its own.
  if (key.keycode != 0) {
    const bool repeat = down_.test(key.keycode & 0xFFu);
    down_.set(key.keycode & 0xFFu);
    const SDL_Keysym sym = SdlKeyOf(XLookupKeysym(&key, 0), key.state, numLockMask_);
    // Alt+F4 closes the window where the desktop leaves it to the program.
    if (sym.sym == SDLK_F4 && (sym.mod & KMOD_ALT) != 0) {
      stopped_ = true;
    } else if (IsFullScreenKey(sym)) {
      if (!repeat) SetFullScreen(!fullScreen_);
    } else if (std::string pcKey = KeyPressText(sym); !pcKey.empty()) {
      QueueKey(std::move(pcKey));
    }
  }
  // Control characters are the keys' own, not text.
  if (!utf8.empty() && static_cast<unsigned char>(utf8[0]) >= ' ' && utf8[0] != 127) {
    std::vector<std::string> keys;
    TextInputKeys(utf8.c_str(), keys);
    for (auto& k : keys) QueueKey(std::move(k));
  }
}

void XWindowBackend::QueueKey(std::string key) {
  if (waitingToWrite_ && key == std::string(1, kEscapeKey)) {
    stopped_ = true;  // ESC while a file holds the run up ends the run
    return;
  }
  keys_.Push(std::move(key));
}

void XWindowBackend::TakeWake() {
  char bytes[16];
  if (wake_[0] >= 0 && read(wake_[0], bytes, sizeof bytes) > 0) {
    wakeQueued_ = false;
    woken_ = true;
  }
}

void XWindowBackend::HandlePending() {
  TakeWake();
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    Handle(event);
  }
}

void XWindowBackend::PointerAt(int x, int y) {
  // A report of where the pointer already was is no move.
  if (pointerKnown_ && x == pointerX_ && y == pointerY_) return;
  pointerKnown_ = true;
  pointerX_ = x;
  pointerY_ = y;
  PointerMoved();
}

void XWindowBackend::PointerMoved() {
  if (!std::isfinite(hidePointerAt_) || hidePointerAt_ == 0) XDefineCursor(display_, window_, arrow_);
  hidePointerAt_ = Now() + kPointerRest;
}

void XWindowBackend::RestPointer() {
  if (std::isfinite(hidePointerAt_) && Now() >= hidePointerAt_) {
    XDefineCursor(display_, window_, blank_);
    hidePointerAt_ = std::numeric_limits<double>::infinity();
  }
}

void XWindowBackend::WaitEvents(double deadline) {
  RestPointer();
  XFlush(display_);
  if (XPending(display_) == 0) {
    const double until = std::min(deadline, hidePointerAt_);
    const int milliseconds = std::isfinite(until) ? Milliseconds(until - Now()) : -1;
    pollfd fds[3] = {
        {ConnectionNumber(display_), POLLIN, 0}, {wake_[0], POLLIN, 0}, {signals_.Fd(), POLLIN, 0}};
    if (poll(fds, 3, milliseconds) > 0 && fds[2].revents != 0) signals_.Take();
  }
  HandlePending();
  RestPointer();
}

void XWindowBackend::ThrowIfStopped() const {
  if (const int signal = signals_.Stop()) throw RunStopped{posix::ExitStatusAfterSignal(signal)};
  if (stopped_) throw RunStopped{};
}

std::string XWindowBackend::PollKey() {
  if (keys_.Empty()) HandlePending();
  if (keys_.Empty()) keys_.Push(pressed_.Next());
  return keys_.Pop();
}

// A file that takes no more holds the run up, but never past a signal, the
// window's close or ESC; the other keys are kept for the game, and the
// window shows its picture again as the desktop asks (the game's frame is
// not drawn anew meanwhile). The main thread sleeps on the server's events;
// a thread of its own, named for the wait, watches the file and wakes it
// once the file takes more, as in the window on SDL.
WriteWait XWindowBackend::WaitToWrite(int fd) {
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
      if (signals_.Stop() != 0) return WriteWait::kSignalled;
      pollfd fds[2] = {{fd, POLLOUT, 0}, {signals_.Fd(), POLLIN, 0}};
      if (poll(fds, 2, -1) <= 0) continue;
      if (fds[1].revents != 0) {
        signals_.Take();
      } else if (fds[0].revents != 0) {
        return WriteWait::kWritable;
      }
    }
  }
  WriteWait result = WriteWait::kWritable;
  waitingToWrite_ = true;
  for (;;) {
    HandlePending();
    if (signals_.Stop() != 0) {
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
    XFlush(display_);
    if (XPending(display_) == 0) {
      pollfd fds[3] = {
          {ConnectionNumber(display_), POLLIN, 0}, {wake_[0], POLLIN, 0}, {signals_.Fd(), POLLIN, 0}};
      if (poll(fds, 3, -1) > 0 && fds[2].revents != 0) signals_.Take();
    }
  }
  waitingToWrite_ = false;
  const char byte = 'q';
  [[maybe_unused]] const auto written = write(cancel[1], &byte, 1);
  watcher.join();
  close(cancel[0]);
  close(cancel[1]);
  return result;
}

void XWindowBackend::WaitForKey(double deadline) {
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

// Any thread may wake the wait: one byte at a time is in the pipe.
void XWindowBackend::Wake() {
  if (wakeQueued_.exchange(true)) return;
  const char byte = 'w';
  if (write(wake_[1], &byte, 1) != 1) wakeQueued_ = false;
}

void XWindowBackend::Sleep(double seconds) {
  const double deadline = Now() + seconds;
  for (;;) {
    ThrowIfStopped();
    HandlePending();
    ThrowIfStopped();
    if (deadline - Now() <= 0) break;
    WaitEvents(deadline);
  }
}

double XWindowBackend::Now() const {
  return startSeconds_ + std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

// --- the tone: SDL's audio, loaded at the first ---

void XWindowBackend::Tone(int hz, int ticks) {
  if (!tone_ && !toneLost_) {
    std::string error;
    if (const SdlParts* sdl = FindSdlParts(*words_, error)) tone_.reset(sdl->openTone());
    toneLost_ = !tone_;  // no tone to be had: the program plays silently
  }
  if (tone_) tone_->Tone(hz, ticks);
}

// --- the factory ---

std::unique_ptr<Backend> OpenXWindowBackend(const FrontEndOptions& options, std::string& error,
                                            bool& unsuitable) {
  unsuitable = false;
  // Xlib's input method reads its table of compose sequences as it opens:
  // the game's, kept until the window is made.
  const ComposeTableFile compose;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    // Short of file descriptors (ulimit -n), no connection can be made.
    const std::string shortage = posix::DescriptorShortage(3);
    const Messages& words = *options.messages;
    error = Fill(words.cannotOpenWindow, {shortage.empty() ? std::string(words.noDisplayAnswers)
                                                           : Fill(words.noDisplayConnection, {shortage})});
    return nullptr;
  }
  if (!SuitableScreen(display)) {
    XCloseDisplay(display);
    unsuitable = true;
    return nullptr;
  }
  auto backend = std::make_unique<XWindowBackend>(display, options);
  if (!backend->Ready(error)) return nullptr;
  return backend;
}

}  // namespace ituma
