// The PC's key vocabulary: the UTF-8 decoder that every back end and the
// editions' texts use, the code page both ways, and the keyboard buffer.
#include <gtest/gtest.h>

#include "pc/Cp437.h"
#include "pc/PcKeys.h"
#include "pc/Utf8.h"

namespace ituma {
namespace {

TEST(Utf8, DecodesEachSequenceAndRefusesWhatIsNotUtf8) {
  struct Case {
    std::string text;
    char32_t first;
    std::size_t after;  // where the next code point begins
  } cases[] = {
      {"y", U'y', 1},
      {"\xc3\xa9x", U'\u00e9', 2},
      {"\xe2\x82\xac", U'\u20ac', 3},
      {"\xf0\x9f\x8e\xb2", U'\U0001F3B2', 4},
      {"\x80", kNotUtf8, 1},          // a continuation byte alone
      {"\xc3", kNotUtf8, 1},          // cut short
      {"\xc3y", kNotUtf8, 1},         // the next character, not a continuation
      {"\xc0\xaf", kNotUtf8, 1},      // overlong
      {"\xed\xa0\x80", kNotUtf8, 1},  // a surrogate
      {"\xf4\x90\x80\x80", kNotUtf8, 1},
      {"\xff", kNotUtf8, 1},
  };
  for (const Case& c : cases) {
    std::size_t i = 0;
    EXPECT_EQ(NextCodePoint(c.text, i), c.first) << c.text;
    EXPECT_EQ(i, c.after) << c.text;
  }
  EXPECT_EQ(OnlyCodePoint("\xc3\xa9"), U'\u00e9');
  EXPECT_EQ(OnlyCodePoint("ab"), kNotUtf8);
  EXPECT_EQ(OnlyCodePoint(""), kNotUtf8);
}

TEST(Cp437, EveryCharacterAboveTheControlsComesBackFromItsUnicode) {
  for (int c = 32; c < 256; ++c) {
    if (c == 127) continue;  // U+2302, the glyph of DEL, is no key
    EXPECT_EQ(UnicodeToCp437(kCp437ToUnicode[static_cast<std::size_t>(c)]), c) << c;
    std::string utf8;
    AppendUtf8(utf8, kCp437ToUnicode[static_cast<std::size_t>(c)]);
    EXPECT_EQ(Cp437ToUtf8(std::string(1, static_cast<char>(c))), utf8);
  }
  EXPECT_EQ(CharacterKey(U'\u00e9'), "\x82");
  EXPECT_EQ(CharacterKey(U'\u20ac'), "");  // no PC character
  EXPECT_EQ(CharacterKey(U'\r'), "");      // control characters come from their keys
  EXPECT_EQ(CharacterKey(U'\u263a'), "");  // a control character's glyph is no key
  EXPECT_EQ(CharacterKey(U'\u2302'), "");
}

TEST(KeyBuffer, HoldsFifteenKeysInOrderAndLosesTheRest) {
  KeyBuffer buffer;
  EXPECT_FALSE(buffer.Push(""));
  for (int i = 0; i < 20; ++i) buffer.Push(std::string(1, static_cast<char>('a' + i)));
  for (std::size_t i = 0; i < KeyBuffer::kSize; ++i)
    EXPECT_EQ(buffer.Pop(), std::string(1, static_cast<char>('a' + i)));
  EXPECT_TRUE(buffer.Empty());
  EXPECT_EQ(buffer.Pop(), "");
  EXPECT_TRUE(buffer.Push("z"));
}

TEST(PcKeys, ExtendedKeysAreCharacterZeroAndTheScanCode) {
  EXPECT_EQ(ExtendedKey(ScanCode::kUp), std::string("\0\x48", 2));
  EXPECT_EQ(ExtendedKey(FunctionKey(10)), std::string("\0\x44", 2));
  EXPECT_TRUE(IsExtendedKey(ExtendedKey(ScanCode::kShiftTab)));
  EXPECT_FALSE(IsExtendedKey("\x1b"));
  EXPECT_FALSE(IsExtendedKey(std::string("\0", 1)));
  EXPECT_EQ(ControlKey('a'), "\x01");
  EXPECT_EQ(ControlKey('Z'), "\x1a");
}

}  // namespace
}  // namespace ituma
