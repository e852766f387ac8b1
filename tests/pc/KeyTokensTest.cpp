// Key tokens and key texts, both ways.
#include <gtest/gtest.h>

#include <string>

#include "pc/KeyTokens.h"

namespace ituma {
namespace {

// Checks the mapping between key tokens and key texts in both directions, then the inputs that map
// only one way or not at all. Extended builds the two-character text of an extended key, a zero
// character and the scan code; the zero is made by count because a "\0" literal would convert to
// an empty string.
std::string Extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

TEST(KeyTokensTest, EveryTokenNamesItsKeyAndBack) {
  const struct {
    const char* token;
    std::string key;
  } cases[] = {
      {"SPACE", " "},
      {"ENTER", "\r"},
      {"ESC", "\x1b"},
      {"UP", Extended(72)},
      {"DOWN", Extended(80)},
      {"LEFT", Extended(75)},
      {"RIGHT", Extended(77)},
      {"HOME", Extended(71)},
      {"END", Extended(79)},
      {"PGUP", Extended(73)},
      {"PGDN", Extended(81)},
      {"INS", Extended(82)},
      {"DEL", Extended(83)},
      {"F1", Extended(59)},
      {"F10", Extended(68)},
      {"y", "y"},
      {"N", "N"},
      {"7", "7"},
      {"*", "*"},
      {"+", "+"},
      {"~", "~"},
      {"\xC3\xA9", "\x82"},  // é, code page 437 character 130
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyFromToken(c.token), c.key) << c.token;
    EXPECT_EQ(KeyToken(c.key), c.token) << c.token;
  }
}

TEST(KeyTokensTest, NamesNoKeyForOtherTokens) {
  // Near misses: wrong case, function keys outside the range, extra characters after a valid
  // token, a cut-off UTF-8 sequence and a character code page 437 lacks.
  for (const char* token : {"", "enter", "F11", "F0", "Up", "ab", "+2", "~y", "\xC3", "\xE2\x82\xAC"}) {
    EXPECT_FALSE(KeyFromToken(token).has_value()) << token;
  }
}

TEST(KeyTokensTest, KeysWithoutATokenStillGetAName) {
  EXPECT_EQ(KeyToken("\x08"), "CHR8");
  EXPECT_EQ(KeyToken(Extended(99)), "SCAN99");
  // The fallback name is for reading only: CHR8 does not turn back into a key.
  EXPECT_FALSE(KeyFromToken(KeyToken("\x08")).has_value());
}

}  // namespace
}  // namespace ituma
