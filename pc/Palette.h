// The 16 colours as a back end shows them: the standard palette, or a set of
// high contrast in which every colour the screens use stands out from their
// black background by at least 7:1 (the WCAG ratio), each the standard
// colour mixed with white as little as that needs.
#pragma once

#include <array>
#include <cstdint>

#include "pc/Frame.h"

namespace ituma {

enum class PaletteChoice { kStandard, kHighContrast };

inline constexpr std::array<std::uint32_t, 16> kHighContrastPalette = {
    0x000000, 0x8F8FDA, 0x0DAE0D, 0x00AAAA, 0xD47D7D, 0xD073D0, 0xC48A4F, 0xAAAAAA,
    0x969696, 0x8888FF, 0x55FF55, 0x55FFFF, 0xFF5E5E, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

constexpr const std::array<std::uint32_t, 16>& PaletteOf(PaletteChoice choice) {
  return choice == PaletteChoice::kHighContrast ? kHighContrastPalette : kPalette;
}

}  // namespace ituma
