// The SDL module's entry point: its window and its tone.
#include "platform/window/SdlParts.h"

#include <SDL.h>

#include <cstdlib>
#include <exception>

#include "platform/window/Speaker.h"

namespace ituma {

namespace {

// The tone alone: SDL's audio is started by the speaker's thread at the
// first tone and stopped when quiet; SDL's last state goes with the tone.
class SdlTone : public ToneOut {
 public:
  SdlTone() {
    // The window's own handlers answer the signals, as in SDL's window
    // (and the session bus is left alone: see OpenSdlWindowBackend).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr)
      setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  }
  ~SdlTone() override {
    speaker_.Stop();
    SDL_Quit();
  }
  void Tone(int hz, int ticks) override { speaker_.Tone(hz, ticks); }

 private:
  Speaker speaker_;
};

Backend* OpenWindow(const FrontEndOptions& options, std::string& error) {
  try {
    return OpenSdlWindowBackend(options, error).release();
  } catch (const std::exception& e) {
    error = Fill(options.messages->cannotOpenWindow, {e.what()});
    return nullptr;
  }
}

ToneOut* OpenTone() {
  try {
    return new SdlTone;
  } catch (const std::exception&) {
    return nullptr;  // no tone: the program plays silently
  }
}

constexpr SdlParts kParts{&OpenWindow, &OpenTone};

}  // namespace

}  // namespace ituma

extern "C" __attribute__((visibility("default"))) const ituma::SdlParts* ITUMA_WINDOW_SDL_ENTRY() {
  return &ituma::kParts;
}
