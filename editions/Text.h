// A text of the program in code page 437, written in the sources as UTF-8 and
// converted while compiling: a character outside the code page stops the
// build (the conversion is consteval and throws).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "pc/Cp437.h"

namespace ituma {

class Text {
 public:
  static constexpr std::size_t kCapacity = 84;

  constexpr Text() = default;
  // NOLINTNEXTLINE(google-explicit-constructor): texts are written as literals
  consteval Text(const char* utf8) {
    const std::string_view text(utf8);
    std::size_t i = 0;
    while (i < text.size()) {
      const char32_t cp = NextCodePoint(text, i);
      if (cp == kNotUtf8) throw "text: not UTF-8";
      const int c = UnicodeToCp437(cp);
      if (c < 0) throw "text: character outside code page 437";
      if (size_ >= kCapacity) throw "text: too long";
      bytes_[size_++] = static_cast<char>(c);
    }
  }

  constexpr std::string_view View() const { return {bytes_.data(), size_}; }
  constexpr std::size_t Size() const { return size_; }
  constexpr bool Empty() const { return size_ == 0; }
  constexpr operator std::string_view() const { return View(); }  // NOLINT

 private:
  std::array<char, kCapacity> bytes_{};
  std::size_t size_ = 0;
};

}  // namespace ituma
