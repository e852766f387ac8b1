#include <cstdlib>

#include "platform/window/Window.h"

namespace ituma {

DisplayNamed NamedDisplay(const Messages& words, std::string& error) {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool haveX = x != nullptr && *x != '\0';
  const bool haveWayland = wayland != nullptr && *wayland != '\0';
  // A Wayland display's name is a socket in the session's runtime folder,
  // unless it is a path.
  const bool waylandReachable = haveWayland && (*wayland == '/' || std::getenv("XDG_RUNTIME_DIR") != nullptr);
  if (!haveX && !waylandReachable) {
    error = Fill(words.cannotOpenWindow, {haveWayland ? words.waylandWithoutRuntime : words.noDisplay});
    return DisplayNamed::kNone;
  }
  return waylandReachable ? DisplayNamed::kWayland : DisplayNamed::kX11;
}

bool SdlDriverNamed() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver != nullptr && *driver != '\0';
}

}  // namespace ituma
