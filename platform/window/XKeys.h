// An X key press as the key SDL's window reads for it, so that the window
// on Xlib gives the very PC keys the window on SDL gives (platform/window/
// Keys.h turns them into PC keys for both).
#pragma once

#include <SDL_keyboard.h>

namespace ituma {

// `unshifted`: the key's symbol in its first place (XLookupKeysym's index
// 0, as SDL names a key by its unshifted symbol); `state`: the press's
// modifier state; `numLockMask`: the modifier that Num Lock is on this
// server (0 where none).
SDL_Keysym SdlKeyOf(unsigned long unshifted, unsigned state, unsigned numLockMask);

}  // namespace ituma
