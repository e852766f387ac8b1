// The screenshot of a headless run: the 640 x 350 picture as an RGB PNG in
// the standard palette.
#pragma once

#include <string>

#include "pc/Frame.h"
#include "pc/Messages.h"

namespace ituma {

// False, with the reason in `error` (said in `words`), if the file cannot be
// written.
bool WritePng(const std::string& path, const Frame& frame, const Messages& words, std::string& error);

// Whether a picture could be written to `path` at the end of a run, looked
// at before it begins: false, with the reason in `error`, where its folder is
// missing or cannot be written.
bool CanWritePng(const std::string& path, const Messages& words, std::string& error);

}  // namespace ituma
