/*
 * Turns SDL keyboard events into the PC's key texts, with the work split so that one keystroke is
 * not counted twice. A press is tried against the fixed keys, then the extended keys, then Ctrl
 * with a letter, and an empty string means it gave nothing. What is typed as text goes the other
 * way, decoded one code point at a time and appended to the caller's list. No state is kept
 * between calls: Num Lock, Shift, Ctrl and Alt are read from the event itself.
 */
#include "platform/window/Keys.h"

#include "pc/PcKeys.h"
#include "pc/Utf8.h"

namespace ituma {

namespace {

// The extended keys among SDL's keys, and the keypad's without Num Lock.
std::string ExtendedKeyOf(SDL_Keycode sym, bool numLock) {
  switch (sym) {
    case SDLK_UP:
      return ExtendedKey(ScanCode::kUp);
    case SDLK_DOWN:
      return ExtendedKey(ScanCode::kDown);
    case SDLK_LEFT:
      return ExtendedKey(ScanCode::kLeft);
    case SDLK_RIGHT:
      return ExtendedKey(ScanCode::kRight);
    case SDLK_HOME:
      return ExtendedKey(ScanCode::kHome);
    case SDLK_END:
      return ExtendedKey(ScanCode::kEnd);
    case SDLK_PAGEUP:
      return ExtendedKey(ScanCode::kPageUp);
    case SDLK_PAGEDOWN:
      return ExtendedKey(ScanCode::kPageDown);
    case SDLK_INSERT:
      return ExtendedKey(ScanCode::kInsert);
    case SDLK_DELETE:
      return ExtendedKey(ScanCode::kDelete);
    default:
      break;
  }
  // SDL numbers F1 to F10 in a row, so the distance from F1 gives the key: F10 is 9 further on,
  // and 1 + 9 makes 10. F11 falls outside and yields "".
  if (sym >= SDLK_F1 && sym <= SDLK_F10) return ExtendedKey(FunctionKey(1 + static_cast<int>(sym - SDLK_F1)));
  // Without Num Lock the keypad's digits are the cursor keys (with Num
  // Lock they come as text).
  if (!numLock) {
    switch (sym) {
      case SDLK_KP_8:
        return ExtendedKey(ScanCode::kUp);
      case SDLK_KP_2:
        return ExtendedKey(ScanCode::kDown);
      case SDLK_KP_4:
        return ExtendedKey(ScanCode::kLeft);
      case SDLK_KP_6:
        return ExtendedKey(ScanCode::kRight);
      case SDLK_KP_7:
        return ExtendedKey(ScanCode::kHome);
      case SDLK_KP_1:
        return ExtendedKey(ScanCode::kEnd);
      case SDLK_KP_9:
        return ExtendedKey(ScanCode::kPageUp);
      case SDLK_KP_3:
        return ExtendedKey(ScanCode::kPageDown);
      case SDLK_KP_0:
        return ExtendedKey(ScanCode::kInsert);
      case SDLK_KP_PERIOD:
        return ExtendedKey(ScanCode::kDelete);
      case SDLK_KP_5:
        return ExtendedKey(ScanCode::kKeypad5);
      default:
        break;
    }
  }
  return "";
}

}  // namespace

// To be asked before KeyPressText, which does not look at Alt for ENTER and would return Alt+Enter
// as a plain ENTER.
bool IsFullScreenKey(const SDL_Keysym& key) {
  if (key.sym == SDLK_F11) return true;
  return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0;
}

std::string KeyPressText(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return std::string(1, kEnterKey);
    case SDLK_SPACE:
      return " ";
    case SDLK_ESCAPE:
      return std::string(1, kEscapeKey);
    case SDLK_BACKSPACE:
      return std::string(1, kBackspaceKey);
    case SDLK_TAB:
      return (key.mod & KMOD_SHIFT) ? ExtendedKey(ScanCode::kShiftTab) : std::string(1, kTabKey);
    default:
      break;
  }
  if (std::string extended = ExtendedKeyOf(key.sym, (key.mod & KMOD_NUM) != 0); !extended.empty())
    return extended;
  // Ctrl with a letter types the control character, as the PC keyboard does.
  if ((key.mod & KMOD_CTRL) && !(key.mod & KMOD_ALT) && key.sym >= SDLK_a && key.sym <= SDLK_z) {
    // SDL's letter keycodes are the lower-case ASCII values whatever Shift says, so the cast loses
    // nothing. With Alt held as well the press yields "", leaving a character typed that way to
    // text input.
    return ControlKey(static_cast<char>(key.sym));
  }
  return "";
}

void TextInputKeys(const char* utf8, std::vector<std::string>& keys) {
  const std::string_view text(utf8);
  std::size_t i = 0;
  while (i < text.size()) {
    // NextCodePoint moves i on; the loop has no other step, so the continue below relies on it.
    const char32_t cp = NextCodePoint(text, i);
    if (cp == U' ' || cp == kNotUtf8) continue;  // SPACE comes from the key press
    if (std::string key = CharacterKey(cp); !key.empty()) keys.push_back(std::move(key));
  }
}

}  // namespace ituma
