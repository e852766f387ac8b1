#include "platform/web/KeyNames.h"

#include <array>

#include "pc/PcKeys.h"
#include "pc/Utf8.h"

namespace ituma {

namespace {

struct Named {
  std::string_view name;
  ScanCode scan;
};

// The keys without a character. Without Num Lock the keypad's keys have
// these names too; its 5 is "Clear".
constexpr std::array<Named, 21> kExtended = {{
    {"ArrowUp", ScanCode::kUp},     {"ArrowDown", ScanCode::kDown},
    {"ArrowLeft", ScanCode::kLeft}, {"ArrowRight", ScanCode::kRight},
    {"Home", ScanCode::kHome},      {"End", ScanCode::kEnd},
    {"PageUp", ScanCode::kPageUp},  {"PageDown", ScanCode::kPageDown},
    {"Insert", ScanCode::kInsert},  {"Delete", ScanCode::kDelete},
    {"Clear", ScanCode::kKeypad5},  {"F1", ScanCode::kF1},
    {"F2", ScanCode::kF2},          {"F3", ScanCode::kF3},
    {"F4", ScanCode::kF4},          {"F5", ScanCode::kF5},
    {"F6", ScanCode::kF6},          {"F7", ScanCode::kF7},
    {"F8", ScanCode::kF8},          {"F9", ScanCode::kF9},
    {"F10", ScanCode::kF10},
}};

bool IsLetter(char32_t cp) { return (cp >= U'a' && cp <= U'z') || (cp >= U'A' && cp <= U'Z'); }

}  // namespace

std::string KeyOfKeyName(std::string_view name, int modifiers) {
  const bool shift = (modifiers & kBrowserShift) != 0;
  const bool ctrl = (modifiers & kBrowserCtrl) != 0;
  const char32_t cp = OnlyCodePoint(name);
  if (ctrl) {
    // Ctrl with a letter types the control character, as the PC keyboard
    // does; the browser keeps Ctrl's other keys.
    return cp != kNotUtf8 && IsLetter(cp) ? ControlKey(static_cast<char>(cp)) : "";
  }
  if (cp != kNotUtf8) return cp < 0x20 ? "" : CharacterKey(cp);
  if (name == "Enter") return std::string(1, kEnterKey);
  if (name == "Escape" || name == "Esc") return std::string(1, kEscapeKey);
  if (name == "Backspace") return std::string(1, kBackspaceKey);
  if (name == "Tab") return shift ? ExtendedKey(ScanCode::kShiftTab) : std::string(1, kTabKey);
  for (const Named& k : kExtended) {
    if (k.name == name) return ExtendedKey(k.scan);
  }
  return "";
}

}  // namespace ituma
