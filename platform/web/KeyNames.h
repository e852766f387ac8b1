// The keys of the browser: a keydown event's key name (its `key`: "Enter",
// "ArrowUp", "é", ...) and modifiers as the program's key. Page.js hands the
// names over as they come; the translation is here, in the program, where
// it shares the PC's key vocabulary with the other back ends.
#pragma once

#include <string>
#include <string_view>

namespace ituma {

// The page's modifier bits of a key name.
inline constexpr int kBrowserShift = 1;
inline constexpr int kBrowserCtrl = 2;

// The key of a key name with its modifiers, or "" for a name the program
// has no key for.
std::string KeyOfKeyName(std::string_view name, int modifiers);

}  // namespace ituma
