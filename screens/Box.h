// A box outline through an edition's two corners.
#pragma once

#include "editions/Edition.h"
#include "pc/Services.h"

namespace ituma {

inline void DrawBox(Services& io, const Rect& r, int colour) { io.DrawBox(r.x1, r.y1, r.x2, r.y2, colour); }

}  // namespace ituma
