// The text font of the software screen: one 8 x 14 glyph per code page 437
// character, each byte a pixel row from the top, the leftmost pixel in the
// high bit. The table is generated once and committed (pc/Font.cpp).
#pragma once

#include <array>
#include <cstdint>

namespace ituma {

extern const std::array<std::array<std::uint8_t, 14>, 256> kFont;

}  // namespace ituma
