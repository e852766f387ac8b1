// The small helpers that every question of a game shares: printing a line at
// its cell in its colour, erasing a message line with BlankLine, and telling
// an answer key from the others.
#pragma once

#include <string>
#include <string_view>

#include "editions/Edition.h"
#include "match/Match.h"

namespace ituma {

// The message rows of the board screen, the same in both editions.
inline constexpr int kTurnRow = 19;
inline constexpr int kResultRow = 20;
inline constexpr int kBoxLineRow = 21;
inline constexpr int kQuestionRow = 23;

// BlankLine over a message line, from `column` on, in the colour of the text
// printed last (an erasing line shows nothing, but it keeps to the colour
// like every print), or in `colour` where one is set first.
inline void EraseLine(Program& p, int row, int column) {
  p.io.MoveCursor(row, column);
  p.io.PrintText(p.texts.BlankLine);
}
inline void EraseLine(Program& p, int row, int column, int colour) {
  PrintAt(p.io, row, column, colour, p.texts.BlankLine);
}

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
