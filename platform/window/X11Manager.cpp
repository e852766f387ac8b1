#include "platform/window/X11Manager.h"

#include <X11/Xatom.h>

#include <algorithm>

namespace ituma {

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

namespace {

// The window that a property of `owner` names, or None.
Window WindowProperty(Display* display, Window owner, Atom name) {
  const auto items = Property(display, owner, name, XA_WINDOW, 1);
  return items.size() == 1 ? static_cast<Window>(items[0]) : None;
}

}  // namespace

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

}  // namespace ituma
