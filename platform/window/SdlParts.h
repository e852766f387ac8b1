// The window's parts made on SDL: the window itself where the X11 window is
// not the one chosen (a Wayland desktop, or SDL's driver asked for by name:
// platform/window/Window.cpp), and the tone. They are the module
// ituma_window_sdl.so, which the window module loads beside itself only
// when one of them is first needed, so that an X11 window that has not yet
// sounded a tone never maps SDL and the sound and Wayland libraries it
// names. The window's tests link them in instead (SdlPartsLinked.cpp).
#pragma once

#include <string>

#include "pc/Backend.h"
#include "pc/Messages.h"
#include "platform/FrontEnds.h"
#include "platform/WindowModule.h"

// The SDL module's one entry point, named for the same version as the
// window module's: a module of another build is refused.
#define ITUMA_WINDOW_SDL_ENTRY ITUMA_WINDOW_PASTE(ituma_window_sdl_parts_, ITUMA_WINDOW_MODULE_VERSION)

namespace ituma {

inline constexpr const char* kSdlModuleFile = "ituma_window_sdl.so";
inline constexpr const char* kSdlModuleEntry = ITUMA_WINDOW_TEXT(ITUMA_WINDOW_SDL_ENTRY);

// The PC speaker's tone, on a thread of its own that opens the sound device
// when a tone is asked for (platform/window/Speaker.h).
class ToneOut {
 public:
  virtual ~ToneOut() = default;
  // A square wave of `hz` for `ticks` clock ticks, replacing one that plays.
  virtual void Tone(int hz, int ticks) = 0;
};

struct SdlParts {
  // The SDL window, as OpenWindowBackend would make it; nullptr with a
  // reason in `error`.
  Backend* (*openWindow)(const FrontEndOptions& options, std::string& error);
  // The tone, through SDL's audio alone (SDL's video is never started).
  ToneOut* (*openTone)();
};

// The SDL parts, loaded the first time they are asked for; nullptr, with a
// reason in `error`, where they cannot be had.
const SdlParts* FindSdlParts(const Messages& words, std::string& error);

// The window on SDL (platform/window/WindowBackend.cpp).
std::unique_ptr<Backend> OpenSdlWindowBackend(const FrontEndOptions& options, std::string& error);

}  // namespace ituma

extern "C" const ituma::SdlParts* ITUMA_WINDOW_SDL_ENTRY();
