// A whole number's decimal digits, '-' before a negative one: what
// std::to_string writes, without the tables of the standard library's
// number formatting, some 1 KB of the browser's download.
#pragma once

#include <string>

namespace ituma {

inline std::string DecimalText(long long n) {
  char digits[24];
  char* const end = digits + sizeof digits;
  char* first = end;
  unsigned long long rest =
      n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  do {
    *--first = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (n < 0) *--first = '-';
  return std::string(first, end);
}

}  // namespace ituma
