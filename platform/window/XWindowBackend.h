// The window front end on Xlib alone, for an X display: the frame in a
// window (full-screen or not) put through shared memory, the keyboard
// through Xlib's input method, the pointer's presses, and the tone through
// the SDL parts, loaded at the first tone (platform/window/SdlParts.h). It
// shows, reads and answers as the window on SDL does (WindowBackend.h):
// the same picture, keys, presses, title, icon, full-screen and ways out.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <array>
#include <atomic>
#include <bitset>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "pc/Backend.h"
#include "pc/Messages.h"
#include "pc/Palette.h"
#include "pc/PcKeys.h"
#include "platform/FocusMark.h"
#include "platform/FrontEnds.h"
#include "platform/Picture.h"
#include "platform/posix/SignalPipe.h"
#include "platform/window/SdlParts.h"

namespace ituma {

// The window on Xlib; nullptr with a reason in `error`, or with
// `unsuitable` set where the screen's pixels are not 32-bit ones whose
// colours lie in whole bytes (the window on SDL converts those).
std::unique_ptr<Backend> OpenXWindowBackend(const FrontEndOptions& options, std::string& error,
                                            bool& unsuitable);

class XWindowBackend : public Backend {
 public:
  // `display` is open and its screen's pixels suitable; the window is made
  // and mapped here, full-screen or not.
  XWindowBackend(Display* display, const FrontEndOptions& options);
  ~XWindowBackend() override;
  XWindowBackend(const XWindowBackend&) = delete;
  XWindowBackend& operator=(const XWindowBackend&) = delete;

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
  // The news comes first in the window's title, as in the window on SDL.
  void Tell(const std::string& news) override;

  // Whether the signals' pipe could be made; false with the reason.
  bool Ready(std::string& error) const;

 private:
  void MakeWindow(const FrontEndOptions& options);
  void OpenInputMethod();
  void Map();
  void SetTitle(const std::string& title);

  // Events: keys are queued, the window's own events handled at once.
  void Handle(XEvent& event);
  void HandleKey(XKeyEvent& event);
  void QueueKey(std::string key);
  void HandlePending();
  void TakeWake();
  // Sleeps on the server's connection, the wake-up's pipe and the signals'
  // until one speaks, `deadline` or the moment the pointer is to be hidden.
  void WaitEvents(double deadline);
  // The pointer shown when it moves over the window, hidden once it has
  // rested a while.
  void PointerAt(int x, int y);
  void PointerMoved();
  void RestPointer();
  void ThrowIfStopped() const;
  void SetFullScreen(bool on);
  void SendFullScreen(bool on);

  // Drawing: the window's image is remade (and everything repainted) when
  // the window's size changed, else only what the frame's changes cover is
  // painted and put.
  enum class SurfaceState { kFailed, kSame, kRemade };
  SurfaceState UpdateSurface();
  bool MakeImage(int width, int height);
  void FreeImage();
  void Put(int x, int y, int width, int height);
  void Present(int x1, int y1, int x2, int y2);

  Display* display_;
  int screen_;
  Window root_;
  Window window_ = None;
  std::string title_;  // the window's title before any news
  GC gc_ = nullptr;
  Colormap colormap_ = None;
  XIM im_ = nullptr;
  XIC ic_ = nullptr;
  Cursor arrow_ = None, blank_ = None;
  unsigned numLockMask_ = 0;
  Atom protocols_, deleteWindow_, ping_, state_, stateFullScreen_;

  posix::SignalPipe signals_{posix::SignalPipe::Listen::kStopSignals};
  int wake_[2] = {-1, -1};  // Wake()'s pipe: written from any thread
  std::atomic<bool> wakeQueued_{false};
  bool woken_ = false;
  bool stopped_ = false;
  bool waitingToWrite_ = false;  // events are taken in WaitToWrite
  bool mapped_ = false;
  bool managed_ = true;  // a window manager carries out full-screen
  bool fullScreen_ = false;
  XRectangle windowed_{};  // the place and size to come back to, where unmanaged
  int width_ = 0, height_ = 0;
  std::bitset<256> down_;  // the keys held, to tell a key's repeats
  KeyBuffer keys_;
  PressedKeys pressed_;
  double hidePointerAt_ = 0;  // Now() at which the resting pointer is hidden; +inf: hidden
  bool pointerKnown_ = false;
  int pointerX_ = 0, pointerY_ = 0;

  std::array<std::uint8_t, Frame::kWidth * Frame::kHeight> shown_{};
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_{};
  bool shared_ = false;
  PictureScale scale_;
  PaletteChoice palette_;
  const Messages* words_;  // the edition's, for what the window says
  FocusMark mark_;         // in high contrast, what the eye is on reversed in shown_
  std::unique_ptr<Picture> picture_;
  bool framed_ = false;

  std::chrono::steady_clock::time_point start_;
  double startSeconds_ = 0;

  std::unique_ptr<ToneOut> tone_;
  bool toneLost_ = false;  // the tone's parts cannot be had: silence
};

}  // namespace ituma
