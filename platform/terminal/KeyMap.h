// The key texts of the terminal's keys: what curses reads (a function key
// code or a character) as the program's key text — one code page 437
// character, or character 0 and the PC scan code.
#pragma once

#include <string>

namespace ituma::terminal {

// `isKeyCode`: `value` is a curses KEY_ code rather than a character.
// Returns "" for a key the program has no text for.
std::string KeyText(bool isKeyCode, unsigned value);

}  // namespace ituma::terminal
