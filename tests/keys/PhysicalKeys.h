// Every physical key of the PC keyboard that the program may read, with the
// key it reads and how each back end's keyboard presents it: the window's
// SDL key press and text input, the browser's key name, the key's name for
// tmux (which types it into the terminal as the terminal's own sequence).
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "pc/PcKeys.h"
#include "platform/web/KeyNames.h"

namespace ituma::test {

struct PhysicalKey {
  std::string what;
  std::string reads;  // the program's key
  // The window: the key press, and the text it types ("" for none).
  SDL_Keycode sym;
  Uint16 mod;
  std::string text;
  // The browser: the keydown event's key name and modifiers.
  std::string keyName;
  int modifiers;
  // tmux's name of the key; "" where a terminal cannot send it apart from
  // another key (its keypad digits read as the keypad without Num Lock).
  std::string tmux;
};

inline std::vector<PhysicalKey> PhysicalKeys() {
  using K = PhysicalKey;
  const auto ext = [](ScanCode scan) { return ExtendedKey(scan); };
  std::vector<PhysicalKey> keys = {
      {"a", "a", SDLK_a, KMOD_NONE, "a", "a", 0, "a"},
      {"Shift+a", "A", SDLK_a, KMOD_LSHIFT, "A", "A", kBrowserShift, "A"},
      {"Ctrl+a", "\x01", SDLK_a, KMOD_LCTRL, "", "a", kBrowserCtrl, "C-a"},
      {"y", "y", SDLK_y, KMOD_NONE, "y", "y", 0, "y"},
      {"Shift+n", "N", SDLK_n, KMOD_LSHIFT, "N", "N", kBrowserShift, "N"},
      {"Ctrl+y", "\x19", SDLK_y, KMOD_LCTRL, "", "y", kBrowserCtrl, "C-y"},
      {"Ctrl+Shift+y", "\x19", SDLK_y, KMOD_LCTRL | KMOD_LSHIFT, "", "Y", kBrowserCtrl | kBrowserShift, ""},
      {"0", "0", SDLK_0, KMOD_NONE, "0", "0", 0, "0"},
      {"5", "5", SDLK_5, KMOD_NONE, "5", "5", 0, "5"},
      {"9", "9", SDLK_9, KMOD_NONE, "9", "9", 0, "9"},
      {"SPACE", " ", SDLK_SPACE, KMOD_NONE, " ", " ", 0, "Space"},
      {"ENTER", "\r", SDLK_RETURN, KMOD_NONE, "", "Enter", 0, "Enter"},
      {"ESC", "\x1b", SDLK_ESCAPE, KMOD_NONE, "", "Escape", 0, "Escape"},
      {"Tab", "\t", SDLK_TAB, KMOD_NONE, "", "Tab", 0, "Tab"},
      {"Shift+Tab", ext(ScanCode::kShiftTab), SDLK_TAB, KMOD_LSHIFT, "", "Tab", kBrowserShift, "BTab"},
      {"Backspace", "\b", SDLK_BACKSPACE, KMOD_NONE, "", "Backspace", 0, "BSpace"},
      {"UP", ext(ScanCode::kUp), SDLK_UP, KMOD_NONE, "", "ArrowUp", 0, "Up"},
      {"DOWN", ext(ScanCode::kDown), SDLK_DOWN, KMOD_NONE, "", "ArrowDown", 0, "Down"},
      {"LEFT", ext(ScanCode::kLeft), SDLK_LEFT, KMOD_NONE, "", "ArrowLeft", 0, "Left"},
      {"RIGHT", ext(ScanCode::kRight), SDLK_RIGHT, KMOD_NONE, "", "ArrowRight", 0, "Right"},
      {"Insert", ext(ScanCode::kInsert), SDLK_INSERT, KMOD_NONE, "", "Insert", 0, "IC"},
      {"Delete", ext(ScanCode::kDelete), SDLK_DELETE, KMOD_NONE, "", "Delete", 0, "DC"},
      {"Home", ext(ScanCode::kHome), SDLK_HOME, KMOD_NONE, "", "Home", 0, "Home"},
      {"End", ext(ScanCode::kEnd), SDLK_END, KMOD_NONE, "", "End", 0, "End"},
      {"Page Up", ext(ScanCode::kPageUp), SDLK_PAGEUP, KMOD_NONE, "", "PageUp", 0, "PPage"},
      {"Page Down", ext(ScanCode::kPageDown), SDLK_PAGEDOWN, KMOD_NONE, "", "PageDown", 0, "NPage"},
      {"keypad ENTER", "\r", SDLK_KP_ENTER, KMOD_NONE, "", "Enter", 0, "KPEnter"},
      {"keypad *", "*", SDLK_KP_MULTIPLY, KMOD_NONE, "*", "*", 0, "KP*"},
      {"keypad -", "-", SDLK_KP_MINUS, KMOD_NONE, "-", "-", 0, "KP-"},
      {"keypad +", "+", SDLK_KP_PLUS, KMOD_NONE, "+", "+", 0, "KP+"},
      {"keypad /", "/", SDLK_KP_DIVIDE, KMOD_NONE, "/", "/", 0, "KP/"},
      {"keypad 5 without Num Lock", ext(ScanCode::kKeypad5), SDLK_KP_5, KMOD_NONE, "", "Clear", 0, "KP5"},
      {"keypad 8 without Num Lock", ext(ScanCode::kUp), SDLK_KP_8, KMOD_NONE, "", "ArrowUp", 0, "KP8"},
      {"keypad 7 without Num Lock", ext(ScanCode::kHome), SDLK_KP_7, KMOD_NONE, "", "Home", 0, "KP7"},
      {"keypad 3 without Num Lock", ext(ScanCode::kPageDown), SDLK_KP_3, KMOD_NONE, "", "PageDown", 0, "KP3"},
      {"keypad 0 without Num Lock", ext(ScanCode::kInsert), SDLK_KP_0, KMOD_NONE, "", "Insert", 0, "KP0"},
      {"keypad . without Num Lock", ext(ScanCode::kDelete), SDLK_KP_PERIOD, KMOD_NONE, "", "Delete", 0,
       "KP."},
      {"keypad 5 with Num Lock", "5", SDLK_KP_5, KMOD_NUM, "5", "5", 0, ""},
      {"keypad 8 with Num Lock", "8", SDLK_KP_8, KMOD_NUM, "8", "8", 0, ""},
      {"e acute", "\x82", 0xE9, KMOD_NONE, "\xc3\xa9", "\xc3\xa9", 0, "\xc3\xa9"},
      {"a grave", "\x85", 0xE0, KMOD_NONE, "\xc3\xa0", "\xc3\xa0", 0, "\xc3\xa0"},
      {"o circumflex (a dead key, then o)", "\x93", SDLK_o, KMOD_NONE, "\xc3\xb4", "\xc3\xb4", 0, "\xc3\xb4"},
      {"c cedilla", "\x87", 0xE7, KMOD_NONE, "\xc3\xa7", "\xc3\xa7", 0, "\xc3\xa7"},
  };
  for (int n = 1; n <= 10; ++n) {
    const std::string name = "F" + std::to_string(n);
    keys.push_back(K{name, ext(FunctionKey(n)), SDLK_F1 + n - 1, KMOD_NONE, "", name, 0, name});
  }
  return keys;
}

}  // namespace ituma::test
