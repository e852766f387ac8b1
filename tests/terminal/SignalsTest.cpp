// The program on the terminal, in tmux, at its edges: the exit status of
// each way out, a suspension and return, terminals that want padding, and a
// start without enough memory.
#include <gtest/gtest.h>

#include <csignal>
#include <sstream>

#include "ProgramInTmux.h"

namespace ituma::test {
namespace {

// Each way out ends with its status: 0 for a normal end, 128 + the signal's
// number after a signal (that the terminal is given back on each is shown
// with a shell after the program, in GivesTheTerminalBack).
TEST_F(ProgramInTmux, EndsWithTheStatusOfItsWayOut) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> steps;  // key to send, keys the screen must then show
    int signal;                                              // sent with kill(1), or 0
    int status;
  } cases[] = {
      {"normal end",
       {{"Space", "SPACE"}, {"Space", "SPACE SPACE"}, {"Enter", "SPACE SPACE ENTER"}, {"x", ""}},
       0,
       0},
      {"Ctrl+C", {{"Enter", "ENTER"}, {"C-c", ""}}, 0, 128 + SIGINT},
      {"Ctrl+\\", {{"Enter", "ENTER"}, {"'C-\\'", ""}}, 0, 128 + SIGQUIT},
      {"SIGTERM", {{"Enter", "ENTER"}}, SIGTERM, 128 + SIGTERM},
      {"SIGHUP", {{"Enter", "ENTER"}}, SIGHUP, 128 + SIGHUP},
      {"SIGQUIT", {}, SIGQUIT, 128 + SIGQUIT},
  };
  for (const Case& c : cases) {
    // The shell after the program shows its status (tmux's own, of a pane
    // whose program has ended, comes late or not at all).
    Start(80, 25, "bash -c " + Quoted("trap : INT QUIT; " + Command() + "; echo \"STATUS $?\"; sleep 60"));
    ASSERT_TRUE(Shows("")) << c.what;
    for (const auto& [key, shows] : c.steps) {
      tmux_->Keys(key);
      if (!shows.empty()) {
        ASSERT_TRUE(Shows(shows)) << c.what;
      }
    }
    if (c.signal) {
      Output("kill -" + std::to_string(c.signal) + " $(pgrep -P " + tmux_->Query("#{pane_pid}") + ")");
    }
    ASSERT_TRUE(tmux_->WaitForText("STATUS ", 10)) << c.what;
    EXPECT_TRUE(tmux_->Capture().Contains("STATUS " + std::to_string(c.status))) << c.what;
  }
}

// Ctrl+Z gives the shell its screen; after fg the program's modes are back
// before any key is read, so that an arrow is an arrow, not ESC: the turn
// goes on.
TEST_F(ProgramInTmux, ComesBackFromASuspensionInItsModes) {
  Start(80, 25, "env PS1='READY> ' bash --norc --noprofile -i");
  ASSERT_TRUE(tmux_->WaitForText("READY>"));
  tmux_->Keys("-l " + Quoted(Command()));
  tmux_->Keys("Enter");
  ASSERT_TRUE(Shows(""));
  tmux_->Keys("Enter");
  ASSERT_TRUE(Shows("ENTER"));
  tmux_->Keys("C-z");
  ASSERT_TRUE(tmux_->WaitFor([](const Pane& pane) { return pane.Contains("Stopped"); }, 10));
  EXPECT_EQ(tmux_->Query("#{alternate_on}"), "0");
  EXPECT_EQ(tmux_->Query("#{keypad_cursor_flag}"), "0");
  EXPECT_EQ(tmux_->Query("#{mouse_standard_flag}"), "0");
  tmux_->Keys("-l fg");
  tmux_->Keys("Enter");
  ASSERT_TRUE(Shows("ENTER"));
  EXPECT_EQ(tmux_->Query("#{alternate_on}"), "1");
  EXPECT_EQ(tmux_->Query("#{keypad_cursor_flag}"), "1");
  EXPECT_EQ(tmux_->Query("#{cursor_flag}"), "0");
  EXPECT_EQ(tmux_->Query("#{mouse_standard_flag}"), "1");
  tmux_->Keys("Up");  // a wrong key at the turn's question, not ESC and two more
  ASSERT_TRUE(Shows("ENTER UP"));
  tmux_->Keys("Enter");
  ASSERT_TRUE(Shows("ENTER UP ENTER"));
}

// Terminals whose descriptions ask for padding get it, never the padding's
// notation on the screen.
TEST_F(ProgramInTmux, PadsForTerminalsThatAskForIt) {
  for (const std::string term : {"vt100", "vt220"}) {
    Start(80, 25, "env TERM=" + term + " " + Command());
    ASSERT_TRUE(tmux_->WaitForText("Rules")) << term;
    tmux_->Keys("Enter");
    ASSERT_TRUE(tmux_->WaitForText("SOUTH'S TURN")) << term;
    const Pane board = tmux_->Capture();
    for (int row = 1; row <= 25; ++row)
      EXPECT_EQ(board.Row(row).find("$<"), std::string::npos) << term << ": " << board.Row(row);
    EXPECT_TRUE(board.Contains("NORTH")) << term;
  }
}

// Started with too little memory, the program says so in one line once the
// terminal is its own again, and ends with status 1. Under the smallest
// limits it cannot even be loaded, or its first steps crash before the
// terminal is touched; from the first limit at which it gives its own
// answer, every run either says "out of memory" or starts (and is ended by
// timeout(1), status 124). The terminal's modes are as before every time.
// The limits start where the program, linked with zstd and OpenSSL (for
// --join's https:// links), can be loaded at all: about 14,500 KB.
TEST_F(ProgramInTmux, SaysOutOfMemoryAfterGivingTheTerminalBack) {
#if ITUMA_SANITIZED
  GTEST_SKIP() << "the sanitizers reserve more address space than any limit here allows";
#endif
  const std::string dir = Output("mktemp -d");
  const std::string folder = dir.substr(0, dir.size() - 1);
  const std::string script =
      "stty -a > " + folder + "/before; for limit in $(seq 11000 100 17000); do (ulimit -v $limit; " +
      "timeout --foreground 1 " + Command() + " 2> " + folder + "/err; status=$?; stty -a > " + folder +
      "/after; cmp -s " + folder + "/before " + folder +
      "/after || status=modes; echo \"$limit $status $(head -c 200 " + folder + "/err | tr '\\n' ' ')\" >> " +
      folder + "/log); done; echo DONE; sleep 60";
  Start(80, 25, "bash -c " + Quoted(script));
  ASSERT_TRUE(tmux_->WaitForText("DONE", 120));
  std::istringstream log(Output("cat " + folder + "/log"));
  const std::string said = " " + program_.substr(program_.rfind('/') + 1) + ": out of memory ";
  int outOfMemory = 0, started = 0;
  bool answering = false;
  std::string line;
  while (std::getline(log, line)) {
    std::istringstream fields(line);
    std::string limit, status, message;
    fields >> limit >> status;
    std::getline(fields, message);
    EXPECT_NE(status, "modes") << line << ": the terminal's modes were not given back";
    if (status == "1" && message == said) ++outOfMemory;
    if (status == "124") ++started;
    answering = answering || status == "1" || status == "124";
    if (answering) {
      EXPECT_TRUE((status == "1" && message == said) || status == "124") << line;
    }
  }
  EXPECT_GT(outOfMemory, 0);
  EXPECT_GT(started, 0);
  Output("rm -rf " + folder);
}

}  // namespace
}  // namespace ituma::test
