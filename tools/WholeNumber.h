// The tools' numbers on the command line: whole, in digits only, in range.
#pragma once

#include <optional>

namespace ituma::tools {

// The number `text` spells, if it is digits only and from `low` to `high`.
inline std::optional<long long> WholeNumber(const char* text, long long low, long long high) {
  if (text[0] == '\0') return std::nullopt;
  long long v = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return std::nullopt;
    v = v * 10 + (*c - '0');
    if (v > high) return std::nullopt;
  }
  if (v < low) return std::nullopt;
  return v;
}

}  // namespace ituma::tools
