// Telling an answer key from the others, at every question of a game.
#pragma once

#include <string_view>

#include "editions/Edition.h"
#include "pc/PcKeys.h"

namespace ituma {

inline bool IsLetter(std::string_view key, const AnswerKeys& letters) { return letters.Is(key); }

// ENTER always means the answer shown in upper case in the question.
inline bool IsLetterOrEnter(std::string_view key, const AnswerKeys& letters) {
  return letters.Is(key) || keys::kEnter.Is(key);
}

inline bool IsEscape(std::string_view key) { return keys::kEscape.Is(key); }

}  // namespace ituma
