// The browser's front end: the frame goes to the page's canvas, keys come from
// the page's keydown events, the tone is a Web Audio square wave and the time
// is performance.now(). The page side lives in Page.js; the functions below
// are its entry points from here.
//
// Waiting costs nothing: a wait hands control back to the browser until the
// deadline's timer fires or a key arrives, whichever is first, so a program
// waiting for a key without a deadline wakes up for nothing else.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include "pc/Cp437.h"
#include "pc/PcKeys.h"
#include "platform/FocusMark.h"
#include "platform/FrontEnds.h"
#include "platform/Picture.h"
#include "platform/TextRows.h"
#include "platform/web/KeyNames.h"

// clang-format off
EM_JS(void, ituma_web_open, (const char* title, int keyBufferSize), {
  ItumaPage.open(UTF8ToString(title), keyBufferSize);
});
EM_JS(void, ituma_web_show, (const std::uint32_t* rgba, int canvasWidth, int canvasHeight, int x, int y, int width, int height), {
  ItumaPage.show(rgba, canvasWidth, canvasHeight, x, y, width, height);
});
EM_JS(int, ituma_web_canvas_width, (), {
  return ItumaPage.canvasWidth();
});
EM_JS(int, ituma_web_canvas_height, (), {
  return ItumaPage.canvasHeight();
});
EM_JS(int, ituma_web_poll_key, (char* name, int size), {
  const key = ItumaPage.pollKey();
  if (key === null) return -1;
  stringToUTF8(key.name, name, size);
  return key.modifiers;
});
EM_JS(int, ituma_web_poll_press, (int* xy), {
  const press = ItumaPage.pollPress();
  if (press === null) return 0;
  HEAP32[xy >> 2] = press.x;
  HEAP32[(xy >> 2) + 1] = press.y;
  return 1;
});
EM_JS(int, ituma_web_key_waiting, (), {
  return ItumaPage.keyWaiting() ? 1 : 0;
});
EM_ASYNC_JS(void, ituma_web_wait, (double milliseconds, int wakeOnKey), {
  await ItumaPage.wait(milliseconds, wakeOnKey !== 0);
});
EM_JS(double, ituma_web_now, (), {
  return ItumaPage.now();
});
EM_JS(void, ituma_web_tone, (int hz, double seconds), {
  ItumaPage.tone(hz, seconds);
});
EM_JS(void, ituma_web_ended, (), {
  ItumaPage.ended();
});
EM_JS(void, ituma_web_screen, (const char* screen), {
  ItumaPage.setScreen(UTF8ToString(screen));
});
EM_JS(void, ituma_web_announce, (const char* changed, const char* screen), {
  ItumaPage.announce(UTF8ToString(changed), UTF8ToString(screen));
});
// clang-format on

namespace ituma {
namespace {

constexpr double kNoDeadline = -1.0;

// The page's canvas has the size of its place on the page in the device's
// own pixels (devicePixelRatio included), and the picture is made for it
// by the same scaler as the window's, so that it is drawn one canvas pixel
// to one pixel of the screen. When the page is resized, the page wakes the
// program from its wait and the next picture is made for the new size.
class WebBackend final : public Backend {
 public:
  explicit WebBackend(const FrontEndOptions& options)
      : title_(options.title),
        mark_(options.palette == PaletteChoice::kHighContrast),
        scale_(options.sharpScale ? PictureScale::kSharp : PictureScale::kFourThree) {
    // The canvas takes red, green, blue and alpha bytes in that order: one
    // little-endian word per pixel.
    for (std::size_t i = 0; i < palette_.size(); ++i) {
      const std::uint32_t rgb = PaletteOf(options.palette)[i];
      palette_[i] = 0xFF000000u | (rgb & 0xFFu) << 16 | (rgb & 0xFF00u) | (rgb >> 16 & 0xFFu);
    }
    ituma_web_open(title_.c_str(), static_cast<int>(KeyBuffer::kSize));
  }

  // Return from the program's main, too: the page says that it has ended.
  ~WebBackend() override { ituma_web_ended(); }

  void Show(const Frame& frame) override {
    rows_ = TextRowsOf(frame);
    words_ = {Cp437ToUtf8(std::string(frame.description.text.data())), frame.description.firstRow,
              frame.description.lastRow, frame.description.mover};
    focusWhat_ = Cp437ToUtf8(std::string(frame.focus.what.data()));
    // What Alt+B says is the screen as it is now, its clocks' seconds too.
    if (std::string screen = SpokenScreen(rows_, words_); screen != screen_) {
      screen_ = std::move(screen);
      ituma_web_screen(screen_.c_str());
    }
    Frame::Dirty d = frame.dirty;
    if (!d.Empty()) {
      const int x1 = std::max(d.x1, 0), x2 = std::min(d.x2, Frame::kWidth - 1);
      for (int y = std::max(d.y1, 0); y <= std::min(d.y2, Frame::kHeight - 1); ++y) {
        const auto offset = static_cast<std::size_t>(y * Frame::kWidth + x1);
        std::copy_n(frame.pixels.begin() + static_cast<std::ptrdiff_t>(offset), std::max(x2 - x1 + 1, 0),
                    shown_.begin() + static_cast<std::ptrdiff_t>(offset));
      }
    }
    mark_.Apply(frame, shown_.data(), d);
    if (Resized()) return;  // painted whole
    if (d.Empty()) return;
    const PictureRect r = picture_->Covering(d.x1, d.y1, d.x2, d.y2);
    if (r.Empty()) return;
    picture_->Paint(shown_.data(), r, pixels_.get(), width_ * 4);
    ituma_web_show(pixels_.get(), width_, height_, r.x, r.y, r.w, r.h);
  }

  std::string PollKey() override {
    // The presses on the canvas, through the scaler's inverse; one on the
    // black around the picture means nothing.
    std::array<int, 2> xy{};
    while (ituma_web_poll_press(xy.data())) {
      if (!picture_) continue;
      if (const auto at = picture_->FramePixelAt(xy[0], xy[1])) pressed_.Press(*at);
    }
    // The page keeps the keyboard buffer, of KeyBuffer::kSize names; a name
    // that is no key of the PC is passed over.
    for (;;) {
      std::array<char, 32> name{};
      const int modifiers = ituma_web_poll_key(name.data(), static_cast<int>(name.size()));
      if (modifiers < 0) {
        std::string pressed = pressed_.Next();
        if (!pressed.empty()) waitSaid_ = false;
        return pressed;
      }
      std::string key = KeyOfKeyName(name.data(), modifiers);
      if (!key.empty()) {
        waitSaid_ = false;
        return key;
      }
    }
  }

  void MeanPresses(const PressMeaning* meaning) override { pressed_.Mean(meaning); }

  // A resize of the page ends a wait too: the picture is made again for the
  // new size, and the wait goes on (a wait for a key returns, as on any
  // early wake-up, and its caller waits again).
  void WaitForKey(double deadline) override {
    // What the screen shows is said once, as a wait for a key begins; the
    // clocks' seconds, while it goes on, are not.
    if (!waitSaid_) Announce();
    waitSaid_ = true;
    if (ituma_web_key_waiting() || pressed_.Pending()) return;
    if (deadline == std::numeric_limits<double>::infinity()) {
      ituma_web_wait(kNoDeadline, 1);
    } else {
      const double milliseconds = std::ceil((deadline - Now()) * 1000.0);
      if (milliseconds > 0) ituma_web_wait(milliseconds, 1);
    }
    Resized();
  }

  void Sleep(double seconds) override {
    Announce();  // a hint, the computer's move, the title as it comes
    waitSaid_ = false;
    const double deadline = Now() + seconds;
    for (double left = seconds; left > 0; left = deadline - Now()) {
      ituma_web_wait(left * 1000.0, 0);
      Resized();
    }
  }

  double Now() const override { return ituma_web_now(); }

  void Tone(int hz, int ticks) override { ituma_web_tone(hz, ticks / kTicksPerSecond); }

  // The page says that the program has ended. The run goes no further: it
  // sleeps here for ever, the keys and presses that still come thrown away,
  // rather than unwind to main by an exception, which the browser build
  // does not catch.
  void Ended() override {
    ituma_web_ended();
    for (;;) {
      while (!PollKey().empty()) {
      }
      ituma_web_wait(kNoDeadline, 1);
    }
  }

 private:
  // When the canvas has a new size (or none was painted yet): the picture
  // made for it and painted whole. True when it did that.
  bool Resized() {
    const int width = std::max(ituma_web_canvas_width(), 1), height = std::max(ituma_web_canvas_height(), 1);
    if (picture_ && width == width_ && height == height_) return false;
    width_ = width;
    height_ = height;
    picture_ = std::make_unique<Picture>(width, height, palette_, scale_);
    // Left as it comes where the picture goes (it is painted over at once),
    // black around it.
    pixels_.reset();
    pixels_.reset(new std::uint32_t[static_cast<std::size_t>(width) * static_cast<std::size_t>(height)]);
    const PictureRect& r = picture_->Rect();
    FillBlack(0, 0, width, r.y);
    FillBlack(0, r.y, r.x, r.h);
    FillBlack(r.x + r.w, r.y, width - r.x - r.w, r.h);
    FillBlack(0, r.y + r.h, width, height - r.y - r.h);
    picture_->Paint(shown_.data(), r, pixels_.get(), width * 4);
    ituma_web_show(pixels_.get(), width_, height_, 0, 0, width_, height_);
    return true;
  }

  // The rows of the text grid that changed since the last time, to the
  // page's live region, with the whole grid for the page's description.
  void Announce() {
    std::string changed = SpokenChanges(announced_, announcedWords_, rows_, words_);
    announced_ = rows_;
    announcedWords_ = words_;
    // What the eye is on, where the rows do not say it: the box on offer.
    if (focusWhat_ != saidWhat_ && !focusWhat_.empty()) changed += (changed.empty() ? "" : "\n") + focusWhat_;
    saidWhat_ = focusWhat_;
    if (changed.empty()) return;
    ituma_web_announce(changed.c_str(), screen_.c_str());
  }

  void FillBlack(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    for (int row = y; row < y + h; ++row)
      std::fill_n(pixels_.get() + static_cast<std::ptrdiff_t>(row) * width_ + x, w, palette_[0]);
  }

  std::string title_;
  FocusMark mark_;  // in high contrast, what the eye is on reversed in shown_
  PictureScale scale_;
  std::array<std::uint32_t, 16> palette_{};
  std::array<std::uint8_t, Frame::kWidth * Frame::kHeight> shown_{};  // the frame as last shown
  std::unique_ptr<Picture> picture_;
  std::unique_ptr<std::uint32_t[]> pixels_;  // what the canvas shows, as RGBA
  int width_ = 0, height_ = 0;
  TextRows rows_, announced_;         // the text grid as last shown, and as last said
  RowWords words_, announcedWords_;   // the board in words, likewise
  std::string screen_;                // the whole screen as the page last had it
  std::string focusWhat_, saidWhat_;  // what the eye is on, and what was said of it
  bool waitSaid_ = false;             // the wait for a key going on has been said
  PressedKeys pressed_;
};

}  // namespace

std::unique_ptr<Backend> MakeWebBackend(const FrontEndOptions& options, std::string&) {
  return std::make_unique<WebBackend>(options);
}

}  // namespace ituma

// The page catches no exception (-sDISABLE_EXCEPTION_CATCHING): a throw can
// only end the run. These take the place of emscripten's own, which keep
// each exception's record in JavaScript for catches that never come: the
// run ends at once, and the page says that it was stopped (Page.js's
// onAbort). The exception's memory is never given back; nothing runs after.
extern "C" {
void* __cxa_allocate_exception(std::size_t size) noexcept { return std::malloc(size); }
[[noreturn]] void __cxa_throw(void*, void*, void (*)(void*)) { std::abort(); }
}
