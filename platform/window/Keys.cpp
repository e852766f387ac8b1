#include "platform/window/Keys.h"

#include "platform/Cp437.h"

namespace ituma {

namespace {

std::string Extended(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

// The PC scan codes of the keys without a character.
int ScanCodeOf(SDL_Keycode sym, bool numLock) {
  switch (sym) {
    case SDLK_UP:
      return 72;
    case SDLK_DOWN:
      return 80;
    case SDLK_LEFT:
      return 75;
    case SDLK_RIGHT:
      return 77;
    case SDLK_HOME:
      return 71;
    case SDLK_END:
      return 79;
    case SDLK_PAGEUP:
      return 73;
    case SDLK_PAGEDOWN:
      return 81;
    case SDLK_INSERT:
      return 82;
    case SDLK_DELETE:
      return 83;
    default:
      break;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F10) return 59 + static_cast<int>(sym - SDLK_F1);
  // Without Num Lock the keypad's digits are the cursor keys.
  if (!numLock) {
    switch (sym) {
      case SDLK_KP_8:
        return 72;
      case SDLK_KP_2:
        return 80;
      case SDLK_KP_4:
        return 75;
      case SDLK_KP_6:
        return 77;
      case SDLK_KP_7:
        return 71;
      case SDLK_KP_1:
        return 79;
      case SDLK_KP_9:
        return 73;
      case SDLK_KP_3:
        return 81;
      case SDLK_KP_0:
        return 82;
      case SDLK_KP_PERIOD:
        return 83;
      default:
        break;
    }
  }
  return 0;
}

// Decodes one UTF-8 sequence at `s`, advancing it; U+FFFD for a bad one.
char32_t NextCodePoint(const unsigned char*& s) {
  const unsigned char c = *s++;
  if (c < 0x80) return c;
  int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (more < 0) return 0xFFFD;
  char32_t cp = c & (0x3F >> more);
  for (; more > 0; --more) {
    if ((*s & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (*s++ & 0x3F);
  }
  return cp;
}

}  // namespace

bool IsFullScreenKey(const SDL_Keysym& key) {
  if (key.sym == SDLK_F11) return true;
  return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0;
}

std::string KeyPressText(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "\r";
    case SDLK_SPACE:
      return " ";
    case SDLK_ESCAPE:
      return "\x1b";
    case SDLK_BACKSPACE:
      return "\b";
    case SDLK_TAB:
      return (key.mod & KMOD_SHIFT) ? Extended(15) : "\t";
    default:
      break;
  }
  if (const int scan = ScanCodeOf(key.sym, (key.mod & KMOD_NUM) != 0)) return Extended(scan);
  // Ctrl with a letter types the control character, as the PC keyboard does.
  if ((key.mod & KMOD_CTRL) && !(key.mod & KMOD_ALT) && key.sym >= SDLK_a && key.sym <= SDLK_z) {
    return std::string(1, static_cast<char>(key.sym - SDLK_a + 1));
  }
  return "";
}

void TextInputKeys(const char* utf8, std::vector<std::string>& keys) {
  const auto* s = reinterpret_cast<const unsigned char*>(utf8);
  while (*s) {
    const char32_t cp = NextCodePoint(s);
    if (cp == U' ' || cp < 0x20 || cp == 0x7F) continue;
    const int c = UnicodeToCp437(cp);
    if (c > 0) keys.emplace_back(1, static_cast<char>(c));
  }
}

}  // namespace ituma
