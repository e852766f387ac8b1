// The browser's front end: the frame goes to the page's canvas, keys come from
// the page's keydown events, the tone is a Web Audio square wave and the time
// is performance.now(). The page side lives in Page.js; the functions below
// are its entry points from here.
//
// Waiting costs nothing: a wait hands control back to the browser until the
// deadline's timer fires or a key arrives, whichever is first, so a program
// waiting for a key without a deadline wakes up for nothing else.
#include <emscripten.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/FrontEnds.h"
#include "platform/PcKeys.h"
#include "platform/web/KeyNames.h"

// clang-format off
EM_JS(void, ituma_web_open, (const char* title, int keyBufferSize), {
  ItumaPage.open(UTF8ToString(title), keyBufferSize);
});
EM_JS(void, ituma_web_show, (const std::uint32_t* rgba, int x, int y, int width, int height), {
  ItumaPage.show(rgba, x, y, width, height);
});
EM_JS(int, ituma_web_poll_key, (char* name, int size), {
  const key = ItumaPage.pollKey();
  if (key === null) return -1;
  stringToUTF8(key.name, name, size);
  return key.modifiers;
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
// clang-format on

namespace ituma {
namespace {

constexpr double kNoDeadline = -1.0;

class WebBackend final : public Backend {
 public:
  explicit WebBackend(const FrontEndOptions& options) : title_(options.title) {
    picture_.resize(static_cast<std::size_t>(Frame::kWidth) * Frame::kHeight);
    // The canvas takes red, green, blue and alpha bytes in that order: one
    // little-endian word per pixel.
    for (std::size_t i = 0; i < palette_.size(); ++i) {
      const std::uint32_t rgb = kPalette[i];
      palette_[i] = 0xFF000000u | (rgb & 0xFFu) << 16 | (rgb & 0xFF00u) | (rgb >> 16 & 0xFFu);
    }
    ituma_web_open(title_.c_str(), static_cast<int>(KeyBuffer::kSize));
  }

  // Return from the program's main, too: the page says that it has ended.
  ~WebBackend() override { ituma_web_ended(); }

  void Show(const Frame& frame) override {
    const Frame::Dirty d = frame.dirty;
    if (d.Empty()) return;
    const int x1 = d.x1 < 0 ? 0 : d.x1;
    const int y1 = d.y1 < 0 ? 0 : d.y1;
    const int x2 = d.x2 >= Frame::kWidth ? Frame::kWidth - 1 : d.x2;
    const int y2 = d.y2 >= Frame::kHeight ? Frame::kHeight - 1 : d.y2;
    if (x2 < x1 || y2 < y1) return;
    for (int y = y1; y <= y2; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * Frame::kWidth;
      for (int x = x1; x <= x2; ++x) picture_[row + x] = palette_[frame.pixels[row + x] & 15];
    }
    ituma_web_show(picture_.data(), x1, y1, x2 - x1 + 1, y2 - y1 + 1);
  }

  std::string PollKey() override {
    // The page keeps the keyboard buffer, of KeyBuffer::kSize names; a name
    // that is no key of the PC is passed over.
    for (;;) {
      std::array<char, 32> name{};
      const int modifiers = ituma_web_poll_key(name.data(), static_cast<int>(name.size()));
      if (modifiers < 0) return "";
      std::string key = KeyOfKeyName(name.data(), modifiers);
      if (!key.empty()) return key;
    }
  }

  void WaitForKey(double deadline) override {
    if (ituma_web_key_waiting()) return;
    if (deadline == std::numeric_limits<double>::infinity()) {
      ituma_web_wait(kNoDeadline, 1);
      return;
    }
    const double milliseconds = std::ceil((deadline - Now()) * 1000.0);
    if (milliseconds > 0) ituma_web_wait(milliseconds, 1);
  }

  void Sleep(double seconds) override {
    if (seconds > 0) ituma_web_wait(seconds * 1000.0, 0);
  }

  double Now() const override { return ituma_web_now(); }

  void Tone(int hz, int ticks) override { ituma_web_tone(hz, ticks / kTicksPerSecond); }

  void Ended() override { ituma_web_ended(); }

 private:
  std::string title_;
  std::vector<std::uint32_t> picture_;  // what the canvas shows, as RGBA
  std::array<std::uint32_t, 16> palette_{};
};

}  // namespace

std::unique_ptr<Backend> MakeWebBackend(const FrontEndOptions& options, std::string&) {
  return std::make_unique<WebBackend>(options);
}

}  // namespace ituma
