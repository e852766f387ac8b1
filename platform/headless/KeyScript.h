// The scripted keys of a headless run, parsed from whitespace-separated
// tokens before anything runs: keys, `+S` waits and `~KEY` typed-ahead keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ituma {

struct KeyScript {
  // A key pressed while the program waits, `wait` seconds after the wait
  // began, and the typed-ahead keys that follow it into the buffer.
  struct Press {
    double wait = 0.5;
    std::string key;
    std::vector<std::string> typedAhead;
  };
  std::vector<std::string> typedAheadAtStart;  // in the buffer from the start
  std::vector<Press> presses;
  double trailingWait = 0.0;  // the `+S` after the last key: a last wait that long
};

// The script of `tokens`; nothing, with `error` naming the bad token, if a
// token is neither a key, a `~KEY` nor a `+S`.
std::optional<KeyScript> ParseKeyScript(std::string_view tokens, std::string& error);

}  // namespace ituma
