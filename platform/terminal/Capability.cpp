/*
 * Looks up string capabilities with tigetstr, and folds its two failure results, null and -1, into
 * an empty string.
 */
#include "platform/terminal/Capability.h"

#include <curses.h>
#include <term.h>

#include "platform/terminal/Padding.h"

namespace ituma::terminal {

std::string RawCapability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return "";
  return value;
}

std::string Capability(const char* name) { return Padded(RawCapability(name)); }

}  // namespace ituma::terminal
