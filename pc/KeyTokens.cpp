/*
 * Translates key texts to tokens and back through one shared table, searched before any other rule
 * in both directions. What the table lacks is handled as a single printable character, and both
 * directions accept the same code page 437 range, so such a character survives the round trip.
 * KeyToken alone goes further and builds a numbered name for whatever is left.
 */
#include "pc/KeyTokens.h"

#include <array>

#include "pc/Cp437.h"
#include "pc/DecimalText.h"
#include "pc/PcKeys.h"
#include "pc/Utf8.h"

namespace ituma {
namespace {

// The keys that have a name rather than a character of their own.
struct NamedKey {
  std::string_view token;
  std::string key;
};

const std::array<NamedKey, 23>& NamedKeys() {
  // The size must equal the number of entries: a spare one would have an empty key, which KeyToken
  // would match for an empty text.
  static const std::array<NamedKey, 23> keys = {{
      {"SPACE", " "},
      {"ENTER", std::string(1, kEnterKey)},
      {"ESC", std::string(1, kEscapeKey)},
      {"UP", ExtendedKey(ScanCode::kUp)},
      {"DOWN", ExtendedKey(ScanCode::kDown)},
      {"LEFT", ExtendedKey(ScanCode::kLeft)},
      {"RIGHT", ExtendedKey(ScanCode::kRight)},
      {"HOME", ExtendedKey(ScanCode::kHome)},
      {"END", ExtendedKey(ScanCode::kEnd)},
      {"PGUP", ExtendedKey(ScanCode::kPageUp)},
      {"PGDN", ExtendedKey(ScanCode::kPageDown)},
      {"INS", ExtendedKey(ScanCode::kInsert)},
      {"DEL", ExtendedKey(ScanCode::kDelete)},
      {"F1", ExtendedKey(FunctionKey(1))},
      {"F2", ExtendedKey(FunctionKey(2))},
      {"F3", ExtendedKey(FunctionKey(3))},
      {"F4", ExtendedKey(FunctionKey(4))},
      {"F5", ExtendedKey(FunctionKey(5))},
      {"F6", ExtendedKey(FunctionKey(6))},
      {"F7", ExtendedKey(FunctionKey(7))},
      {"F8", ExtendedKey(FunctionKey(8))},
      {"F9", ExtendedKey(FunctionKey(9))},
      {"F10", ExtendedKey(FunctionKey(10))},
  }};
  return keys;
}

// The code page 437 character of a token that is one printable character
// (SPACE has its name), or -1.
int SingleCharacter(std::string_view token) {
  const char32_t cp = OnlyCodePoint(token);
  if (cp == kNotUtf8 || cp == U' ') return -1;
  const int c = UnicodeToCp437(cp);
  // Codes below 32 and 127 are refused although they have glyphs in Unicode, and so is 255, the
  // no-break space, which cannot be seen in a script.
  return (c > 32 && c < 127) || (c >= 128 && c != 255) ? c : -1;
}

}  // namespace

std::optional<std::string> KeyFromToken(std::string_view token) {
  if (token.empty()) return std::nullopt;
  for (const NamedKey& k : NamedKeys()) {
    if (k.token == token) return k.key;
  }
  const int c = SingleCharacter(token);
  if (c < 0) return std::nullopt;
  return std::string(1, static_cast<char>(c));
}

std::string KeyToken(std::string_view key) {
  for (const NamedKey& k : NamedKeys()) {
    if (k.key == key) return std::string(k.token);
  }
  // Reached only after the table, so Up stays UP, while Shift+Tab, which has no entry, becomes
  // SCAN15.
  if (IsExtendedKey(key)) return "SCAN" + DecimalText(static_cast<unsigned char>(key[1]));
  if (key.size() == 1) {
    const auto c = static_cast<unsigned char>(key[0]);
    if (c > 32 && c < 127) return std::string(key);
    if (c >= 128 && c != 255) {
      std::string utf8;
      AppendUtf8(utf8, kCp437ToUnicode[c]);
      return utf8;
    }
    return "CHR" + DecimalText(c);
  }
  // An empty key or one of several characters ends here: "ab" gives KEY-97-98, an empty one plain
  // KEY.
  std::string name = "KEY";
  for (unsigned char c : key) name += "-" + DecimalText(c);
  return name;
}

}  // namespace ituma
