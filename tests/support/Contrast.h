// The WCAG contrast ratio between two 24-bit colours (0xRRGGBB), from 1 to 21.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ituma::test {

inline double Luminance(std::uint32_t rgb) {
  const auto channel = [](std::uint32_t value) {
    const double c = static_cast<double>(value & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
}

inline double Contrast(std::uint32_t a, std::uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace ituma::test
