#include "platform/terminal/Padding.h"

#include <curses.h>
#include <term.h>

namespace ituma::terminal {

namespace {

// tputs hands its output one byte at a time to a function without context.
std::string* gOut = nullptr;

int Append(int byte) {
  gOut->push_back(static_cast<char>(byte));
  return byte;
}

}  // namespace

std::string Padded(const char* sequence) {
  std::string out;
  if (sequence == nullptr || *sequence == '\0') return out;
  gOut = &out;
  tputs(sequence, 1, Append);
  gOut = nullptr;
  return out;
}

}  // namespace ituma::terminal
