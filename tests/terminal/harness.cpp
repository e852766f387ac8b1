// A small program on the terminal back end alone, for the tests in tmux: it
// shows text in the 16 colours, French letters and a drawing, and writes
// the tokens of the keys it reads on row 20.
//   q  ends normally        s  sleeps 2 s (keys typed meanwhile are kept)
//   t  sounds the tone      e  fails with an uncaught exception
//   c  clears row 20         w  waits for no key until another thread wakes it
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>

#include "editions/Edition.h"
#include "pc/KeyTokens.h"
#include "platform/FrontEnds.h"

namespace {

using ituma::Frame;

void Print(Frame& frame, int row, int column, int colour, const std::string& cp437) {
  for (unsigned char c : cp437) {
    Frame::Cell& cell = frame.At(row, column++);
    cell = {c, static_cast<std::uint8_t>(colour), true};
  }
  frame.dirty.All();
}

void Plot(Frame& frame, int x, int y, int colour) {
  if (x >= 0 && x < Frame::kWidth && y >= 0 && y < Frame::kHeight) {
    frame.Pixel(x, y) = static_cast<std::uint8_t>(colour);
  }
}

void DrawBox(Frame& frame, int x1, int y1, int x2, int y2, int colour) {
  for (int x = x1; x <= x2; ++x) Plot(frame, x, y1, colour), Plot(frame, x, y2, colour);
  for (int y = y1; y <= y2; ++y) Plot(frame, x1, y, colour), Plot(frame, x2, y, colour);
  frame.dirty.All();
}

void Draw(Frame& frame) {
  Print(frame, 1, 1, 15, "terminal harness");
  const char* digits = "0123456789abcdef";
  for (int colour = 0; colour < 16; ++colour) {
    Print(frame, 3, 1 + 4 * colour, colour, std::string("C") + digits[colour]);
  }
  Print(frame, 5, 1, 14, "\x82\x8a\x88\x85\x93");  // e acute, e grave, e circumflex, a grave, o circumflex
  // A frame round rows 8..10, columns 10..30: its edges run through the
  // middle of the outer cells.
  DrawBox(frame, 8 * 9 + 3, 14 * 7 + 6, 8 * 30 + 3, 14 * 10 + 6, 9);
  // A solid block of drawing in colour 10 in cell (12, 5), colour 12 in a
  // corner of it: every dot lit, colour 10 the most frequent.
  for (int y = 14 * 11; y < 14 * 12; ++y) {
    for (int x = 8 * 4; x < 8 * 5; ++x) Plot(frame, x, y, x < 8 * 4 + 2 && y < 14 * 11 + 2 ? 12 : 10);
  }
  Print(frame, 20, 1, 7, "keys:");
}

}  // namespace

int main() {
  std::string error;
  ituma::FrontEndOptions options;
  options.messages = &ituma::EnglishEdition().messages;
  auto backend = ituma::MakeTerminalBackend(options, error);
  if (!backend) {
    std::fprintf(stderr, "terminal_harness: %s\n", error.c_str());
    return 2;
  }
  Frame frame;
  Draw(frame);
  std::string keys = "keys:";
  try {
    for (;;) {
      backend->Show(frame);
      frame.dirty.Clear();
      const std::string key = backend->PollKey();
      if (key.empty()) {
        backend->WaitForKey(backend->Now() + 60);
        continue;
      }
      if (key == "q") break;
      if (key == "e") throw std::runtime_error("the harness fails on purpose");
      if (key == "t") backend->Tone(330, 1);
      if (key == "c") {
        keys = "keys:";
        Print(frame, 20, 1, 7, std::string(80, ' '));
        continue;
      }
      // Tokens are UTF-8; the frame holds code page 437.
      const bool accented = key.size() == 1 && static_cast<unsigned char>(key[0]) >= 128;
      keys += " " + (accented ? key : ituma::KeyToken(key));
      Print(frame, 20, 1, 7, keys);
      if (key == "s") {
        Print(frame, 21, 1, 7, "sleeping");
        backend->Show(frame);
        frame.dirty.Clear();
        backend->Sleep(2);
        Print(frame, 21, 1, 7, "awake   ");
      }
      if (key == "w") {
        Print(frame, 21, 1, 7, "waiting ");
        backend->Show(frame);
        frame.dirty.Clear();
        std::thread waker([&backend] { backend->Wake(); });
        backend->WaitForKey(std::numeric_limits<double>::infinity());
        waker.join();
        Print(frame, 21, 1, 7, "woken   ");
      }
    }
  } catch (const ituma::RunStopped&) {
    backend.reset();
    std::printf("stopped\n");  // on the shell's screen, once the terminal is given back
  }
  return 0;
}
