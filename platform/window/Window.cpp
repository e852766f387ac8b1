// The window module's entry points, and its choice of the window's making.
#include "platform/window/Window.h"

#include <cstdlib>
#include <exception>

#include "platform/WindowModule.h"
#include "platform/window/SdlParts.h"
#include "platform/window/XWindowBackend.h"

namespace ituma {

// Where DISPLAY is named, the window is X's, as SDL itself prefers X11 to
// Wayland where both are there (a Wayland desktop runs Xwayland for the
// programs made for X): on Xlib, with nothing else mapped until the first
// tone. SDL's window is made on a Wayland desktop without X, where SDL's
// driver is named, and where the X screen's pixels are not the 32-bit
// ones the picture is painted in.
std::unique_ptr<Backend> OpenWindowBackend(const FrontEndOptions& options, std::string& error) {
  const char* x = std::getenv("DISPLAY");
  if (!SdlDriverNamed() && x != nullptr && *x != '\0') {
    bool unsuitable = false;
    auto backend = OpenXWindowBackend(options, error, unsuitable);
    if (backend || !unsuitable) return backend;
    error.clear();
  }
  const SdlParts* sdl = FindSdlParts(*options.messages, error);
  if (sdl == nullptr) return nullptr;
  return std::unique_ptr<Backend>(sdl->openWindow(options, error));
}

}  // namespace ituma

// The module's entry point, one of the two names it exports. Nothing thrown
// inside crosses it: a failure is a reason like any other.
extern "C" __attribute__((visibility("default"))) ituma::Backend* ITUMA_WINDOW_ENTRY(
    const ituma::FrontEndOptions& options, std::string& error) {
  try {
    return ituma::OpenWindowBackend(options, error).release();
  } catch (const std::exception& e) {
    error = ituma::Fill(options.messages->cannotOpenWindow, {e.what()});
    return nullptr;
  }
}

// The other: the version the module was built with.
extern "C" __attribute__((visibility("default"))) const char* ituma_window_module_version() {
  return ituma::kWindowModuleVersion;
}
