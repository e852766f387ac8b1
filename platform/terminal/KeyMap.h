// The keys of the terminal: what curses reads (a function key code or a
// character) as the program's key, and the escape sequences that curses is
// taught beyond the terminal's description.
#pragma once

#include <string>

namespace ituma::terminal {

// `isKeyCode`: `value` is a curses KEY_ code (or one of DefineMissingKeys'
// codes) rather than a character. Returns "" for a key the program has no
// key for.
std::string KeyText(bool isKeyCode, unsigned value);

// Teaches curses the sequences that a terminal sends for its keys and that
// its description may leave out, so that none of them reads as ESC and
// letters: the application keypad (ENTER, the operators, and the digits and
// point as the keypad without Num Lock, as the description's keypad corners
// and centre have them), and each cursor and function key's sequence in the
// other cursor mode (ESC [ A beside ESC O A). A sequence curses knows
// already keeps its meaning. Call after keypad(stdscr, TRUE).
void DefineMissingKeys();

}  // namespace ituma::terminal
