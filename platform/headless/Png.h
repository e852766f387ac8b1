// The screenshot of a headless run: the 640 x 350 picture as an RGB PNG in
// the standard palette.
#pragma once

#include <string>

#include "pc/Frame.h"

namespace ituma {

// False, with the reason in `error`, if the file cannot be written.
bool WritePng(const std::string& path, const Frame& frame, std::string& error);

}  // namespace ituma
