// The program follows the character set of the locale and of the terminal:
// braille and accents in UTF-8, the terminal's line-drawing set and the
// locale's own letters otherwise (ASCII where it has none), and lines and
// blocks on the Linux console, whose fonts have no braille.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ProgramInTmux.h"

namespace ituma::test {
namespace {

bool Braille(char32_t c) { return c >= 0x2800 && c <= 0x28FF; }
bool LineOrBlock(char32_t c) { return c >= 0x2500 && c <= 0x259F; }

struct Seen {
  std::string bytes;          // what the program wrote to the terminal
  std::u32string characters;  // the rules page and the board, as tmux shows them
};

std::string Slurp(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class CharacterSet : public ProgramInTmux {
 protected:
  // The French rules page, then the board, under `environment`.
  Seen RulesAndBoard(const std::string& environment) {
    program_ = kFrench;
    const std::string record = folder_ + "/bytes";
    Start(80, 25,
          "env -u LC_ALL -u LC_CTYPE -u COLORTERM -u DISPLAY -u WAYLAND_DISPLAY " + environment + " " +
              program_);
    tmux_->Record(record);
    Seen seen;
    EXPECT_TRUE(tmux_->WaitForText("Jeu")) << environment;  // the menu
    tmux_->Keys("Space");
    tmux_->Keys("Enter");
    EXPECT_TRUE(tmux_->WaitForText("(une pour chaque joueur)")) << environment;
    for (const auto& row : tmux_->Capture().characters) seen.characters += row;
    tmux_->Keys("Enter");
    EXPECT_TRUE(tmux_->WaitForText("NORD")) << environment;
    tmux_->WaitFor([](const Pane& pane) { return pane.Contains("SUD"); });
    for (const auto& row : tmux_->Capture().characters) seen.characters += row;
    tmux_.reset();
    seen.bytes = Slurp(record);
    return seen;
  }
  void SetUp() override {
    ProgramInTmux::SetUp();
    const std::string dir = Output("mktemp -d");
    folder_ = dir.substr(0, dir.size() - 1);
  }
  void TearDown() override { Output("rm -rf " + folder_); }
  std::string folder_;
};

TEST_F(CharacterSet, Utf8BrailleAndAccents) {
  const Seen seen = RulesAndBoard("LANG=C.UTF-8");
  EXPECT_NE(seen.characters.find(U"Au d\u00E9part"), std::u32string::npos);
  int braille = 0;
  for (char32_t c : seen.characters) braille += Braille(c);
  EXPECT_GT(braille, 400);
}

TEST_F(CharacterSet, TheLinuxConsoleGetsLinesAndBlocks) {
  const Seen seen = RulesAndBoard("LANG=C.UTF-8 TERM=linux");
  EXPECT_NE(seen.characters.find(U"Au d\u00E9part"), std::u32string::npos);
  int braille = 0, lines = 0;
  for (char32_t c : seen.characters) {
    braille += Braille(c);
    lines += LineOrBlock(c);
  }
  EXPECT_EQ(braille, 0);
  EXPECT_GT(lines, 400);
}

// A plain C locale: nothing but ASCII goes out; the drawing in the line-
// drawing set (shifted out and in), the letters without their accents.
TEST_F(CharacterSet, TheCLocaleGetsAsciiAndTheLineDrawingSet) {
  const Seen seen = RulesAndBoard("LANG=C");
  for (unsigned char byte : seen.bytes) ASSERT_LT(byte, 0x80) << "a byte outside ASCII";
  EXPECT_NE(seen.bytes.find("depart"), std::string::npos);
  EXPECT_NE(seen.characters.find(U"Au depart"), std::u32string::npos);
  EXPECT_GT(std::count(seen.bytes.begin(), seen.bytes.end(), '\x0e'), 20) << "the line-drawing set";
}

// Latin-1 has every letter of the French edition: they go out as its bytes.
TEST_F(CharacterSet, ALatin1LocaleGetsItsOwnLetters) {
  if (Output("command -v localedef").empty()) GTEST_SKIP() << "localedef is not installed";
  Output("localedef -i fr_FR -f ISO-8859-1 " + folder_ + "/fr_FR.ISO-8859-1 2>/dev/null");
  if (Output("LOCPATH=" + folder_ + " LC_ALL=fr_FR.ISO-8859-1 locale charmap 2>/dev/null") !=
      "ISO-8859-1\n") {
    GTEST_SKIP() << "no Latin-1 locale could be made here (the package locales gives its sources)";
  }
  const Seen seen = RulesAndBoard("LOCPATH=" + folder_ + " LANG=fr_FR.ISO-8859-1");
  EXPECT_NE(seen.bytes.find("R\xE8gles"), std::string::npos);
  EXPECT_NE(seen.bytes.find("d\xE9part"), std::string::npos);
  EXPECT_EQ(seen.bytes.find("\xC3"), std::string::npos) << "no UTF-8";
  EXPECT_EQ(seen.bytes.find("\xE2"), std::string::npos) << "no braille";
  EXPECT_GT(std::count(seen.bytes.begin(), seen.bytes.end(), '\x0e'), 20) << "the line-drawing set";
}

}  // namespace
}  // namespace ituma::test
