// A small program around the window back end alone (--fullscreen to start
// full-screen, --sharp for the sharp scale): it shows a test card,
// prints every key it reads as hex bytes, sounds the tone on "t", repaints a
// block on "x", waits with no deadline until another thread wakes it on "w"
// (and prints "woken"), quits on "q", and like a running clock changes two cells
// once a second. The window tests and tools/measure-window drive it.
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <thread>

#include "editions/Edition.h"
#include "platform/WindowModule.h"

using ituma::Frame;

namespace {

void Fill(Frame& f, int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) f.Pixel(x, y) = static_cast<std::uint8_t>(colour);
  f.dirty.Add(x1, y1, x2, y2);
}

// A white border round the whole frame, the 16 colours in bands, and a
// square of 100 x 100 frame pixels (taller than wide when shown at 4:3).
void TestCard(Frame& f) {
  Fill(f, 0, 0, 639, 349, 0);
  for (int c = 0; c < 16; ++c) Fill(f, 40 * c, 20, 40 * c + 39, 59, c);
  Fill(f, 0, 0, 639, 0, 15);
  Fill(f, 0, 349, 639, 349, 15);
  Fill(f, 0, 0, 0, 349, 15);
  Fill(f, 639, 0, 639, 349, 15);
  Fill(f, 270, 150, 369, 249, 14);
}

}  // namespace

int main(int argc, char** argv) {
  ituma::FrontEndOptions options;
  options.title = "window harness";
  options.messages = &ituma::EnglishEdition().messages;
  options.windowed = true;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--fullscreen") options.windowed = false;
    if (std::string(argv[i]) == "--sharp") options.sharpScale = true;
  }
  std::string error;
  auto backend = ituma::OpenWindowBackend(options, error);
  if (!backend) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  static Frame frame;
  TestCard(frame);
  bool block = false;
  int tick = 0;
  try {
    backend->Show(frame);
    frame.dirty.Clear();
    std::printf("shown\n");
    std::fflush(stdout);
    for (;;) {
      const double next = std::floor(backend->Now()) + 1.0;
      backend->WaitForKey(next);
      for (std::string key = backend->PollKey(); !key.empty(); key = backend->PollKey()) {
        std::printf("key");
        for (unsigned char c : key) std::printf(" %02x", c);
        std::printf("\n");
        std::fflush(stdout);
        if (key == "q") return 0;
        if (key == "t") backend->Tone(330, 1);
        if (key == "x") {
          block = !block;
          Fill(frame, 500, 250, 599, 299, block ? 12 : 0);
        }
        if (key == "w") {
          std::thread waker([&backend] { backend->Wake(); });
          backend->WaitForKey(std::numeric_limits<double>::infinity());
          waker.join();
          std::printf("woken\n");
          std::fflush(stdout);
        }
      }
      if (backend->Now() >= next) {
        tick = (tick + 1) % 10;
        Fill(frame, 8, 322, 23, 335, 9 + tick % 2);  // two text cells, as a clock's digits
      }
      backend->Show(frame);
      frame.dirty.Clear();
    }
  } catch (const ituma::RunStopped&) {
    std::printf("stopped\n");
    return 0;
  }
}
