// UTF-8, both ways: the one decoder and the one encoder of the program. The
// decoder is constexpr so that texts written in the sources as UTF-8 can be
// converted while compiling.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ituma {

// What NextCodePoint gives for a sequence that is not UTF-8.
inline constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

// Decodes the code point that begins at text[i] and moves i past it. A bad
// sequence (a stray continuation byte, a lead byte without its continuation
// bytes, an overlong form, a surrogate or a code point above U+10FFFF) gives
// kNotUtf8 and moves i past its first byte only.
constexpr char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int more = 0;
  char32_t cp = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    more = 1, cp = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    more = 2, cp = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    more = 3, cp = lead & 0x07, least = 0x10000;
  } else {
    return kNotUtf8;
  }
  std::size_t j = i;
  for (; more > 0; --more, ++j) {
    if (j >= text.size()) return kNotUtf8;
    const auto next = static_cast<unsigned char>(text[j]);
    if ((next & 0xC0) != 0x80) return kNotUtf8;
    cp = (cp << 6) | (next & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kNotUtf8;
  i = j;
  return cp;
}

// The one code point that `text` is made of, or kNotUtf8.
constexpr char32_t OnlyCodePoint(std::string_view text) {
  if (text.empty()) return kNotUtf8;
  std::size_t i = 0;
  const char32_t cp = NextCodePoint(text, i);
  return i == text.size() ? cp : kNotUtf8;
}

// Appends the UTF-8 encoding of one code point.
inline void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace ituma
