// The back ends that a person plays on, each built only where its library is
// there. A factory returns nullptr, with a reason in `error`, when its front
// end cannot start here (no display, no terminal, not built).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pc/Backend.h"
#include "pc/Messages.h"
#include "pc/Palette.h"

namespace ituma {

// How the terminal shows the cells that hold drawing but no text.
enum class CellDrawing {
  kChosen,   // by the locale and the terminal: braille in UTF-8, else lines
  kBraille,  // the picture's pixels as braille patterns
  kLines,    // the boxes and rings as line characters
  kAscii,    // the same in ASCII
  kNone,     // blank, for a screen reader
};

struct FrontEndOptions {
  std::string title;        // the window's title: the game and the edition's version
  bool windowed = false;    // start in a window rather than full-screen
  bool sharpScale = false;  // the largest whole-number multiple of the frame rather than 4:3
  CellDrawing drawing = CellDrawing::kChosen;  // the terminal's
  // The terminal's request while it is too small, in UTF-8, {needed} and
  // {size} standing for the sizes; empty: in English.
  std::string tooSmall;
  PaletteChoice palette = PaletteChoice::kStandard;
  bool mouse = true;  // the terminal reports the mouse's presses (--no-mouse: it does not)
  // The edition's words, for the reason a front end cannot start.
  const Messages* messages = nullptr;
};

std::unique_ptr<Backend> MakeWindowBackend(const FrontEndOptions& options, std::string& error);
std::unique_ptr<Backend> MakeTerminalBackend(const FrontEndOptions& options, std::string& error);
// The browser's canvas, keyboard and Web Audio (the browser build only).
std::unique_ptr<Backend> MakeWebBackend(const FrontEndOptions& options, std::string& error);

// The page's seat in a room of a server (the browser build only, on a page
// opened with ?room=): the page keeps the WebSocket, says the room's events
// itself, and wakes the program's wait for a key when lines come.
class PageRoom {
 public:
  virtual ~PageRoom() = default;
  // The display lines that came since the last call, oldest first.
  virtual std::vector<std::string> Take() = 0;
  // The connection has ended (the page has said why).
  virtual bool Lost() = 0;
  // Sends one key token, or CLICK:X,Y.
  virtual void Send(const std::string& message) = 0;
};
// nullptr where there is no such page.
std::unique_ptr<PageRoom> MakePageRoom();

}  // namespace ituma
