// The names of keys, both ways: a token ("ENTER", "UP", "y") and the key
// text that ReadKey returns for it (one character, or character 0 and a scan
// code). The headless script, the trace and the fuzzer all use them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ituma {

// The key text of a token, or nothing if the token names no key.
std::optional<std::string> KeyFromToken(std::string_view token);

// The token of a key text. A key that no token names gets a descriptive
// name ("CHR8", "SCAN99") that KeyFromToken does not accept.
std::string KeyToken(std::string_view key);

}  // namespace ituma
