// The whole program on the terminal, in tmux.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <tuple>

#include "ProgramInTmux.h"

namespace ituma::test {
namespace {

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

// A terminal too small is asked to grow in the edition's words, the sizes
// whole on a line however narrow it is; the screen comes back once it has.
TEST_F(ProgramInTmux, AsksForALargerTerminalInTheEditionsWords) {
  program_ = kFrench;
  Start(30, 24);
  ASSERT_TRUE(tmux_->WaitFor([](const Pane& pane) {
    return pane.Row(1).rfind("Agrandissez le terminal \u00E0", 0) == 0 &&
           pane.Row(2).rfind("80 x 24 au moins (il fait", 0) == 0 && pane.Row(3).rfind("30 x 24)", 0) == 0;
  })) << tmux_->Capture().Row(1);
  tmux_->Resize(80, 25);
  ASSERT_TRUE(Shows(""));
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
  ASSERT_TRUE(tmux_->WaitForText("80 x 24"));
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
  ASSERT_TRUE(tmux_->WaitForText("80 x 24"));
  tmux_->Keys("Enter");
  tmux_->Resize(80, 25);
  ASSERT_TRUE(Shows("ENTER ENTER"));
  tmux_->Keys("Enter");
  ASSERT_TRUE(Shows("ENTER ENTER ENTER"));
}

// No screen writes or draws on the last row, so a terminal of 80 x 24 plays
// every screen: the title and menu, the rules pages, the board and a move, an
// abandoned game, the question after it and the farewell.
TEST_F(ProgramInTmux, PlaysEveryScreenInATerminalOf80By24) {
  Start(80, 24);
  ASSERT_TRUE(Shows(""));
  const std::vector<std::pair<std::string, std::string>> steps = {
      {"Space", "SPACE"},                               // the menu's highlight
      {"Enter", "SPACE ENTER"},                         // the rules
      {"Enter", "SPACE ENTER ENTER"},                   // the board
      {"Enter", "SPACE ENTER ENTER ENTER"},             // box A tried
      {"Enter", "SPACE ENTER ENTER ENTER ENTER"},       // and played
      {"Escape", "SPACE ENTER ENTER ENTER ENTER ESC"},  // the game abandoned: play again?
      {"s", "SPACE ENTER ENTER ENTER ENTER ESC s"},     // the farewell
  };
  for (const auto& [key, keys] : steps) {
    tmux_->Keys(key);
    ASSERT_TRUE(Shows(keys));
    EXPECT_FALSE(tmux_->Capture().Contains("Please make")) << keys;
  }
  tmux_->Keys("x");
  EXPECT_TRUE(tmux_->WaitForExit());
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
    EXPECT_EQ(tmux_->Query("#{mouse_standard_flag}#{mouse_sgr_flag}"), "00")
        << c.what << ": the mouse reported";
    EXPECT_EQ(Output("cat " + folder + "/before"), Output("cat " + folder + "/after")) << c.what;
    Output("rm -rf " + folder);
  }
}

}  // namespace
}  // namespace ituma::test

namespace ituma::test {
namespace {

std::vector<std::string> KeyLines(const std::string& trace) {
  std::vector<std::string> keys;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    if (line.find(" key ") != std::string::npos) keys.push_back(line);
  }
  return keys;
}

// A game against the computer recorded in the terminal, then played again
// headless from the record alone: the same screen, the clocks included, and
// every key read at the same moment (to the trace's hundredth of a second).
TEST_F(ProgramInTmux, AGameRecordedAgainstTheComputerPlaysAgainHeadless) {
  std::string dir = Output("mktemp -d");
  dir.pop_back();
  const std::string record = dir + "/game.keys", trace = dir + "/live.trace";
  Start(80, 25,
        Command() + " --terminal --computer north --level 2 --record " + record + " --trace " + trace);
  ASSERT_TRUE(tmux_->WaitForText("Play"));
  tmux_->Keys("Enter");
  for (const char* south : {"Space Enter", "Enter", "Space Space Enter"}) {
    ASSERT_TRUE(tmux_->WaitForText("SOUTH'S TURN"));
    std::this_thread::sleep_for(std::chrono::milliseconds(700));  // a clock that runs a while
    // One key at a time, each once the screen has shown what the one before
    // did (the program draws it as its next wait begins): a key sent sooner
    // would be typed ahead, and that wait would throw it away. The screen
    // below the clocks' rows is what a key changes.
    const auto belowClocks = [](const Pane& p) {
      return std::make_tuple(std::vector<std::u32string>(p.characters.begin() + 3, p.characters.end()),
                             std::vector<std::vector<int>>(p.foreground.begin() + 3, p.foreground.end()),
                             std::vector<std::vector<int>>(p.background.begin() + 3, p.background.end()));
    };
    std::istringstream keys(south);
    for (std::string key; keys >> key;) {
      const auto before = belowClocks(tmux_->Capture());
      tmux_->Keys(key);
      EXPECT_TRUE(tmux_->WaitFor([&](const Pane& pane) { return belowClocks(pane) != before; }))
          << south << ": " << key << " showed nothing";
    }
    ASSERT_TRUE(tmux_->WaitForText("OK?")) << south << "\n"
                                           << [&] {
                                                std::string rows;
                                                const Pane p = tmux_->Capture();
                                                for (int r = 1; r <= 25; ++r) rows += p.Row(r) + "\n";
                                                return rows;
                                              }();
    tmux_->Keys("y");
    ASSERT_TRUE(tmux_->WaitForText("NORTH'S TURN")) << "the computer's turn";
  }
  ASSERT_TRUE(tmux_->WaitForText("SOUTH'S TURN"));
  std::this_thread::sleep_for(std::chrono::milliseconds(1300));
  tmux_->Keys("Escape");
  ASSERT_TRUE(tmux_->WaitForText("PLAY AGAIN"));
  const Pane last = tmux_->Capture();
  tmux_->Keys("C-c");  // stopped at the question, where the clocks stand still
  ASSERT_TRUE(tmux_->WaitForExit());

  std::ifstream in(record);
  std::string header;
  std::getline(in, header);
  const std::string start = header.substr(header.find("--start-time ") + 13, 8);
  EXPECT_EQ(header, "# " + std::string(program_ == kEnglish ? "ituma_en" : "ituma_fr") +
                        " --headless --start-time " + start + " --keys @" + record);
  const std::string replay = Output(program_ + " --headless --start-time " + start + " --keys @" + record +
                                    " --trace " + dir + "/replay.trace");
  const Dump dump = ParseDump(replay);
  EXPECT_EQ(Difference(last, dump, /*clocks=*/true), "");
  EXPECT_NE(last.Row(2).find_first_of("123456789"), std::string::npos) << "a clock has run: " << last.Row(2);
  const auto live = KeyLines(Output("cat " + trace)),
             again = KeyLines(Output("cat " + dir + "/replay.trace"));
  EXPECT_EQ(live, again);
  EXPECT_GT(live.size(), 15u) << "the person's keys and the computer's";
  Output("rm -rf " + dir);
}

}  // namespace
}  // namespace ituma::test
