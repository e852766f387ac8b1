// The whole program on the terminal, in tmux, and what it shows compared
// with the headless run of the same keys: the same character in the
// terminal's colour for its palette colour.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Tmux.h"

namespace ituma::test {

extern const std::string kEnglish;
extern const std::string kFrench;

// The screen of a headless run: 25 rows of characters and of colours.
struct Dump {
  std::vector<std::u32string> characters;
  std::vector<std::string> colours;
};

std::u32string Decode(const std::string& text);
// The screen of a dump's text.
Dump ParseDump(const std::string& text);
Dump Headless(const std::string& program, const std::string& keys);

// The first printed cell the pane shows otherwise than the dump, or "".
// The clocks' digits are left out unless asked for: the terminal's run is in
// real time, the headless run's in virtual time.
std::string Difference(const Pane& pane, const Dump& dump, bool clocks = false);

class ProgramInTmux : public ::testing::Test {
 protected:
  void SetUp() override;
  // The program in a pane of its own, or inside `wrapped` (a shell command).
  void Start(int width, int height, const std::string& wrapped = "");
  // The command that starts the program, without the desktop's variables.
  std::string Command() const;
  // Waits until the pane shows what the headless run of `keys` ends on.
  ::testing::AssertionResult Shows(const std::string& keys, double seconds = 30);
  std::string program_ = kEnglish;
  std::unique_ptr<Tmux> tmux_;
};

}  // namespace ituma::test
