// Telling an answer key from the others, at every question of a game.
#pragma once

#include <string>
#include <string_view>

#include "editions/Edition.h"
#include "match/Match.h"

namespace ituma {

// A key is one of the two cases of an answer letter. Extended keys are two
// characters long and so never match.
inline bool IsLetter(const std::string& key, const AnswerKeys& letters) {
  return key.size() == 1 && (key[0] == letters.upper || key[0] == letters.lower);
}

// ENTER always means the answer shown in upper case in the question.
inline bool IsLetterOrEnter(const Program& p, const std::string& key, const AnswerKeys& letters) {
  return IsLetter(key, letters) || key == p.texts.EnterKey;
}

inline bool IsEscape(const Program& p, const std::string& key) { return key == p.texts.EscapeKey; }

}  // namespace ituma
