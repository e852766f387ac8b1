// The PC's key texts from SDL's keyboard events. Keys that type a character
// come from text input (so Shift, Caps Lock and the keyboard layout count);
// ENTER, SPACE, ESC and the keys without a character come from key presses.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace ituma {

// Alt+Enter and F11 belong to the window: they switch full-screen.
bool IsFullScreenKey(const SDL_Keysym& key);

// The key text of a key press, or "" when the press types a character (its
// text input event gives it) or has no meaning on the PC keyboard.
std::string KeyPressText(const SDL_Keysym& key);

// The key texts of a text input event: one per character that code page 437
// has, in order; SPACE is left to the key press.
void TextInputKeys(const char* utf8, std::vector<std::string>& keys);

}  // namespace ituma
