#include "platform/terminal/KeyMap.h"

#include <curses.h>

#include "platform/Cp437.h"

namespace ituma::terminal {

namespace {

std::string Extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

std::string FunctionKeyText(unsigned code) {
  if (code >= static_cast<unsigned>(KEY_F(1)) && code <= static_cast<unsigned>(KEY_F(10))) {
    return Extended(59 + static_cast<int>(code - KEY_F(1)));
  }
  switch (code) {
    case KEY_UP:
      return Extended(72);
    case KEY_DOWN:
      return Extended(80);
    case KEY_LEFT:
      return Extended(75);
    case KEY_RIGHT:
      return Extended(77);
    case KEY_HOME:
    case KEY_A1:
      return Extended(71);
    case KEY_END:
    case KEY_C1:
      return Extended(79);
    case KEY_PPAGE:
    case KEY_A3:
      return Extended(73);
    case KEY_NPAGE:
    case KEY_C3:
      return Extended(81);
    case KEY_B2:
      return Extended(76);
    case KEY_IC:
      return Extended(82);
    case KEY_DC:
      return Extended(83);
    case KEY_F(11):
      return Extended(133);
    case KEY_F(12):
      return Extended(134);
    case KEY_BTAB:
      return Extended(15);
    case KEY_ENTER:
      return "\r";
    case KEY_BACKSPACE:
      return "\b";
    default:
      return "";
  }
}

}  // namespace

std::string KeyText(bool isKeyCode, unsigned value) {
  if (isKeyCode) return FunctionKeyText(value);
  if (value == '\n' || value == '\r') return "\r";
  if (value == 127) return "\b";
  if (value == 0) return "";  // Ctrl+Space: no character the program knows
  if (value < 0x20) return std::string(1, static_cast<char>(value));
  const int character = UnicodeToCp437(static_cast<char32_t>(value));
  if (character <= 0) return "";
  return std::string(1, static_cast<char>(character));
}

}  // namespace ituma::terminal
