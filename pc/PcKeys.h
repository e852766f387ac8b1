// The PC's keys as the program reads them, for every back end. A key is a
// short text: one code page 437 character for a key that types one (ENTER
// is 13, ESC 27, Backspace 8, Tab 9, Ctrl+A..Ctrl+Z 1..26), or character 0
// followed by the PC scan code for an extended key, one that types none (the
// arrows, F1..F10, Shift+Tab, keypad 5 without Num Lock). The back ends
// translate their keyboards into these and keep them in a KeyBuffer.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "pc/Cp437.h"

namespace ituma {

// The scan codes of the extended keys.
enum class ScanCode : unsigned char {
  kShiftTab = 15,
  kF1 = 59,
  kF2 = 60,
  kF3 = 61,
  kF4 = 62,
  kF5 = 63,
  kF6 = 64,
  kF7 = 65,
  kF8 = 66,
  kF9 = 67,
  kF10 = 68,
  kHome = 71,
  kUp = 72,
  kPageUp = 73,
  kLeft = 75,
  kKeypad5 = 76,  // keypad 5 without Num Lock
  kRight = 77,
  kEnd = 79,
  kDown = 80,
  kPageDown = 81,
  kInsert = 82,
  kDelete = 83,
};

// F1..F10 by number.
constexpr ScanCode FunctionKey(int n) {
  return static_cast<ScanCode>(static_cast<int>(ScanCode::kF1) + n - 1);
}

// The characters of the keys that type a control character.
inline constexpr char kBackspaceKey = 8;
inline constexpr char kTabKey = 9;
inline constexpr char kEnterKey = 13;
inline constexpr char kEscapeKey = 27;

// The key of an extended key.
inline std::string ExtendedKey(ScanCode scan) { return std::string{'\0', static_cast<char>(scan)}; }

// Whether `key` is an extended key (character 0 and a scan code); its scan
// code is then key[1].
constexpr bool IsExtendedKey(std::string_view key) { return key.size() == 2 && key[0] == '\0'; }

// The key of a character typed as Unicode: its code page 437 character, or
// "" for one the PC cannot type. Control characters come from the keys that
// type them, so neither they nor the glyphs that stand for them (U+263A for
// 1, U+2302 for 127) are typed characters.
inline std::string CharacterKey(char32_t cp) {
  const int c = UnicodeToCp437(cp);
  if (c < 32 || c == 127) return "";
  return std::string(1, static_cast<char>(c));
}

// A key of one character that the program names: told apart from a key
// read without making a text of it, and made one where a key is given.
struct CharKey {
  char code;
  constexpr bool Is(std::string_view key) const { return key.size() == 1 && key[0] == code; }
  std::string Text() const { return std::string(1, code); }
};

namespace keys {
inline constexpr CharKey kSpace{' '};
inline constexpr CharKey kEnter{kEnterKey};
inline constexpr CharKey kEscape{kEscapeKey};
}  // namespace keys

// Ctrl with a letter (either case): its control character, 1..26.
inline std::string ControlKey(char letter) { return std::string(1, static_cast<char>(letter & 0x1F)); }

// The keys pressed and not yet read, oldest first. Like the PC's keyboard
// buffer it holds 15 keys: a key pressed while it is full is lost.
class KeyBuffer {
 public:
  static constexpr std::size_t kSize = 15;

  // Keeps `key` unless it is "" or the buffer is full; says whether it did.
  bool Push(std::string key) {
    if (key.empty() || Full()) return false;
    keys_[(first_ + count_) % kSize] = std::move(key);
    ++count_;
    return true;
  }
  // The oldest key, taken out; "" when there is none.
  std::string Pop() {
    if (Empty()) return "";
    std::string key = std::move(keys_[first_]);
    first_ = (first_ + 1) % kSize;
    --count_;
    return key;
  }
  bool Empty() const { return count_ == 0; }
  bool Full() const { return count_ >= kSize; }

 private:
  // A ring, as the PC's: the oldest at first_, count_ of them.
  std::array<std::string, kSize> keys_;
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};

}  // namespace ituma
