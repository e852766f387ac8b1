// The window front end: the frame in a desktop window (full-screen or not),
// the keyboard, the clock and the tone, through SDL.
#pragma once

#include <SDL.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "pc/Backend.h"
#include "pc/Palette.h"
#include "pc/PcKeys.h"
#include "platform/FocusMark.h"
#include "platform/FrontEnds.h"
#include "platform/Picture.h"
#include "platform/window/Speaker.h"
#include "platform/window/StopSignals.h"

namespace ituma {

class WindowBackend : public Backend {
 public:
  // SDL's video is up; `window` is still hidden, and is shown full-screen
  // or not.
  WindowBackend(SDL_Window* window, unsigned stopEvent, bool fullScreen, PictureScale scale,
                PaletteChoice palette = PaletteChoice::kStandard);
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  void Show(const Frame& frame) override;
  std::string PollKey() override;
  void WaitForKey(double deadline) override;
  void Wake() override;
  WriteWait WaitToWrite(int fd) override;
  bool WakesFromOtherThreads() const override { return true; }
  void Sleep(double seconds) override;
  double Now() const override;
  void Tone(int hz, int ticks) override;
  void MeanPresses(const PressMeaning* meaning) override { pressed_.Mean(meaning); }
  // The news comes first in the window's title, where a task bar that
  // cuts titles short still shows it.
  void Tell(const std::string& news) override;

 private:
  // Events: keys are queued, the window's own events handled at once.
  void Handle(const SDL_Event& event);
  void HandlePending();
  // Sleeps in SDL's event wait until an event, `deadline` or the moment the
  // pointer is to be hidden.
  void WaitEvents(double deadline);
  // The pointer shown when it moves over the window, hidden once it has
  // rested a while.
  void PointerMoved();
  void RestPointer();
  void ThrowIfStopped() const;
  // Full-screen through the window manager where one carries it out, else
  // by covering the screen with the window, which a desktop without one
  // allows.
  void SetFullScreen(bool on);
  void QueueKey(std::string key);

  // Drawing: the window surface is refilled when it changed, else only the
  // rectangle that the frame's changes cover is painted and presented.
  enum class SurfaceState {
    kFailed,  // no surface to be had: nothing is shown
    kSame,    // the surface the picture was made for
    kRemade,  // a new surface, already painted and presented whole
  };
  SurfaceState UpdateSurface();
  void Repaint();
  void Present(int x1, int y1, int x2, int y2);

  SDL_Window* window_;
  std::string title_;  // the window's title before any news
  unsigned stopEvent_;
  std::unique_ptr<StopSignals> signals_;
  bool stopped_ = false;
  bool waitingToWrite_ = false;          // events are taken in WaitToWrite
  std::atomic<bool> wakeQueued_{false};  // a wake-up is in SDL's queue
  bool woken_ = false;                   // one was taken from it since the last wait
  bool managed_ = true;                  // a window manager carries out full-screen
  bool fullScreen_ = false;
  SDL_Rect windowed_{};  // the window's place and size to come back to, where unmanaged
  KeyBuffer keys_;
  PressedKeys pressed_;
  double hidePointerAt_ = 0;  // Now() at which the resting pointer is hidden; +inf: hidden

  std::array<std::uint8_t, Frame::kWidth * Frame::kHeight> shown_{};
  SDL_Surface* surface_ = nullptr;  // the window surface the picture was made for
  SDL_Surface* shadow_ = nullptr;   // 32-bit stand-in when the window's pixels are not
  PictureScale scale_;
  PaletteChoice palette_;
  FocusMark mark_;  // in high contrast, what the eye is on reversed in shown_
  std::unique_ptr<Picture> picture_;
  bool framed_ = false;  // the first frame has been shown

  std::chrono::steady_clock::time_point start_;
  double startSeconds_ = 0;  // since local midnight, at start_

  // The tone, started once the first frame is shown, so that opening the
  // sound device never holds up the first picture.
  Speaker speaker_;
};

}  // namespace ituma
