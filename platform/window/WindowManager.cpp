/*
 * Puts a filter in front of Xlib's process-wide error handler, and settles the full-screen
 * question by asking X11ManagerTakesFullScreen over the X connection SDL holds for the window.
 */
#include "platform/window/WindowManager.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include "platform/window/X11Manager.h"
#endif

namespace ituma {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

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
  // A second installation would save this handler as its own predecessor, and the next other error
  // would recurse without end.
  if (installed) return;
  installed = true;
  gPreviousErrorHandler = XSetErrorHandler(IgnoringEventsSentToGoneWindows);
#endif
}

bool WindowManagerTakesFullScreen(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads the version before filling the rest in.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return X11ManagerTakesFullScreen(info.info.x11.display);
#endif
  return true;
}

}  // namespace ituma
