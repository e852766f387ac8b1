/*
 * Translates an X key press in two independent halves: the symbol goes through a table and then
 * through ranges of consecutive codes, and the modifier state is mapped bit by bit. Nothing is
 * kept between calls.
 */
#include "platform/window/XKeys.h"

#include <X11/X.h>
#include <X11/keysym.h>

namespace ituma {

namespace {

// The keys whose SDL name is not their character: SDL names a key of the
// keypad alike whatever Num Lock makes it type.
SDL_Keycode KeycodeOf(unsigned long sym) {
  struct Pair {
    unsigned long x;
    SDL_Keycode sdl;
  };
  static constexpr Pair kKeys[] = {
      {XK_Return, SDLK_RETURN},
      {XK_KP_Enter, SDLK_KP_ENTER},
      {XK_Escape, SDLK_ESCAPE},
      {XK_BackSpace, SDLK_BACKSPACE},
      {XK_Tab, SDLK_TAB},
      {XK_ISO_Left_Tab, SDLK_TAB},
      {XK_Up, SDLK_UP},
      {XK_Down, SDLK_DOWN},
      {XK_Left, SDLK_LEFT},
      {XK_Right, SDLK_RIGHT},
      {XK_Home, SDLK_HOME},
      {XK_End, SDLK_END},
      {XK_Prior, SDLK_PAGEUP},
      {XK_Next, SDLK_PAGEDOWN},
      {XK_Insert, SDLK_INSERT},
      {XK_Delete, SDLK_DELETE},
      {XK_F11, SDLK_F11},
      {XK_F12, SDLK_F12},
      {XK_KP_Up, SDLK_KP_8},
      {XK_KP_8, SDLK_KP_8},
      {XK_KP_Down, SDLK_KP_2},
      {XK_KP_2, SDLK_KP_2},
      {XK_KP_Left, SDLK_KP_4},
      {XK_KP_4, SDLK_KP_4},
      {XK_KP_Right, SDLK_KP_6},
      {XK_KP_6, SDLK_KP_6},
      {XK_KP_Home, SDLK_KP_7},
      {XK_KP_7, SDLK_KP_7},
      {XK_KP_End, SDLK_KP_1},
      {XK_KP_1, SDLK_KP_1},
      {XK_KP_Prior, SDLK_KP_9},
      {XK_KP_9, SDLK_KP_9},
      {XK_KP_Next, SDLK_KP_3},
      {XK_KP_3, SDLK_KP_3},
      {XK_KP_Insert, SDLK_KP_0},
      {XK_KP_0, SDLK_KP_0},
      {XK_KP_Delete, SDLK_KP_PERIOD},
      {XK_KP_Decimal, SDLK_KP_PERIOD},
      {XK_KP_Begin, SDLK_KP_5},
      {XK_KP_5, SDLK_KP_5},
      {XK_Shift_L, SDLK_LSHIFT},
      {XK_Shift_R, SDLK_RSHIFT},
      {XK_Control_L, SDLK_LCTRL},
      {XK_Control_R, SDLK_RCTRL},
      {XK_Alt_L, SDLK_LALT},
      {XK_Alt_R, SDLK_RALT},
      {XK_Num_Lock, SDLK_NUMLOCKCLEAR},
  };
  for (const Pair& p : kKeys) {
    if (p.x == sym) return p.sdl;
  }
  // Both sides number these keys consecutively: XK_F4 lies 3 past XK_F1 and gives SDLK_F1 + 3,
  // SDLK_F4.
  if (sym >= XK_F1 && sym <= XK_F10) return static_cast<SDL_Keycode>(SDLK_F1 + static_cast<int>(sym - XK_F1));
  // A key that types a character is named by it, small where it is a letter.
  if (sym >= XK_A && sym <= XK_Z) return static_cast<SDL_Keycode>(sym - XK_A + 'a');
  // Printable ASCII has the same number in X and SDL, so '5' (0x35) passes unchanged; capitals
  // were made small above.
  if (sym >= XK_space && sym <= XK_asciitilde) return static_cast<SDL_Keycode>(sym);
  return SDLK_UNKNOWN;
}

}  // namespace

SDL_Keysym SdlKeyOf(unsigned long unshifted, unsigned state, unsigned numLockMask) {
  // Only sym and mod are filled in; the scancode stays zero, so callers can't tell keys apart by
  // it.
  SDL_Keysym key{};
  key.sym = KeycodeOf(unshifted);
  unsigned mod = KMOD_NONE;
  // The X state says that a modifier is held, not on which side, so the left key's bit stands for
  // either.
  if (state & ShiftMask) mod |= KMOD_LSHIFT;
  if (state & ControlMask) mod |= KMOD_LCTRL;
  if (state & Mod1Mask) mod |= KMOD_LALT;
  // Num Lock has no fixed modifier in X. With a mask of 0x10, a state of 0x11 gives KMOD_LSHIFT
  // and KMOD_NUM.
  if (numLockMask != 0 && (state & numLockMask) != 0) mod |= KMOD_NUM;
  key.mod = static_cast<Uint16>(mod);
  return key;
}

}  // namespace ituma
