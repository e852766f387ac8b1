// The SDL parts linked into the program itself, as the window's tests link
// them, rather than loaded from their module.
#include "platform/window/SdlParts.h"

namespace ituma {

const SdlParts* FindSdlParts(const Messages&, std::string&) { return ITUMA_WINDOW_SDL_ENTRY(); }

}  // namespace ituma
