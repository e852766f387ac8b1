// --drawing: the boxes and rings as even outlines of line characters or of
// ASCII, the same on every screen and in both editions, or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ProgramInTmux.h"
#include "tests/support/Contrast.h"

namespace ituma::test {
namespace {

// The menu's frame and the title's boxes, then the board's pits and stores
// (rows 6-14, the same in both editions), in ASCII.
const char* const kAsciiMenu[] = {
    "                                +-----------+",
    "                                | Play      |",
    "                                |   Rules   |",
    "     +---------------+          |       End |       +-----------------+------+",
    "     |EGA - 16 colors|          +-----------+       |(c) L.MAKOWE 1989| V.1.9|",
    "     +---------------+                              +-----------------+------+",
};
const char* const kAsciiBoard[] = {
    "  .------. +--------------------------------------------------------+.--------.",
    "  (      ) |    .------..------..------..------..------..------.    |(        )",
    "  (      ) |    (  4   )(  4   )(  4   )(  4   )(  4   )(  4   )    |(        )",
    "  '------' |    '------''------''------''------''------''------'    |(        )",
    " .--------.|                                                        |'--------'",
    " (        )|    .------..------..------..------..------..------.    | .------.",
    " (        )|    (  4   )(  4   )(  4   )(  4   )(  4   )(  4   )    | (      )",
    " (        )|    '------''------''------''------''------''------'    | '------'",
    " '--------'|                                                        |",
};
// The same rows in line characters, the rings with round corners.
const char* const kLinesBoard[] = {
    "  ╭──────╮ ┌────────────────────────────────────────────────────────┐╭────────╮",
    "  │      │ │    ╭──────╮╭──────╮╭──────╮╭──────╮╭──────╮╭──────╮    ││        │",
    "  │      │ │    │  4   ││  4   ││  4   ││  4   ││  4   ││  4   │    ││        │",
    "  ╰──────╯ │    ╰──────╯╰──────╯╰──────╯╰──────╯╰──────╯╰──────╯    ││        │",
    " ╭────────╮│                                                        │╰────────╯",
    " │        ││    ╭──────╮╭──────╮╭──────╮╭──────╮╭──────╮╭──────╮    │ ╭──────╮",
    " │        ││    │  4   ││  4   ││  4   ││  4   ││  4   ││  4   │    │ │      │",
    " │        ││    ╰──────╯╰──────╯╰──────╯╰──────╯╰──────╯╰──────╯    │ ╰──────╯",
    " ╰────────╯│                                                        │",
};

std::string Trimmed(std::string row) {
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

// The pane's rows `first` on hold `rows`.
template <std::size_t N>
bool RowsAre(const Pane& pane, int first, const char* const (&rows)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if (Trimmed(pane.Row(first + static_cast<int>(i))) != rows[i]) return false;
  }
  return true;
}

template <std::size_t N>
std::string Rows(const Pane& pane, int first) {
  std::string out;
  for (std::size_t i = 0; i < N; ++i) out += pane.Row(first + static_cast<int>(i)) + "\n";
  return out;
}

class Drawing : public ProgramInTmux {
 protected:
  // The program with `options` under `environment`, at its menu.
  void StartWith(const std::string& options, const std::string& environment = "LANG=C.UTF-8") {
    Start(80, 25, "env -u LC_ALL -u LC_CTYPE " + environment + " " + Command() + " --terminal " + options);
    ASSERT_TRUE(tmux_->WaitForText(program_ == kEnglish ? "Rules" : "gles"));
  }
  void ToTheBoard() {
    tmux_->Keys("Enter");
    ASSERT_TRUE(tmux_->WaitForText(program_ == kEnglish ? "TURN" : "JOUER"));
  }
};

TEST_F(Drawing, AsciiDrawsEvenBoxesAndRings) {
  StartWith("--drawing ascii");
  ASSERT_TRUE(tmux_->WaitFor([](const Pane& pane) { return RowsAre(pane, 19, kAsciiMenu); }))
      << Rows<6>(tmux_->Capture(), 19);
  ToTheBoard();
  ASSERT_TRUE(tmux_->WaitFor([](const Pane& pane) { return RowsAre(pane, 6, kAsciiBoard); }))
      << Rows<9>(tmux_->Capture(), 6);
  const Pane board = tmux_->Capture();
  EXPECT_EQ(Trimmed(board.Row(1)),
            "   +-----+                                                            +-----+");
  EXPECT_EQ(board.Text(15, 12, 58), "+--------------------------------------------------------+");
  for (const auto& row : board.characters) {
    for (char32_t c : row) ASSERT_LT(c, 0x80u) << "a character outside ASCII";
  }
}

// The other edition's board has the same shapes; its own texts sit round them.
TEST_F(Drawing, BothEditionsDrawTheSameShapes) {
  program_ = kFrench;
  StartWith("--drawing ascii");
  ToTheBoard();
  ASSERT_TRUE(tmux_->WaitFor([](const Pane& pane) { return RowsAre(pane, 6, kAsciiBoard); }))
      << Rows<9>(tmux_->Capture(), 6);
  EXPECT_EQ(Trimmed(tmux_->Capture().Row(1)),
            "  +-----+                                                             +-----+");
}

TEST_F(Drawing, LinesDrawEvenBoxesAndRoundRings) {
  StartWith("--drawing lines");
  ToTheBoard();
  ASSERT_TRUE(tmux_->WaitFor([](const Pane& pane) { return RowsAre(pane, 6, kLinesBoard); }))
      << Rows<9>(tmux_->Capture(), 6);
}

// The Linux console, whose fonts have no braille nor every arc, gets the
// lines with square corners by default.
TEST_F(Drawing, TheLinuxConsoleGetsSquareLinesByDefault) {
  StartWith("", "LANG=C.UTF-8 TERM=linux");
  ToTheBoard();
  ASSERT_TRUE(tmux_->WaitFor([](const Pane& pane) {
    return Trimmed(pane.Row(7)) ==
           "  │      │ │    ┌──────┐┌──────┐┌──────┐┌──────┐┌──────┐┌──────┐    ││        │";
  })) << Rows<9>(tmux_->Capture(), 6);
}

// None: the screen holds the text alone, as the headless run's dump has it,
// and each box's letter in its ring two cells before its count, so that a
// count row read alone tells its boxes apart, an empty one included.
TEST_F(Drawing, NoneLeavesOnlyTheTextAndTheBoxesLetters) {
  StartWith("--drawing none");
  ASSERT_TRUE(Shows(""));
  tmux_->Keys("Enter");
  Dump board = Headless(program_, "ENTER");
  for (int k = 0; k < 6; ++k) {
    const std::size_t column = static_cast<std::size_t>(16 + 8 * k);
    board.characters[11][column] = static_cast<char32_t>(U'A' + k);
    board.characters[7][column] = static_cast<char32_t>(U'f' - k);
    board.colours[11][column] = board.colours[7][column] = 'a';
  }
  std::string difference;
  ASSERT_TRUE(tmux_->WaitFor([&](const Pane& pane) {
    return (difference = Difference(pane, board)).empty();
  })) << difference;
  const Pane pane = tmux_->Capture();
  EXPECT_EQ(Trimmed(pane.Row(12)), "                A  4    B  4    C  4    D  4    E  4    F  4");
  EXPECT_EQ(Trimmed(pane.Row(8)), "                f  4    e  4    d  4    c  4    b  4    a  4");
  for (const auto& row : pane.characters) {
    for (char32_t c : row) ASSERT_FALSE(c >= 0x2500 && c <= 0x28FF) << "drawing in U+" << std::hex << int(c);
  }
  // After SOUTH's C, C's count is blank and its letter still there.
  // Each key once the one before has shown (a key typed ahead is thrown
  // away); the rows below the clocks' are what a key changes.
  const auto belowClocks = [](const Pane& p) {
    return std::make_pair(std::vector<std::u32string>(p.characters.begin() + 3, p.characters.end()),
                          std::vector<std::vector<int>>(p.foreground.begin() + 3, p.foreground.end()));
  };
  for (const char* key : {"Space", "Space", "Enter"}) {
    const auto before = belowClocks(tmux_->Capture());
    tmux_->Keys(key);
    ASSERT_TRUE(tmux_->WaitFor([&](const Pane& p) { return belowClocks(p) != before; })) << key;
  }
  ASSERT_TRUE(tmux_->WaitForText("(Y/n)"));
  tmux_->Keys("y");
  EXPECT_TRUE(tmux_->WaitFor([](const Pane& p) {
    return Trimmed(p.Row(12)) == "                A  4    B  4    C       D  5    E  5    F  5";
  })) << tmux_->Capture().Row(12);
}

// Braille outside UTF-8 cannot be shown: the program says so and starts
// nothing.
TEST_F(Drawing, BrailleNeedsUtf8) {
  Start(80, 25,
        "env -u LC_ALL -u LC_CTYPE LANG=C " + Command() +
            " --terminal --drawing braille; echo status $?; sleep 60");
  EXPECT_TRUE(tmux_->WaitForText("--drawing braille needs a UTF-8 locale")) << tmux_->Capture().Row(1);
  EXPECT_TRUE(tmux_->WaitForText("status 2"));
}

// --palette high-contrast on a terminal of 24-bit colour: every character of
// the menu's screen (the title's label in each of its colours) at 7:1 or
// more against the black, but the lit item's, shown reversed: black on a
// white bar that follows SPACE from item to item.
TEST_F(Drawing, HighContrastColoursReachTheTerminal) {
  Start(80, 25,
        "env -u LC_ALL -u LC_CTYPE -u DISPLAY -u WAYLAND_DISPLAY LANG=C.UTF-8 COLORTERM=truecolor " +
            program_ + " --terminal --drawing lines --palette high-contrast");
  ASSERT_TRUE(tmux_->WaitForText("Rules"));
  const Pane pane = tmux_->Capture();
  int seen = 0;
  for (int row = 1; row <= pane.height; ++row) {
    for (int column = 1; column <= pane.width; ++column) {
      if (pane.At(row, column) == U' ') continue;
      const int colour = pane.Foreground(row, column);
      ASSERT_TRUE(colour & 0x1000000) << row << "," << column << ": not a 24-bit colour";
      const int background = pane.Background(row, column);
      const bool reversed = background != -1 && background != 0x1000000;
      EXPECT_EQ(reversed, row == 20 && column >= 35 && column <= 38) << row << "," << column;
      EXPECT_GE(test::Contrast(static_cast<std::uint32_t>(colour & 0xFFFFFF),
                               static_cast<std::uint32_t>(reversed ? background & 0xFFFFFF : 0)),
                7.0)
          << row << "," << column << std::hex << " " << colour;
      ++seen;
    }
  }
  EXPECT_GT(seen, 100);
  // The lit item reversed: a white bar where the others have black, which
  // stands out from them by far more than white from their grey.
  const auto bar = [](const Pane& p, int row, int column) { return p.Background(row, column) == 0x1FFFFFF; };
  EXPECT_TRUE(bar(pane, 20, 35) && bar(pane, 20, 38) && !bar(pane, 20, 40) && !bar(pane, 21, 37));
  tmux_->Keys("Space");
  ASSERT_TRUE(tmux_->WaitFor([&](const Pane& p) {
    return bar(p, 21, 37) && bar(p, 21, 41) && !bar(p, 20, 35);
  })) << tmux_->Capture().Row(21);
  EXPECT_FALSE(bar(tmux_->Capture(), 21, 35));
}

}  // namespace
}  // namespace ituma::test
