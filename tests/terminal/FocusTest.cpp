// The terminal's hidden cursor stands where the eye is at each question of
// a game, as the screens put the focus (the headless run's trace of the same
// keys says where), so that screen readers and braille displays follow it.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "ProgramInTmux.h"

namespace ituma::test {
namespace {

// The last focus of the headless run of `keys`, 1-based, as "row column".
std::string HeadlessFocus(const std::string& program, const std::string& keys) {
  const std::string trace =
      Output("t=$(mktemp) && " + program + " --headless --keys " + Quoted(keys) +
             " --trace \"$t\" >/dev/null && grep ' focus ' \"$t\" | tail -n 1; rm -f \"$t\"");
  int row = 0, column = 0;
  if (std::sscanf(trace.c_str(), "%*f focus %d %d", &row, &column) != 2) return "no focus";
  return std::to_string(row) + " " + std::to_string(column);
}

std::string TmuxKey(const std::string& token) {
  if (token == "ENTER") return "Enter";
  if (token == "SPACE") return "Space";
  if (token == "ESC") return "Escape";
  return token;
}

class Focus : public ProgramInTmux, public ::testing::WithParamInterface<bool> {};

TEST_P(Focus, TheCursorIsWhereTheEyeIsAtEachQuestion) {
  if (GetParam()) program_ = kFrench;
  const char* yes = GetParam() ? "o" : "y";
  Start(80, 25);
  // The menu's items, the board's offered boxes, a confirmation refused and
  // one made, NORTH's turn, a wrong key, the game abandoned: play again?
  const std::vector<std::string> steps = {"",  "SPACE", "SPACE", "SPACE", "ENTER", "SPACE", "ENTER",
                                          "n", "SPACE", "ENTER", yes,     "ENTER", "x",     "ESC"};
  std::string keys;
  for (const std::string& step : steps) {
    if (!step.empty()) {
      tmux_->Keys(TmuxKey(step));
      keys += (keys.empty() ? "" : " ") + step;
    }
    ASSERT_TRUE(Shows(keys));
    const std::string focus = HeadlessFocus(program_, keys);
    std::string cursor;
    EXPECT_TRUE(tmux_->WaitFor([&](const Pane&) {
      std::istringstream at(tmux_->Query("#{cursor_y} #{cursor_x}"));
      int y = 0, x = 0;
      at >> y >> x;
      cursor = std::to_string(y + 1) + " " + std::to_string(x + 1);
      return cursor == focus;
    })) << "after \""
        << keys << "\": the cursor at " << cursor << ", the focus at " << focus;
  }
}

INSTANTIATE_TEST_SUITE_P(Editions, Focus, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& edition) {
                           return edition.param ? "French" : "English";
                         });

}  // namespace
}  // namespace ituma::test
