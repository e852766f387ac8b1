// How the window is made: on Xlib directly where the display is X's
// (platform/window/XWindowBackend.h), on SDL otherwise (a Wayland desktop
// alone) or where SDL's video driver is asked for by name (SDL_VIDEODRIVER,
// which the window's tests use to try SDL's window on X too).
#pragma once

#include <string>

#include "pc/Messages.h"

namespace ituma {

enum class DisplayNamed {
  kNone,     // none that can be reached: `error` says why
  kX11,      // DISPLAY names X's, and no Wayland display can be reached
  kWayland,  // a Wayland display can be reached (and maybe X's too)
};

// The display the environment names.
DisplayNamed NamedDisplay(const Messages& words, std::string& error);

// Whether SDL_VIDEODRIVER names a driver (SDL takes an empty one for none).
bool SdlDriverNamed();

}  // namespace ituma
