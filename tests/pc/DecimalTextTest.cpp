// A whole number's digits as std::to_string writes them, at the edges of
// the range and of each count of digits.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "pc/DecimalText.h"

namespace ituma {
namespace {

TEST(DecimalText, WritesWhatToStringWrites) {
  const long long cases[] = {0,
                             1,
                             -1,
                             9,
                             10,
                             -10,
                             99,
                             255,
                             1000000007,
                             std::numeric_limits<int>::max(),
                             std::numeric_limits<int>::min(),
                             std::numeric_limits<long long>::max(),
                             std::numeric_limits<long long>::min()};
  for (const long long n : cases) EXPECT_EQ(DecimalText(n), std::to_string(n)) << n;
  for (long long n = 1; n > 0 && n < std::numeric_limits<long long>::max() / 10; n *= 10) {
    for (const long long m : {n - 1, n, -n, -(n - 1)}) EXPECT_EQ(DecimalText(m), std::to_string(m)) << m;
  }
}

}  // namespace
}  // namespace ituma
