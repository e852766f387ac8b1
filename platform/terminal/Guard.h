// The last line of defence for the terminal: when the program leaves by a
// way that skips the back end's destructor (exit(), std::terminate, a fatal
// signal), the guard still gives the terminal back its modes and screen.
#pragma once

#include <termios.h>

#include <string>

namespace ituma::terminal {

// `restore`: the bytes that take the terminal out of the program's screen;
// `modes`: the terminal's modes as found. Written by the guard only if it
// fires while armed.
void ArmGuard(const std::string& restore, const termios& modes);
// The back end has restored the terminal itself.
void DisarmGuard();

}  // namespace ituma::terminal
