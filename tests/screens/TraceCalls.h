// The service calls of a traced headless run, without their times and
// without the focus: the order in which a screen was drawn.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/HeadlessRun.h"

namespace ituma::test {

struct Call {
  std::string head;  // "print 23 54 14", "box 419 304 567 325 13", "pause 5", ...
  std::string text;  // a print's text, UTF-8, unescaped
  bool operator==(const Call&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Call& c) {
  os << c.head;
  if (c.head.rfind("print", 0) == 0) os << " \"" << c.text << "\"";
  return os;
}

inline std::vector<Call> Calls(const HeadlessResult& r) {
  std::vector<Call> calls;
  for (const std::string& line : r.trace) {
    const auto space = line.find(' ');
    if (space == std::string::npos) continue;
    // Where the eye is has tests of its own; the drawing's order is read
    // without it.
    if (line.compare(space + 1, 6, "focus ") == 0) continue;
    Call c;
    const std::string rest = line.substr(space + 1);
    const auto quote = rest.find(" \"");
    if (rest.rfind("print ", 0) == 0 && quote != std::string::npos) {
      c.head = rest.substr(0, quote);
      for (std::size_t i = quote + 2; i + 1 < rest.size(); ++i) {
        if (rest[i] == '\\') ++i;
        c.text += rest[i];
      }
    } else {
      c.head = rest;
    }
    calls.push_back(c);
  }
  return calls;
}

// The calls from the first one whose head starts with `from` (inclusive) to
// the first one after it whose head starts with `to` (exclusive).
inline std::vector<Call> Between(const std::vector<Call>& calls, const std::string& from,
                                 const std::string& to) {
  std::vector<Call> part;
  bool in = false;
  for (const Call& c : calls) {
    if (!in && c.head.rfind(from, 0) == 0) in = true;
    if (in && !part.empty() && c.head.rfind(to, 0) == 0) break;
    if (in) part.push_back(c);
  }
  return part;
}

}  // namespace ituma::test
