#include "platform/window/WindowManager.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace ituma {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// The window that a property of `owner` names, or None.
Window WindowProperty(Display* display, Window owner, Atom name) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window value = None;
  if (XGetWindowProperty(display, owner, name, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr) {
    if (type == XA_WINDOW && format == 32 && count == 1) value = *reinterpret_cast<Window*>(data);
    XFree(data);
  }
  return value;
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
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == fullScreen;
    XFree(data);
  }
  return found;
}

}  // namespace
#endif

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
