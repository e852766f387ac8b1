/*
 * Turns the text of a key script into presses with their waits. ParseKeyScript cuts the text at
 * blanks and tries each token as a wait, a typed-ahead key, a pointer press and last a plain key;
 * waits add up until the next press takes them. The first bad token ends the parse with no script,
 * quoted in the message through QuoteToken. KeyFileTokens readies a file's text for the same
 * parser.
 */
#include "platform/headless/KeyScript.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "pc/KeyTokens.h"

namespace ituma {
namespace {

// "+S": a plus sign, digits, and an optional fraction of digits.
bool IsWaitToken(std::string_view token) {
  // A lone "+" is no wait and goes on to the key lookup. "+1.5" passes; "+.5" and "+1." do not.
  if (token.size() < 2 || token[0] != '+') return false;
  std::size_t i = 1, digits = 0;
  for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) ++digits;
  if (digits == 0) return false;
  if (i < token.size() && token[i] == '.') {
    std::size_t fraction = 0;
    for (++i; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) ++fraction;
    if (fraction == 0) return false;
  }
  return i == token.size();
}

// A whole number of at most four digits.
bool ParseCoordinate(std::string_view digits, int& value) {
  // Four digits keep the value at 9999 or less, so the sum cannot overflow; a sign is refused as a
  // non-digit.
  if (digits.empty() || digits.size() > 4) return false;
  value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// "CLICK:X,Y": a press of the pointer at frame pixel X, Y.
constexpr std::string_view kClick = "CLICK:";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::string QuoteToken(std::string_view token, std::size_t most) {
  std::string out = "'";
  for (std::size_t i = 0; i < token.size() && i < most; ++i) {
    const auto c = static_cast<unsigned char>(token[i]);
    // The backslash is escaped too, so that a quoted \x1B always means that byte and not four
    // typed characters.
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  if (token.size() > most) out += "...";
  return out + "'";
}

std::string KeyFileTokens(std::string_view text) {
  // The mark goes first, or a `#` opening the file would not be its line's first character.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::string tokens;
  tokens.reserve(text.size());
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    if (line.empty() || line[0] != '#') {
      tokens += line;
      // The line end is put back so that the last token of one line does not join the first of the
      // next.
      tokens += '\n';
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return tokens;
}

std::optional<KeyScript> ParseKeyScript(std::string_view tokens, const Messages& words, std::string& error) {
  KeyScript script;
  // `wait` starts again at each press, `total` runs over the whole script. `waitGiven` tells "+0"
  // from no wait at all, which means 0.5 seconds.
  double wait = 0.0, total = 0.0;
  bool waitGiven = false;
  for (std::size_t at = 0; at < tokens.size();) {
    if (IsBlank(tokens[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < tokens.size() && !IsBlank(tokens[end])) ++end;
    const std::string_view token = tokens.substr(at, end - at);
    at = end;
    if (IsWaitToken(token)) {
      const double seconds = std::strtod(std::string(token.substr(1)).c_str(), nullptr);
      // A long enough run of digits overflows to infinity, which is refused here.
      if (!std::isfinite(seconds) || seconds > kLongestWait) {
        error = Fill(words.waitTooLong, {QuoteToken(token), std::to_string(static_cast<long>(kLongestWait))});
        return std::nullopt;
      }
      total += seconds;
      if (total > kLongestScript) {
        error =
            Fill(words.waitsTooLong, {QuoteToken(token), std::to_string(static_cast<long>(kLongestScript))});
        return std::nullopt;
      }
      // "+1 +2" before a key makes its wait 3 seconds.
      wait += seconds;
      waitGiven = true;
      continue;
    }
    if (token.size() > 1 && token[0] == '~') {
      const auto key = KeyFromToken(token.substr(1));
      if (!key) {
        error = Fill(words.unknownKeyToken, {QuoteToken(token)});
        return std::nullopt;
      }
      // In "~A B ~C", A is there from the start and C follows B. A wait before a `~KEY` is kept
      // for the next press.
      if (script.presses.empty()) {
        script.typedAheadAtStart.push_back(*key);
      } else {
        script.presses.back().typedAhead.push_back(*key);
      }
      continue;
    }
    if (token.substr(0, kClick.size()) == kClick) {
      const std::string_view place = token.substr(kClick.size());
      const std::size_t comma = place.find(',');
      PointerPress where;
      if (comma == std::string_view::npos || !ParseCoordinate(place.substr(0, comma), where.x) ||
          !ParseCoordinate(place.substr(comma + 1), where.y)) {
        error = Fill(words.badPress, {QuoteToken(token)});
        return std::nullopt;
      }
      if (!InFrame(where)) {
        error = Fill(words.pressOutside, {QuoteToken(token)});
        return std::nullopt;
      }
      script.presses.push_back({waitGiven ? wait : 0.5, "", {}, where});
      wait = 0.0;
      waitGiven = false;
      continue;
    }
    const auto key = KeyFromToken(token);
    if (!key) {
      error = Fill(words.unknownKeyToken, {QuoteToken(token)});
      return std::nullopt;
    }
    script.presses.push_back({waitGiven ? wait : 0.5, *key, {}, std::nullopt});
    wait = 0.0;
    waitGiven = false;
  }
  // What no press has taken; 0 without a final `+S`, as the half second is for presses only.
  script.trailingWait = wait;
  return script;
}

}  // namespace ituma
