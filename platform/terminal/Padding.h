// Terminal descriptions may ask for padding after a control sequence
// ("$<5>": five milliseconds, "$<2*>", "$<5/>"). Such a sequence goes out
// only through Padded(), which turns the padding into the pad characters or
// the pause the terminal needs, as curses would.
#pragma once

#include <string>

namespace ituma::terminal {

std::string Padded(const char* sequence);
inline std::string Padded(const std::string& sequence) { return Padded(sequence.c_str()); }

}  // namespace ituma::terminal
