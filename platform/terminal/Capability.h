// The terminal's description, read through curses once it has set it up.
#pragma once

#include <string>

namespace ituma::terminal {

// A string capability as the description writes it ("" where it has none).
std::string RawCapability(const char* name);
// One without parameters, ready to send: its padding turned into what the
// terminal needs.
std::string Capability(const char* name);

}  // namespace ituma::terminal
