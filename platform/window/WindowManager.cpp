#include "platform/window/WindowManager.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <vector>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace ituma {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// The items of `owner`'s property `name`, of `type` in 32-bit format (at
// most `most` of them); none when it is missing or of another kind.
std::vector<unsigned long> Property(Display* display, Window owner, Atom name, Atom type, long most) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  if (XGetWindowProperty(display, owner, name, 0, most, False, type, &actualType, &format, &count, &after,
                         &data) == Success &&
      data != nullptr) {
    if (actualType == type && format == 32) {
      const auto* values = reinterpret_cast<const unsigned long*>(data);
      items.assign(values, values + count);
    }
    XFree(data);
  }
  return items;
}

// The window that a property of `owner` names, or None.
Window WindowProperty(Display* display, Window owner, Atom name) {
  const auto items = Property(display, owner, name, XA_WINDOW, 1);
  return items.size() == 1 ? static_cast<Window>(items[0]) : None;
}

// A window manager following the desktop conventions names its own check
// window on the root window and on that window itself, and lists what it
// supports on the root window.
bool X11ManagerTakesFullScreen(Display* display) {
  const Window root = DefaultRootWindow(display);
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const Window manager = WindowProperty(display, root, check);
  // A check window left behind by a manager that has ended names nothing
  // (or no longer exists, which the property read survives).
  if (manager == None) return false;
  int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const bool alive = WindowProperty(display, manager, check) == manager;
  XSync(display, False);
  XSetErrorHandler(previous);
  if (!alive) return false;

  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
  const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  const auto atoms = Property(display, root, supported, XA_ATOM, 4096);
  return std::find(atoms.begin(), atoms.end(), fullScreen) != atoms.end();
}

int (*gPreviousErrorHandler)(Display*, XErrorEvent*) = nullptr;

int IgnoringEventsSentToGoneWindows(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return gPreviousErrorHandler != nullptr ? gPreviousErrorHandler(display, error) : 0;
}

}  // namespace
#endif

void IgnoreEventsSentToGoneWindows() {
#if defined(SDL_VIDEO_DRIVER_X11)
  static bool installed = false;
  if (installed) return;
  installed = true;
  gPreviousErrorHandler = XSetErrorHandler(IgnoringEventsSentToGoneWindows);
#endif
}

bool WindowManagerTakesFullScreen(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return X11ManagerTakesFullScreen(info.info.x11.display);
#endif
  return true;
}

}  // namespace ituma
