// The fuzzer's input as a headless run: its first byte picks the edition,
// the time of day to start at, the sides the computer plays and its level;
// every further byte is a key, a press of the pointer (CLICK:X,Y), a wait
// before the next key, or a mark that types the next key ahead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editions/Edition.h"

namespace ituma::hardening {

struct KeyInput {
  const Edition* edition = nullptr;
  double startTime = 43200.0;
  bool computerSouth = false;
  bool computerNorth = false;
  int level = 5;
  std::string tokens;  // for --keys
};

KeyInput DecodeKeys(const std::uint8_t* data, std::size_t size);

// The bytes that decode to `tokens` (whitespace-separated, as for --keys;
// every token must be one the decoder makes), with the edition, the start
// time and the computer chosen by `first`; empty if a token has no byte.
std::vector<std::uint8_t> EncodeKeys(std::uint8_t first, const std::string& tokens);

}  // namespace ituma::hardening
