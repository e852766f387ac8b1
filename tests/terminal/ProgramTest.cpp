// The whole program on the terminal, in tmux. What a printed cell shows is
// checked against the headless run of the same keys: the same character in
// the terminal's colour for its palette colour.
#include <gtest/gtest.h>

#include <sstream>

#include "Tmux.h"
#include "platform/Utf8.h"
#include "platform/terminal/Painter.h"

namespace ituma::test {
namespace {

using terminal::AnsiColour;

const std::string kEnglish = ITUMA_EN;
const std::string kFrench = ITUMA_FR;

// The screen of a headless run: 25 rows of characters and of colours.
struct Dump {
  std::vector<std::u32string> characters;
  std::vector<std::string> colours;
};

std::u32string Decode(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) out += NextCodePoint(text, i);
  return out;
}

Dump Headless(const std::string& program, const std::string& keys) {
  std::istringstream lines(Output(program + " --headless --keys " + Quoted(keys)));
  Dump dump;
  std::string line;
  for (int row = 0; row < 25 && std::getline(lines, line); ++row) dump.characters.push_back(Decode(line));
  std::getline(lines, line);  // --
  for (int row = 0; row < 25 && std::getline(lines, line); ++row) dump.colours.push_back(line);
  return dump;
}

// The first printed cell the pane shows otherwise than the dump, or "".
// The clocks' digits are left out: the terminal's run in real time.
std::string Difference(const Pane& pane, const Dump& dump) {
  if (dump.characters.size() != 25 || dump.colours.size() != 25) return "no dump";
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const char colour = dump.colours[row - 1][column - 1];
      const char32_t character = dump.characters[row - 1][column - 1];
      if (row <= 3 && character >= U'0' && character <= U'9') continue;
      const char32_t shown = pane.At(row, column);
      if (colour == '.' || character == U' ') {
        // No text there: a blank, or the drawing under it.
        if (shown == U' ' || (shown >= 0x2800 && shown <= 0x28FF)) continue;
        return "row " + std::to_string(row) + " column " + std::to_string(column) + " should hold no text\n" +
               pane.Row(row);
      }
      const int expected =
          AnsiColour(static_cast<std::uint8_t>(std::stoi(std::string(1, colour), nullptr, 16)));
      if (shown != character || pane.Foreground(row, column) != expected) {
        std::ostringstream out;
        out << "row " << row << " column " << column << ": wanted U+" << std::hex << int(character) << " in "
            << std::dec << expected << ", shows U+" << std::hex << int(pane.At(row, column)) << " in "
            << std::dec << pane.Foreground(row, column) << "\n"
            << pane.Row(row);
        return out.str();
      }
    }
  }
  return "";
}

class ProgramInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed: the terminal is not tried";
  }
  void Start(int width, int height, const std::string& wrapped = "") {
    const std::string program = "env -u COLORTERM -u DISPLAY -u WAYLAND_DISPLAY " + program_;
    tmux_ = std::make_unique<Tmux>(width, height, wrapped.empty() ? program : wrapped);
  }
  // Waits until the pane shows what the headless run of `keys` ends on.
  ::testing::AssertionResult Shows(const std::string& keys, double seconds = 30) {
    const Dump dump = Headless(program_, keys);
    std::string difference;
    if (tmux_->WaitFor([&](const Pane& pane) { return (difference = Difference(pane, dump)).empty(); },
                       seconds)) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "after \"" << keys << "\": " << difference;
  }
  std::string program_ = kEnglish;
  std::unique_ptr<Tmux> tmux_;
};

TEST_F(ProgramInTmux, ShowsTheMenuAndTheBoardAndPlaysAMove) {
  Start(80, 25);
  ASSERT_TRUE(Shows(""));  // the menu, after the title
  EXPECT_TRUE(tmux_->Capture().Contains("Play"));
  tmux_->Keys("Enter");
  ASSERT_TRUE(Shows("ENTER"));  // the board
  const Pane board = tmux_->Capture();
  EXPECT_TRUE(board.Contains("SOUTH'S TURN")) << board.Row(19);
  // The rings of the boxes and the board's frame are drawn in braille.
  int braille = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column)
      braille += board.At(row, column) >= 0x2800 && board.At(row, column) <= 0x28FF;
  }
  EXPECT_GT(braille, 400);
  // Box A chosen and the move confirmed: NORTH's turn on the new board.
  tmux_->Keys("Enter");
  ASSERT_TRUE(Shows("ENTER ENTER"));
  tmux_->Keys("Enter");
  ASSERT_TRUE(Shows("ENTER ENTER ENTER"));
  EXPECT_TRUE(tmux_->Capture().Contains("NORTH'S TURN"));
}

// Many screens in a row, each drawn over the last by its changes only: no
// cell is left behind. The moves include a capture.
TEST_F(ProgramInTmux, PlaysMovesWithACaptureWithoutLeavingACellBehind) {
  Start(80, 25);
  ASSERT_TRUE(Shows(""));
  const std::string moves =
      "ENTER ENTER ENTER SPACE ENTER ENTER SPACE SPACE ENTER ENTER ENTER ENTER SPACE ENTER ENTER "
      "SPACE SPACE SPACE ENTER ENTER";
  std::istringstream tokens(moves);
  std::string keys, token;
  while (tokens >> token) {
    tmux_->Keys(token == "ENTER" ? "Enter" : "Space");
    keys += (keys.empty() ? "" : " ") + token;
    ASSERT_TRUE(Shows(keys));
  }
  EXPECT_EQ(tmux_->Capture().Text(12, 5, 3), " 3 ") << "SOUTH's captures";
}

TEST_F(ProgramInTmux, ShowsTheFrenchEditionsAccents) {
  program_ = kFrench;
  Start(80, 25);
  ASSERT_TRUE(Shows(""));
  EXPECT_TRUE(tmux_->Capture().Contains("R\u00E8gles"));
  tmux_->Keys("Enter");
  ASSERT_TRUE(Shows("ENTER"));
}

TEST_F(ProgramInTmux, TellsAnArrowFromEsc) {
  Start(80, 25);
  ASSERT_TRUE(Shows(""));
  tmux_->Keys("Enter");
  ASSERT_TRUE(Shows("ENTER"));
  tmux_->Keys("Up");  // a wrong key at the turn's question, not ESC and two more
  ASSERT_TRUE(Shows("ENTER UP"));
  tmux_->Keys("Escape");  // the game is abandoned at once
  ASSERT_TRUE(Shows("ENTER UP ESC"));
}

TEST_F(ProgramInTmux, AsksForALargerTerminalAndGoesOnWhereItWas) {
  Start(70, 20);
  ASSERT_TRUE(tmux_->WaitForText("80 x 25"));
  EXPECT_TRUE(tmux_->Capture().Contains("70 x 20"));
  tmux_->Resize(80, 25);
  ASSERT_TRUE(Shows(""));
  tmux_->Keys("Enter");
  ASSERT_TRUE(Shows("ENTER"));
  tmux_->Keys("Enter");
  ASSERT_TRUE(Shows("ENTER ENTER"));
  // Too small again in the middle of a move, then large enough; a key
  // pressed blind does not count.
  tmux_->Resize(70, 20);
  ASSERT_TRUE(tmux_->WaitForText("80 x 25"));
  tmux_->Keys("Enter");
  tmux_->Resize(80, 25);
  ASSERT_TRUE(Shows("ENTER ENTER"));
  tmux_->Keys("Enter");
  ASSERT_TRUE(Shows("ENTER ENTER ENTER"));
}

// After a normal end and after Ctrl+C the terminal's modes are as before,
// and the shell's screen and cursor are back.
TEST_F(ProgramInTmux, GivesTheTerminalBack) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> steps;  // key to send, keys the screen must then show
  } cases[] = {
      {"normal end",
       {{"", ""}, {"Space", "SPACE"}, {"Space", "SPACE SPACE"}, {"Enter", "SPACE SPACE ENTER"}, {"x", ""}}},
      {"Ctrl+C", {{"", ""}, {"Enter", "ENTER"}, {"C-c", ""}}},
  };
  for (const Case& c : cases) {
    const std::string dir = Output("mktemp -d");
    const std::string folder = dir.substr(0, dir.size() - 1);
    Start(80, 25,
          "bash -c " + Quoted("trap : INT; echo BEFORE; stty -a > " + folder +
                              "/before; env -u COLORTERM -u DISPLAY -u WAYLAND_DISPLAY " + program_ +
                              "; stty -a > " + folder + "/after; echo AFTER; sleep 60"));
    for (const auto& [key, shows] : c.steps) {
      if (!key.empty()) tmux_->Keys(key);
      if (!shows.empty() || key.empty()) {
        ASSERT_TRUE(Shows(shows)) << c.what;
      }
    }
    ASSERT_TRUE(tmux_->WaitForText("AFTER")) << c.what;
    const Pane pane = tmux_->Capture();
    EXPECT_TRUE(pane.Contains("BEFORE")) << c.what;
    EXPECT_EQ(tmux_->Query("#{alternate_on}"), "0") << c.what;
    EXPECT_EQ(tmux_->Query("#{cursor_flag}"), "1") << c.what;
    EXPECT_EQ(Output("cat " + folder + "/before"), Output("cat " + folder + "/after")) << c.what;
    Output("rm -rf " + folder);
  }
}

}  // namespace
}  // namespace ituma::test
