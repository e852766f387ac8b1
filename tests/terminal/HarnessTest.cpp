// The terminal back end in tmux, driven through the harness.
#include <gtest/gtest.h>

#include "Tmux.h"
#include "platform/terminal/Painter.h"

namespace ituma::test {
namespace {

using terminal::AnsiColour;

const std::string kHarness = TERMINAL_HARNESS;

class HarnessInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed: the terminal is not tried";
  }
  // The harness in a pane, the screen up.
  std::unique_ptr<Tmux> Start(int width, int height, const std::string& environment = "-u COLORTERM") {
    auto tmux = std::make_unique<Tmux>(width, height, "env " + environment + " " + kHarness);
    EXPECT_TRUE(tmux->WaitForText("terminal harness")) << tmux->Capture().Row(1);
    return tmux;
  }
};

TEST_F(HarnessInTmux, ShowsTextInItsColoursAndDrawingAsBraille) {
  auto tmux = Start(80, 25);
  const Pane pane = tmux->Capture();
  EXPECT_EQ(pane.Text(1, 1, 16), "terminal harness");
  EXPECT_EQ(pane.Foreground(1, 1), AnsiColour(15));
  for (int colour = 1; colour < 16; ++colour) {
    EXPECT_EQ(pane.Foreground(3, 1 + 4 * colour), AnsiColour(static_cast<std::uint8_t>(colour))) << colour;
  }
  EXPECT_EQ(pane.Text(5, 1, 5), "\u00E9\u00E8\u00EA\u00E0\u00F4");
  EXPECT_EQ(pane.Foreground(5, 1), AnsiColour(14));
  // The frame's lines run through the second dot row and the left dot
  // column of their cells.
  EXPECT_EQ(pane.At(8, 10), U'\u2856');   // top left corner
  EXPECT_EQ(pane.At(8, 20), U'\u2812');   // top edge
  EXPECT_EQ(pane.At(9, 10), U'\u2847');   // left edge
  EXPECT_EQ(pane.At(9, 20), U' ');        // inside
  EXPECT_EQ(pane.At(11, 31), U'\u2803');  // bottom right corner
  EXPECT_EQ(pane.Foreground(8, 20), AnsiColour(9));
  EXPECT_EQ(pane.At(12, 5), U'\u28FF');
  EXPECT_EQ(pane.Foreground(12, 5), AnsiColour(10));
  // Every cell of the screen is on black.
  EXPECT_EQ(pane.Background(25, 80), 0);
  EXPECT_EQ(pane.Background(9, 20), 0);
}

TEST_F(HarnessInTmux, TrueColourTerminalsGetTheExactPalette) {
  auto tmux = Start(80, 25, "COLORTERM=truecolor");
  const Pane pane = tmux->Capture();
  EXPECT_EQ(pane.Foreground(3, 1 + 4 * 6), 0x1000000 | 0xAA5500);
  EXPECT_EQ(pane.Foreground(3, 1 + 4 * 9), 0x1000000 | 0x5555FF);
  EXPECT_EQ(pane.Foreground(12, 5), 0x1000000 | 0x55FF55);
}

TEST_F(HarnessInTmux, CentresTheScreenInALargerTerminal) {
  auto tmux = Start(100, 31);
  const Pane pane = tmux->Capture();
  EXPECT_EQ(pane.Text(4, 11, 16), "terminal harness");
  EXPECT_EQ(pane.Background(4, 10), -1);  // the margin keeps the terminal's colours
  EXPECT_EQ(pane.Background(4, 11), 0);
}

TEST_F(HarnessInTmux, TellsKeysApart) {
  auto tmux = Start(80, 25);
  // One at a time, as a person types: a lone ESC, then keys whose sequences
  // begin with ESC.
  struct Group {
    std::vector<std::string> keys;
    std::string shown;
  } groups[] = {
      {{"Escape", "Up", "Escape", "x", "Down", "Left", "Right", "Escape"},
       "keys: ESC UP ESC x DOWN LEFT RIGHT ESC"},
      {{"Home", "End", "PPage", "NPage", "IC", "DC"}, "keys: HOME END PGUP PGDN INS DEL"},
      {{"F1", "F2", "F5", "F9", "F10"}, "keys: F1 F2 F5 F9 F10"},
      {{"Enter", "C-m", "C-j", "Space", "y", "N", "\u00E9", "\u00F4"},
       "keys: ENTER ENTER ENTER SPACE y N \u00E9 \u00F4"},
  };
  for (const Group& group : groups) {
    tmux->Keys("c");
    ASSERT_TRUE(tmux->WaitFor(
        [](const Pane& pane) { return pane.Row(20).find_first_not_of(' ', 5) == std::string::npos; }, 5));
    for (const std::string& key : group.keys) {
      // The next key only once this one is read, so that they arrive apart
      // as a person's do.
      const std::string before = tmux->Capture().Row(20);
      tmux->Keys(Quoted(key));
      tmux->WaitFor([&](const Pane& pane) { return pane.Row(20) != before; }, 5);
    }
    EXPECT_TRUE(tmux->WaitForText(group.shown, 5)) << tmux->Capture().Row(20);
  }
}

TEST_F(HarnessInTmux, WritesOnlyWhatChangedAndRingsTheBell) {
  auto tmux = Start(80, 25);
  const std::string dir = Output("mktemp -d");
  const std::string file = dir.substr(0, dir.size() - 1) + "/written";
  tmux->Record(file);
  tmux->Keys("x");
  ASSERT_TRUE(tmux->WaitForText("keys: x"));
  tmux->Keys("t");
  ASSERT_TRUE(tmux->WaitForText("keys: x t"));
  tmux->Keys("c");  // ends the recording's content with a known change
  ASSERT_TRUE(tmux->WaitFor([](const Pane& pane) { return pane.Row(20).find('x') == std::string::npos; }, 5));
  const std::string written = Output("cat " + file);
  const std::size_t bell = written.find('\a');
  ASSERT_NE(bell, std::string::npos) << "no bell in: " << written;
  // The one cell that changed, the bell, the next cell that changed: the
  // colour is set already and the blank before each key was blank before.
  EXPECT_EQ(written.substr(0, bell), "\x1b[20;7Hx");
  EXPECT_EQ(written.substr(bell + 1, 8), "\x1b[20;9Ht");
  Output("rm -rf " + dir);
}

TEST_F(HarnessInTmux, KeepsKeysTypedDuringASleep) {
  auto tmux = Start(80, 25);
  tmux->Keys("s");
  ASSERT_TRUE(tmux->WaitForText("sleeping"));
  tmux->Keys("a b Up");
  EXPECT_TRUE(tmux->WaitForText("keys: s a b UP")) << tmux->Capture().Row(20);
  EXPECT_TRUE(tmux->WaitForText("awake"));
}

// A wait with no deadline and no key ends when another thread wakes it,
// however the wake-up and the wait fall in time, again and again; keys
// are read as before afterwards.
TEST_F(HarnessInTmux, AnotherThreadWakesAWaitWithoutAKey) {
  auto tmux = Start(80, 25);
  for (const char* keys : {"keys: w", "keys: w w", "keys: w w w"}) {
    tmux->Keys("w");
    EXPECT_TRUE(tmux->WaitForText(keys)) << tmux->Capture().Row(20);
    EXPECT_TRUE(tmux->WaitForText("woken")) << tmux->Capture().Row(21);
  }
  tmux->Keys("x");
  EXPECT_TRUE(tmux->WaitForText("keys: w w w x")) << tmux->Capture().Row(20);
}

// A terminal that cannot show the screen is refused with one line, and left
// as it was.
TEST_F(HarnessInTmux, RefusesATerminalItCannotDrive) {
  struct Case {
    const char* terminal;
    const char* says;
  } cases[] = {
      {"nonesuch", "terminal_harness: cannot drive this terminal (TERM=nonesuch)"},
      {"dumb", "terminal_harness: this terminal cannot place the cursor (TERM=dumb)"},
  };
  for (const Case& c : cases) {
    const std::string dir = Output("mktemp -d");
    const std::string folder = dir.substr(0, dir.size() - 1);
    Tmux tmux(80, 25,
              "stty -a > " + folder + "/before; TERM=" + c.terminal + " " + kHarness +
                  "; echo status $?; stty -a > " + folder + "/after; sleep 60");
    ASSERT_TRUE(tmux.WaitForText("status 2")) << c.terminal << "\n" << tmux.Capture().Row(1);
    EXPECT_EQ(tmux.Capture().Row(1).substr(0, std::string(c.says).size()), c.says);
    EXPECT_EQ(Output("cat " + folder + "/before"), Output("cat " + folder + "/after")) << c.terminal;
    Output("rm -rf " + folder);
  }
}

TEST(Harness, NeedsATerminal) {
  const std::string out = Output(kHarness + " < /dev/null 2>&1; echo status $?");
  EXPECT_EQ(out, "terminal_harness: no terminal: standard input and output must be a terminal\nstatus 2\n");
}

// Every way out gives the terminal back as it was: its modes, cursor,
// keypad and screen.
TEST_F(HarnessInTmux, GivesTheTerminalBackOnEveryWayOut) {
  struct Case {
    const char* what;
    const char* keys;  // sent to the harness; empty: the signal instead
    const char* signal;
  } cases[] = {
      {"normal end", "q", ""}, {"Ctrl+C", "C-c", ""},       {"SIGTERM", "", "TERM"},
      {"SIGHUP", "", "HUP"},   {"uncaught error", "e", ""},
  };
  for (const Case& c : cases) {
    const std::string dir = Output("mktemp -d");
    const std::string folder = dir.substr(0, dir.size() - 1);
    // The shell stays on after the harness: tmux blanks a pane whose
    // program has ended.
    Tmux tmux(
        80, 25,
        "bash -c " + Quoted("trap : INT; echo BEFORE; stty -a > " + folder + "/before; env -u COLORTERM " +
                            kHarness + "; stty -a > " + folder + "/after; echo AFTER; sleep 60"));
    ASSERT_TRUE(tmux.WaitForText("terminal harness")) << c.what;
    EXPECT_EQ(tmux.Query("#{alternate_on}"), "1") << c.what;
    if (*c.keys) {
      tmux.Keys(c.keys);
    } else {
      const std::string harness = Output("pgrep -P " + tmux.Query("#{pane_pid}"));
      Output("kill -" + std::string(c.signal) + " " + harness);
    }
    ASSERT_TRUE(tmux.WaitForText("AFTER", 10)) << c.what;
    const Pane pane = tmux.Capture();
    EXPECT_TRUE(pane.Contains("BEFORE")) << c.what << ": the shell's screen is back";
    EXPECT_FALSE(pane.Contains("terminal harness")) << c.what;
    EXPECT_EQ(tmux.Query("#{alternate_on}"), "0") << c.what;
    EXPECT_EQ(tmux.Query("#{cursor_flag}"), "1") << c.what;
    EXPECT_EQ(tmux.Query("#{keypad_cursor_flag}"), "0") << c.what;
    EXPECT_EQ(Output("cat " + folder + "/before"), Output("cat " + folder + "/after")) << c.what;
    EXPECT_NE(Output("cat " + folder + "/after"), "") << c.what;
    Output("rm -rf " + folder);
  }
}

}  // namespace
}  // namespace ituma::test
