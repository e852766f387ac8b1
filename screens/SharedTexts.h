// The texts that the questions compare keys with and erase lines with.
#pragma once

#include <string>

namespace ituma {

struct SharedTexts {
  std::string SpaceKey;   // character 32, set by TitleScreen
  std::string EnterKey;   // character 13, set by TitleScreen
  std::string EscapeKey;  // character 27, set by DrawBoardScreen
  std::string BlankLine;  // the edition's number of spaces, set by TitleScreen
};

}  // namespace ituma
