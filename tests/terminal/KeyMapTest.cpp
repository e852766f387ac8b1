// The key texts of the terminal's keys.
#include <curses.h>
#include <gtest/gtest.h>

#include "platform/terminal/KeyMap.h"

namespace ituma::terminal {
namespace {

// Built by count, as a literal "\0" would end at its NUL and give an empty string: Scan(72) is the
// two bytes 0 and 72.
std::string Scan(int code) { return std::string(1, '\0') + static_cast<char>(code); }

// Keypad corners share the codes of their twins, so KEY_A1 gives 71 like KEY_HOME; Enter and
// Backspace give control characters instead, and keys with no text an empty string.
TEST(KeyMap, KeysWithoutACharacterGiveTheirScanCode) {
  struct Case {
    int key;
    std::string expected;
  } cases[] = {
      {KEY_UP, Scan(72)},   {KEY_DOWN, Scan(80)},  {KEY_LEFT, Scan(75)},  {KEY_RIGHT, Scan(77)},
      {KEY_HOME, Scan(71)}, {KEY_END, Scan(79)},   {KEY_PPAGE, Scan(73)}, {KEY_NPAGE, Scan(81)},
      {KEY_IC, Scan(82)},   {KEY_DC, Scan(83)},    {KEY_F(1), Scan(59)},  {KEY_F(10), Scan(68)},
      {KEY_A1, Scan(71)},   {KEY_C3, Scan(81)},    {KEY_B2, Scan(76)},    {KEY_BTAB, Scan(15)},
      {KEY_ENTER, "\r"},    {KEY_BACKSPACE, "\b"}, {KEY_F(11), ""},       {KEY_F(12), ""},
      {KEY_RESIZE, ""},     {KEY_MOUSE, ""},
  };
  // True marks the number as a curses key code, false as a character.
  for (const Case& c : cases) EXPECT_EQ(KeyText(true, static_cast<unsigned>(c.key)), c.expected) << c.key;
}

// Unicode goes in and one byte comes out: 0xE9 becomes 0x82, while 0x4E2D, absent from the code
// page, gives an empty string.
TEST(KeyMap, CharactersGiveTheirCodePage437Character) {
  struct Case {
    unsigned character;
    std::string expected;
  } cases[] = {
      {'\r', "\r"}, {'\n', "\r"},   {27, "\x1b"},   {' ', " "},     {'y', "y"},   {'N', "N"},
      {127, "\b"},  {0xE9, "\x82"}, {0xF4, "\x93"}, {0xE0, "\x85"}, {0x4E2D, ""}, {0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyText(false, c.character), c.expected) << c.character;
}

}  // namespace
}  // namespace ituma::terminal
