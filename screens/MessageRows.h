// Where the lines of the message rows under the board stand, and their
// colours: the same in both editions. The cells that moved with an edition's
// texts are in its Edition record.
#pragma once

namespace ituma::rows {

inline constexpr int kTurn = 19;
inline constexpr int kResult = 20;
inline constexpr int kBoxLine = 21;
inline constexpr int kUnderBoxLine = 22;
inline constexpr int kQuestion = 23;  // also the ESC hint's row

// Where the lines begin.
inline constexpr int kEscHintColumn = 4;
inline constexpr int kBoxLineColumn = 32;
inline constexpr int kQuestionColumn = 36;
inline constexpr int kFreeChoiceHintColumn = 29;
inline constexpr int kFamineColumn = 37;
inline constexpr int kTakesAllColumn = 33;
inline constexpr int kFamineQuestionColumn = 37;
inline constexpr int kFamineHintColumn = 29;

// Where the erasures begin.
inline constexpr int kTurnEraseColumn = 33;        // before the turn line
inline constexpr int kFamineTurnEraseColumn = 32;  // before the famine's announcement
inline constexpr int kDialogueEraseColumn = 25;    // a question, a hint, the box line
inline constexpr int kMoveTurnEraseColumn = 31;    // the turn line, once the move is made
inline constexpr int kRefusedBoxLineColumn = 32;   // a refused move's box line
inline constexpr int kRefusedQuestionColumn = 30;  // and its question
inline constexpr int kFamineQuestionEraseColumn = 31;
inline constexpr int kResultEraseColumn = 18;  // the turn and box lines before a result
inline constexpr int kEndEraseColumn = 20;     // the rest before a result, or after an abandon

inline constexpr int kMessageColour = 14;
inline constexpr int kBoxLetterColour = 7;
inline constexpr int kHintColour = 12;
inline constexpr int kResultColour = 13;
inline constexpr int kNameFrameColour = 13;
inline constexpr int kResultFrameColour = 14;
inline constexpr int kPlayAgainColour = 11;
inline constexpr int kPlainColour = 7;
inline constexpr int kOfferedCountColour = 15;

}  // namespace ituma::rows
