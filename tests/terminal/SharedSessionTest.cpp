// Two players far apart share one game through tmux, with the two command
// lines README gives: the game starts in a session of its own from the first
// player's terminal, the second player's terminal (ssh's remote command)
// attaches to it, keys from either reach the game and both see the same
// screen, whole, though the second terminal is the larger.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProgramInTmux.h"

namespace ituma::test {
namespace {

// The indented command lines of README's section `heading`.
std::vector<std::string> ReadmeCommands(const std::string& heading) {
  std::ifstream in(ITUMA_README);
  std::vector<std::string> commands;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    // A heading of any level opens its section and ends the one before.
    const std::size_t hashes = line.find_first_not_of('#');
    if (hashes != 0 && hashes != std::string::npos && line[hashes] == ' ')
      inside = line.substr(hashes + 1) == heading;
    if (inside && line.rfind("    ", 0) == 0) commands.push_back(line.substr(4));
  }
  return commands;
}

// The top-left `width` x `height` of a pane: what a terminal larger than the
// session's window shows of it.
Pane Corner(const Pane& pane, int width, int height) {
  Pane corner = pane;
  corner.width = width;
  corner.height = height;
  corner.characters.resize(static_cast<std::size_t>(height));
  corner.foreground.resize(static_cast<std::size_t>(height));
  corner.background.resize(static_cast<std::size_t>(height));
  return corner;
}

class SharedSession : public ProgramInTmux {
 protected:
  void SetUp() override {
    ProgramInTmux::SetUp();
    if (IsSkipped()) return;
    // tmux's server and the players' settings in a folder of the test's own,
    // where `ituma_en` is the program under test.
    home_ = std::filesystem::temp_directory_path() / ("ituma-shared-session-" + std::to_string(getpid()));
    std::filesystem::create_directories(home_ / "bin");
    std::filesystem::create_symlink(program_, home_ / "bin" / "ituma_en");
    const char* path = std::getenv("PATH");
    environment_ = "env -u TMUX -u COLORTERM -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 HOME=" +
                   Quoted(home_.string()) + " TMUX_TMPDIR=" + Quoted(home_.string()) +
                   " PATH=" + Quoted((home_ / "bin").string() + ":" + (path ? path : "/usr/bin:/bin")) + " ";
  }
  void TearDown() override {
    if (home_.empty()) return;
    Output(environment_ + "tmux kill-server 2>/dev/null");
    std::filesystem::remove_all(home_);
  }
  std::string Session(const std::string& format) {
    std::string out = Output(environment_ + "tmux display-message -p -t ituma " + Quoted(format));
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  std::filesystem::path home_;
  std::string environment_;
};

TEST_F(SharedSession, ReadmesTwoCommandLinesPlayOneGameOnTwoTerminals) {
  const std::vector<std::string> lines = ReadmeCommands("One terminal shared through tmux");
  ASSERT_EQ(lines.size(), 2u);
  const std::string start = lines[0], reach = lines[1];
  // The second line is ssh's: what it runs on the game's machine.
  const std::string ssh = "ssh game-host -t ";
  ASSERT_EQ(reach.rfind(ssh, 0), 0u) << reach;
  const std::string attach = reach.substr(ssh.size());

  // The first player's terminal, 80 x 24, starts the game; the second's,
  // larger, attaches to it.
  Tmux first(80, 24, environment_ + start);
  ASSERT_TRUE(first.WaitForText("Play"));
  Tmux second(100, 30, environment_ + attach);
  ASSERT_TRUE(second.WaitForText("Play"));
  EXPECT_EQ(Session("#{session_attached} #{window_width}x#{window_height} #{status}"), "2 80x24 off");

  std::string difference;
  auto showsBoth = [&](const Dump& dump) {
    for (Tmux* player : {&first, &second}) {
      if (!player->WaitFor([&](const Pane& pane) {
            return (difference = Difference(Corner(pane, 80, 24), dump)).empty();
          }))
        return false;
    }
    return true;
  };
  EXPECT_TRUE(showsBoth(Headless(program_, ""))) << difference;
  // The players take turns at their own keyboards.
  const struct Step {
    Tmux* player;
    const char* key;
    const char* keys;  // what the game has read so far
  } steps[] = {
      {&first, "Enter", "ENTER"},                 // Play: the board
      {&first, "Enter", "ENTER ENTER"},           // SOUTH tries box A
      {&first, "y", "ENTER ENTER y"},             // and plays it
      {&second, "Space", "ENTER ENTER y SPACE"},  // NORTH moves the highlight
      {&second, "Enter", "ENTER ENTER y SPACE ENTER"},
  };
  for (const Step& step : steps) {
    step.player->Keys(step.key);
    EXPECT_TRUE(showsBoth(Headless(program_, step.keys))) << step.keys << ": " << difference;
  }
  // And both screens are the same, cell for cell, colours included.
  const Pane a = first.Capture(), b = second.Capture();
  for (int row = 4; row <= 24; ++row) {
    EXPECT_EQ(a.Row(row), b.Text(row, 1, 80)) << row;
    std::vector<int> shown(b.foreground[row - 1].begin(), b.foreground[row - 1].begin() + 80);
    EXPECT_EQ(a.foreground[row - 1], shown) << row;
  }
}

}  // namespace
}  // namespace ituma::test
