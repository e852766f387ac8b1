// The room codes' and seats' secrets, from the system's random source, and
// the short name of a code that the log gives instead of the code itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ituma::server {

// 128 bits from getrandom, as 32 lowercase hexadecimal digits.
std::string NewSecret();

// Eight hexadecimal digits of a hash of `code` keyed by a secret of the
// process: a room's name in the log, which tells nothing of its code.
std::string LogName(std::string_view code);

}  // namespace ituma::server
