// The title's logo: five block letters of asterisks that spell ITUMA, each
// line a fixed-width text printed whole at its own row and column.
#pragma once

#include <span>
#include <string_view>

namespace ituma {

struct GlyphLine {
  int row;
  int column;
  std::string_view text;
};

inline constexpr int kLogoGlyphs = 5;

// The lines of glyph n (1..5), from the top.
std::span<const GlyphLine> LogoGlyph(int n);

}  // namespace ituma
