// A new surface painted whole, for the window on SDL and on Xlib alike: the
// picture and the black around it, in bands of rows painted side by side
// on a few threads, since the first writes to a new surface bring its pages
// in, which the system does faster for several threads at once than for one.
#pragma once

#include <cstdint>

#include "platform/Picture.h"

namespace ituma {

// `frame` holds the frame's palette indices; `pixels` is the surface of
// width x height 32-bit pixels, `pitch` bytes a row, that `picture` was made
// for; `black` is black's pixel value there.
void PaintWhole(const Picture& picture, const std::uint8_t* frame, std::uint32_t* pixels, int pitch,
                int width, int height, std::uint32_t black);

}  // namespace ituma
