/*
 * Translates keys between the bytes the program reads and tokens that can be written as text. A
 * plain key is one code page 437 byte; an extended key is a zero byte followed by its scan code.
 * One table of names serves both directions, and a character without a name stands as itself in
 * UTF-8. KeyToken finds a token for any key, but its numbered forms (SCAN, CHR, KEY) are for
 * reading only: KeyFromToken turns them down.
 */
#include "platform/KeyTokens.h"

#include <array>

#include "platform/Cp437.h"

namespace ituma {
namespace {

struct NamedKey {
  std::string_view token;
  int code;  // the character, or the scan code of an extended key
  bool extended;
};

constexpr std::array<NamedKey, 23> kNamedKeys = {{
    {"SPACE", 32, false}, {"ENTER", 13, false}, {"ESC", 27, false}, {"UP", 72, true},  {"DOWN", 80, true},
    {"LEFT", 75, true},   {"RIGHT", 77, true},  {"HOME", 71, true}, {"END", 79, true}, {"PGUP", 73, true},
    {"PGDN", 81, true},   {"INS", 82, true},    {"DEL", 83, true},  {"F1", 59, true},  {"F2", 60, true},
    {"F3", 61, true},     {"F4", 62, true},     {"F5", 63, true},   {"F6", 64, true},  {"F7", 65, true},
    {"F8", 66, true},     {"F9", 67, true},     {"F10", 68, true},
}};

// UP becomes the two bytes 0 and 72, ENTER the single byte 13.
std::string KeyText(const NamedKey& k) {
  std::string key;
  if (k.extended) key += '\0';
  key += static_cast<char>(k.code);
  return key;
}

// The code page 437 character of a token that is one UTF-8 code point, or -1.
int SingleCharacter(std::string_view token) {
  // The token must not be empty, which KeyFromToken checks first. A blank is refused here, as it
  // goes by the name SPACE.
  if (token.size() == 1) {
    const auto c = static_cast<unsigned char>(token[0]);
    return c > 32 && c < 127 ? c : -1;
  }
  const auto lead = static_cast<unsigned char>(token[0]);
  std::size_t length = 0;
  char32_t cp = 0;
  // The bytes C3 A9 give 3, then 3 * 64 + 41 = 233, which is é, character 130. Four-byte forms are
  // refused.
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0F;
  } else {
    return -1;
  }
  if (token.size() != length) return -1;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(token[i]);
    if ((next & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (next & 0x3F);
  }
  const int c = UnicodeToCp437(cp);
  return c >= 128 && c != 255 ? c : -1;  // the printable characters above ASCII
}

}  // namespace

std::optional<std::string> KeyFromToken(std::string_view token) {
  if (token.empty()) return std::nullopt;
  for (const NamedKey& k : kNamedKeys) {
    if (k.token == token) return KeyText(k);
  }
  const int c = SingleCharacter(token);
  if (c < 0) return std::nullopt;
  return std::string(1, static_cast<char>(c));
}

std::string KeyToken(std::string_view key) {
  // The zero byte tells UP (0, 72) from the letter H (72 alone), so the table's extended flag must
  // match too.
  if (key.size() == 2 && key[0] == '\0') {
    const auto scan = static_cast<unsigned char>(key[1]);
    for (const NamedKey& k : kNamedKeys) {
      if (k.extended && k.code == scan) return std::string(k.token);
    }
    return "SCAN" + std::to_string(scan);
  }
  if (key.size() == 1) {
    const auto c = static_cast<unsigned char>(key[0]);
    for (const NamedKey& k : kNamedKeys) {
      if (!k.extended && k.code == c) return std::string(k.token);
    }
    if (c > 32 && c < 127) return std::string(key);
    // 255 is a blank in code page 437 and would not show, so it falls through to CHR255.
    if (c >= 128 && c != 255) {
      std::string utf8;
      AppendUtf8(utf8, kCp437ToUnicode[c]);
      return utf8;
    }
    return "CHR" + std::to_string(c);
  }
  // An empty key gives KEY alone; the bytes 97, 98 give KEY-97-98.
  std::string name = "KEY";
  for (unsigned char c : key) name += "-" + std::to_string(c);
  return name;
}

}  // namespace ituma
