// The mouse in the terminal, in tmux: a whole game played by presses alone
// (what the pane shows after each one is what the headless run of the same
// presses shows), the reporting switched on as the terminal's description
// says, off with --no-mouse, and off again after every way out.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "ProgramInTmux.h"

namespace ituma::test {
namespace {

// The headless token of a press on a text cell.
std::string OnCell(int row, int column) {
  return "CLICK:" + std::to_string((column - 1) * 8 + 4) + "," + std::to_string((row - 1) * 14 + 7);
}

// A left button's press and release on a cell, in xterm's SGR form.
std::string SgrPress(int row, int column) {
  const std::string at = std::to_string(column) + ";" + std::to_string(row);
  return "-l " + Quoted("\x1b[<0;" + at + "M\x1b[<0;" + at + "m");
}

// The same in the X10 form: a byte each for the button, column and row,
// 32 past their values.
std::string X10Press(int row, int column) {
  const auto event = [&](int button) {
    return std::string("\x1b[M") + static_cast<char>(32 + button) + static_cast<char>(32 + column) +
           static_cast<char>(32 + row);
  };
  return "-l " + Quoted(event(0) + event(3));
}

// One mouse event on a cell, as a terminal sends it: `button` 0..2 (left,
// middle, right) or 64 (the wheel's turn up, which has no release).
std::string SgrEvent(int button, bool press, int row, int column) {
  return "-l " + Quoted("\x1b[<" + std::to_string(button) + ";" + std::to_string(column) + ";" +
                        std::to_string(row) + (press ? "M" : "m"));
}
std::string X10Event(int button, bool press, int row, int column) {
  // The X10 form's release names no button.
  return "-l " + Quoted(std::string("\x1b[M") + static_cast<char>(32 + (press ? button : 3)) +
                        static_cast<char>(32 + column) + static_cast<char>(32 + row));
}

// What the pane's program asked of the mouse, as tmux keeps it.
std::string MouseModes(Tmux& tmux) { return tmux.Query("#{mouse_standard_flag}#{mouse_sgr_flag}"); }

TEST_F(ProgramInTmux, PlaysAWholeGameByMousePressesAlone) {
  Start(80, 25, "env TERM=xterm-256color " + Command());
  ASSERT_TRUE(Shows(""));
  EXPECT_EQ(MouseModes(*tmux_), "11") << "xterm's description asks for SGR reporting (1006) with 1000";
  std::string keys;
  const auto press = [&](int row, int column) {
    tmux_->Keys(SgrPress(row, column));
    keys += " " + OnCell(row, column);
    return Shows(keys);
  };
  ASSERT_TRUE(press(20, 38));  // Play
  // Each side plays its leftmost box that holds seeds and confirms it on the
  // box itself (the count's cell), until the question after the game.
  for (int turn = 0; turn < 200; ++turn) {
    const Pane pane = tmux_->Capture();
    if (pane.Contains("(P/s)")) break;
    if (pane.Contains("FAMINE")) {
      ASSERT_TRUE(press(23, 42));
      continue;
    }
    const bool south = pane.Contains("SOUTH'S TURN");
    int column = 0;
    for (int k = 0; k < 6 && column == 0; ++k) {
      const int at = south ? 19 + 8 * k : 19 + 8 * (5 - k);
      const std::string count = pane.Text(south ? 12 : 8, at, 2);
      if (count != "  " && count != "0 ") column = at;
    }
    ASSERT_GT(column, 0) << pane.Row(south ? 12 : 8);
    ASSERT_TRUE(press(south ? 12 : 8, column));
    ASSERT_TRUE(press(south ? 12 : 8, column));
  }
  ASSERT_TRUE(tmux_->Capture().Contains("(P/s)"));
  const Pane question = tmux_->Capture();
  const std::string row = question.Row(23);
  const auto at = row.find("(P/s)");
  ASSERT_NE(at, std::string::npos);
  ASSERT_TRUE(press(23, static_cast<int>(at) + 4));  // S: the farewell
  tmux_->Keys(SgrPress(10, 10));
  EXPECT_TRUE(tmux_->WaitForExit());
}

// A real terminal sends a click's press and its release apart. Neither a
// release nor another button's event may leave the program waiting for the
// next byte: after each one the clock goes on, and after the move the
// computer's turn comes, in SGR's form and in X10's.
TEST_F(ProgramInTmux, ClicksSentAsTerminalsSendThemLeaveTheGameGoing) {
  struct Case {
    const char* form;
    std::string term;  // the TERM that asks for it
    std::string (*event)(int button, bool press, int row, int column);
  } cases[] = {
      {"SGR", "TERM=xterm-256color", SgrEvent},
      {"X10", "", X10Event},
  };
  for (const Case& c : cases) {
    Start(80, 25, "env " + c.term + " " + Command() + " --terminal --computer north --level 1");
    ASSERT_TRUE(tmux_->WaitForText("Play")) << c.form;
    tmux_->Keys("Enter");
    ASSERT_TRUE(tmux_->WaitForText("SOUTH'S TURN")) << c.form;
    const auto clockGoesOn = [&](const std::string& after) {
      const std::string clocks = tmux_->Capture().Row(2);
      return tmux_->WaitFor([&](const Pane& pane) { return pane.Row(2) != clocks; })
                 ? ::testing::AssertionSuccess()
                 : ::testing::AssertionFailure() << c.form << ": the clock stood after " << after;
    };
    // The left button on C: SPACE, SPACE, ENTER, and C's move is offered.
    tmux_->Keys(c.event(0, true, 12, 35));
    ASSERT_TRUE(tmux_->WaitForText("(Y/n)")) << c.form;
    tmux_->Keys(c.event(0, false, 12, 35));
    EXPECT_TRUE(clockGoesOn("the left button's release"));
    tmux_->Keys(c.event(2, true, 1, 40));
    EXPECT_TRUE(clockGoesOn("the right button's press"));
    tmux_->Keys(c.event(2, false, 1, 40));
    EXPECT_TRUE(clockGoesOn("the right button's release"));
    tmux_->Keys(c.event(64, true, 1, 40));
    EXPECT_TRUE(clockGoesOn("the wheel"));
    EXPECT_TRUE(tmux_->Capture().Contains("(Y/n)")) << c.form << ": none of them is a key";
    // Its pit again: yes; the release comes during the computer's turn.
    tmux_->Keys(c.event(0, true, 12, 35));
    ASSERT_TRUE(tmux_->WaitForText("NORTH'S TURN")) << c.form;
    tmux_->Keys(c.event(0, false, 12, 35));
    EXPECT_TRUE(tmux_->WaitForText("SOUTH'S TURN")) << c.form << ": the computer's turn never came";
    EXPECT_TRUE(clockGoesOn("the computer's turn"));
  }
}

// Every way out switches the reporting off, with the rest of the terminal's
// modes; --no-mouse never switches it on.
TEST_F(ProgramInTmux, SwitchesTheMouseOffOnEveryWayOut) {
  struct Case {
    const char* what;
    std::string options;
    std::string key;    // sent at the menu, or empty
    int signal;         // sent with kill(1), or 0
    std::string modes;  // while it runs
  } cases[] = {
      {"a press on End, then on the farewell", "", "", 0, "10"},
      {"Ctrl+C", "", "C-c", 0, "10"},
      {"SIGTERM", "", "", SIGTERM, "10"},
      {"SIGHUP", "", "", SIGHUP, "10"},
      {"SGR's terminal, Ctrl+C", "TERM=xterm-256color", "C-c", 0, "11"},
      {"--no-mouse", "", "C-c", 0, "00"},
  };
  for (const Case& c : cases) {
    const std::string options = std::string(c.what) == "--no-mouse" ? " --no-mouse" : "";
    Start(80, 25,
          "bash -c " +
              Quoted("trap : INT; env " + c.options + " " + Command() + options + "; echo AFTER; sleep 60"));
    ASSERT_TRUE(Shows("")) << c.what;
    EXPECT_EQ(MouseModes(*tmux_), c.modes) << c.what;
    if (!c.key.empty()) {
      tmux_->Keys(c.key);
    } else if (c.signal) {
      Output("kill -" + std::to_string(c.signal) + " $(pgrep -P " + tmux_->Query("#{pane_pid}") + ")");
    } else {
      tmux_->Keys("-l " +
                  Quoted("\x1b[M" + std::string(1, 32) + std::string(1, 32 + 40) + std::string(1, 32 + 22)));
      ASSERT_TRUE(tmux_->WaitForText("Hit any key")) << c.what;
      // tmux's description gives the mouse in the X10 form of 1000.
      tmux_->Keys(X10Press(22, 40));
      ASSERT_TRUE(tmux_->WaitForText("Hit any key")) << c.what;
      tmux_->Keys(X10Press(1, 1));
    }
    ASSERT_TRUE(tmux_->WaitForText("AFTER")) << c.what;
    EXPECT_EQ(MouseModes(*tmux_), "00") << c.what;
  }
}

}  // namespace
}  // namespace ituma::test
