// Two players far apart share one game through tmux: the game runs in a
// session of its own, each player's terminal attaches a client to it, keys
// from either reach the game and both see the same screen.
#include <gtest/gtest.h>

#include "ProgramInTmux.h"

namespace ituma::test {
namespace {

TEST_F(ProgramInTmux, TwoClientsOfOneSessionPlayTogether) {
  Start(80, 25);
  ASSERT_TRUE(Shows(""));
  // Each player's own terminal, attached to the game's session.
  Tmux north(80, 25, tmux_->AttachCommand());
  Tmux south(80, 25, tmux_->AttachCommand());
  ASSERT_TRUE(north.WaitForText("Play"));
  ASSERT_TRUE(south.WaitForText("Play"));
  EXPECT_EQ(tmux_->Query("#{session_attached}"), "2");

  const Dump menu = Headless(program_, "");
  std::string difference;
  for (Tmux* player : {&north, &south}) {
    EXPECT_TRUE(player->WaitFor([&](const Pane& pane) {
      return (difference = Difference(pane, menu)).empty();
    })) << difference;
  }
  // The players take turns at their own keyboards.
  const struct Step {
    Tmux* player;
    const char* key;
    const char* keys;  // what the game has read so far
  } steps[] = {
      {&south, "Enter", "ENTER"},                // Play: the board
      {&south, "Enter", "ENTER ENTER"},          // SOUTH tries box A
      {&south, "y", "ENTER ENTER y"},            // and plays it
      {&north, "Space", "ENTER ENTER y SPACE"},  // NORTH moves the highlight
      {&north, "Enter", "ENTER ENTER y SPACE ENTER"},
  };
  for (const Step& step : steps) {
    step.player->Keys(step.key);
    const Dump dump = Headless(program_, step.keys);
    for (Tmux* player : {&north, &south}) {
      EXPECT_TRUE(player->WaitFor([&](const Pane& pane) {
        return (difference = Difference(pane, dump)).empty();
      })) << step.keys
          << ": " << difference;
    }
    EXPECT_TRUE(Shows(step.keys));
  }
  // And both screens are the same, cell for cell, colours included.
  const Pane a = north.Capture(), b = south.Capture();
  for (int row = 4; row <= 25; ++row) {
    EXPECT_EQ(a.Row(row), b.Row(row)) << row;
    EXPECT_EQ(a.foreground[row - 1], b.foreground[row - 1]) << row;
  }
}

}  // namespace
}  // namespace ituma::test
