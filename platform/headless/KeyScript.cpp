#include "platform/headless/KeyScript.h"

#include <cstdlib>
#include <sstream>

#include "platform/KeyTokens.h"

namespace ituma {
namespace {

// "+S": a plus sign, digits, and an optional fraction of digits.
std::optional<double> WaitToken(const std::string& token) {
  if (token.size() < 2 || token[0] != '+') return std::nullopt;
  std::size_t i = 1, digits = 0;
  for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) ++digits;
  if (digits == 0) return std::nullopt;
  if (i < token.size() && token[i] == '.') {
    std::size_t fraction = 0;
    for (++i; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) ++fraction;
    if (fraction == 0) return std::nullopt;
  }
  if (i != token.size()) return std::nullopt;
  return std::strtod(token.c_str() + 1, nullptr);
}

}  // namespace

std::optional<KeyScript> ParseKeyScript(std::string_view tokens, std::string& error) {
  KeyScript script;
  std::istringstream in{std::string(tokens)};
  std::string token;
  double wait = 0.0;
  bool waitGiven = false;
  while (in >> token) {
    if (const auto seconds = WaitToken(token)) {
      wait += *seconds;
      waitGiven = true;
      continue;
    }
    if (token.size() > 1 && token[0] == '~') {
      const auto key = KeyFromToken(std::string_view(token).substr(1));
      if (!key) {
        error = "unknown key token '" + token + "'";
        return std::nullopt;
      }
      if (script.presses.empty()) {
        script.typedAheadAtStart.push_back(*key);
      } else {
        script.presses.back().typedAhead.push_back(*key);
      }
      continue;
    }
    const auto key = KeyFromToken(token);
    if (!key) {
      error = "unknown key token '" + token + "'";
      return std::nullopt;
    }
    script.presses.push_back({waitGiven ? wait : 0.5, *key, {}});
    wait = 0.0;
    waitGiven = false;
  }
  script.trailingWait = wait;
  return script;
}

}  // namespace ituma
