#include "platform/terminal/KeyMap.h"

#include <curses.h>

#include <iterator>

#include "pc/PcKeys.h"
#include "platform/terminal/Capability.h"

namespace ituma::terminal {

namespace {

// The codes given to the keypad's keys that type a character: this plus the
// character.
constexpr int kKeypadCharacter = KEY_MAX + 1;

std::string FunctionKeyText(unsigned code) {
  if (code >= static_cast<unsigned>(KEY_F(1)) && code <= static_cast<unsigned>(KEY_F(10))) {
    return ExtendedKey(FunctionKey(1 + static_cast<int>(code - KEY_F(1))));
  }
  if (code >= static_cast<unsigned>(kKeypadCharacter) &&
      code < static_cast<unsigned>(kKeypadCharacter + 128)) {
    return std::string(1, static_cast<char>(code - kKeypadCharacter));
  }
  switch (code) {
    case KEY_UP:
      return ExtendedKey(ScanCode::kUp);
    case KEY_DOWN:
      return ExtendedKey(ScanCode::kDown);
    case KEY_LEFT:
      return ExtendedKey(ScanCode::kLeft);
    case KEY_RIGHT:
      return ExtendedKey(ScanCode::kRight);
    case KEY_HOME:
    case KEY_A1:
      return ExtendedKey(ScanCode::kHome);
    case KEY_END:
    case KEY_C1:
      return ExtendedKey(ScanCode::kEnd);
    case KEY_PPAGE:
    case KEY_A3:
      return ExtendedKey(ScanCode::kPageUp);
    case KEY_NPAGE:
    case KEY_C3:
      return ExtendedKey(ScanCode::kPageDown);
    case KEY_B2:
      return ExtendedKey(ScanCode::kKeypad5);
    case KEY_IC:
      return ExtendedKey(ScanCode::kInsert);
    case KEY_DC:
      return ExtendedKey(ScanCode::kDelete);
    case KEY_BTAB:
      return ExtendedKey(ScanCode::kShiftTab);
    case KEY_ENTER:
      return std::string(1, kEnterKey);
    case KEY_BACKSPACE:
      return std::string(1, kBackspaceKey);
    default:
      return "";
  }
}

void DefineIfMissing(const std::string& sequence, int code) {
  if (key_defined(sequence.c_str()) == 0) define_key(sequence.c_str(), code);
}

}  // namespace

std::string KeyText(bool isKeyCode, unsigned value) {
  if (isKeyCode) return FunctionKeyText(value);
  // A terminal whose Return sends a line feed: ENTER all the same.
  if (value == '\n' || value == '\r') return std::string(1, kEnterKey);
  if (value == 127) return std::string(1, kBackspaceKey);
  if (value == 0) return "";  // Ctrl+Space: no character the program knows
  if (value < 0x20) return std::string(1, static_cast<char>(value));
  return CharacterKey(static_cast<char32_t>(value));
}

void DefineMissingKeys() {
  // The application keypad (ESC = in the terminal's keypad-on sequence).
  struct Keypad {
    char final;
    int code;
  };
  const Keypad keypad[] = {
      {'M', KEY_ENTER},
      {'j', kKeypadCharacter + '*'},
      {'k', kKeypadCharacter + '+'},
      {'l', kKeypadCharacter + ','},
      {'m', kKeypadCharacter + '-'},
      {'o', kKeypadCharacter + '/'},
      {'X', kKeypadCharacter + '='},
      {'n', KEY_DC},
      {'p', KEY_IC},
      {'q', KEY_C1},
      {'r', KEY_DOWN},
      {'s', KEY_C3},
      {'t', KEY_LEFT},
      {'u', KEY_B2},
      {'v', KEY_RIGHT},
      {'w', KEY_A1},
      {'x', KEY_UP},
      {'y', KEY_A3},
  };
  for (const Keypad& k : keypad) DefineIfMissing(std::string("\x1bO") + k.final, k.code);
  // ESC [ E and ESC O E: keypad 5 without Num Lock in either cursor mode.
  DefineIfMissing("\x1b[E", KEY_B2);
  DefineIfMissing("\x1bOE", KEY_B2);
  // The cursor and function keys described as ESC O x or ESC [ x: the other
  // form too.
  struct Described {
    const char* capability;
    int code;
  };
  const Described described[] = {
      {"kcuu1", KEY_UP},   {"kcud1", KEY_DOWN}, {"kcub1", KEY_LEFT}, {"kcuf1", KEY_RIGHT},
      {"khome", KEY_HOME}, {"kend", KEY_END},   {"kf1", KEY_F(1)},   {"kf2", KEY_F(2)},
      {"kf3", KEY_F(3)},   {"kf4", KEY_F(4)},   {"kb2", KEY_B2},     {"kent", KEY_ENTER},
  };
  for (const Described& d : described) {
    const std::string sequence = RawCapability(d.capability);
    if (sequence.size() != 3 || sequence[0] != '\x1b' || (sequence[1] != 'O' && sequence[1] != '[')) continue;
    std::string other = sequence;
    other[1] = sequence[1] == 'O' ? '[' : 'O';
    DefineIfMissing(other, d.code);
  }
  // The usual forms of Home and End, whatever the description says.
  DefineIfMissing("\x1b[H", KEY_HOME);
  DefineIfMissing("\x1b[F", KEY_END);
  DefineIfMissing("\x1bOH", KEY_HOME);
  DefineIfMissing("\x1bOF", KEY_END);
}

}  // namespace ituma::terminal
