// The scripted keys of a headless run, parsed from whitespace-separated
// tokens before anything runs: keys, `+S` waits and `~KEY` typed-ahead keys.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/Messages.h"
#include "pc/Presses.h"

namespace ituma {

struct KeyScript {
  // A key pressed while the program waits, `wait` seconds after the wait
  // began, and the typed-ahead keys that follow it into the buffer. With
  // `pointer`, a press of the pointer there instead of a key.
  struct Press {
    double wait = 0.5;
    std::string key;
    std::vector<std::string> typedAhead;
    std::optional<PointerPress> pointer;
  };
  std::vector<std::string> typedAheadAtStart;  // in the buffer from the start
  std::vector<Press> presses;
  double trailingWait = 0.0;  // the `+S` after the last key: a last wait that long
};

// The longest `+S`: a week, more than any game is played for.
inline constexpr double kLongestWait = 7 * 86400.0;
// The most that a script's waits may add up to: 52 weeks. A wait in which
// the clocks run shows them once a second, so a script's run costs its keys
// and the seconds its clocks are shown; this keeps that within a few seconds.
inline constexpr double kLongestScript = 52 * kLongestWait;
// The largest keys file: far more than any game's keys.
inline constexpr std::size_t kLargestKeysFile = std::size_t{4} << 20;

// The script of `tokens`; nothing, with `error` naming the bad token, if a
// token is neither a key, a `~KEY`, a `+S` of at most kLongestWait nor a
// `CLICK:X,Y` within the frame, or if the waits add up to more than
// kLongestScript. The reason is said in `words`.
std::optional<KeyScript> ParseKeyScript(std::string_view tokens, const Messages& words, std::string& error);

// The tokens of a keys file's text: without a UTF-8 byte order mark at its
// start, and without its comment lines (a line whose first character is
// `#`).
std::string KeyFileTokens(std::string_view text);

// A token as an error message quotes it: cut to `most` bytes (a few dozen),
// and every byte that is not printable ASCII written as \xNN, so that a
// message never carries a control sequence to the terminal.
std::string QuoteToken(std::string_view token, std::size_t most = 40);

}  // namespace ituma
