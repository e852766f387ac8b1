// The terminal reads every physical key as the same PC key as the window and
// the browser (TranslationTest.cpp): the table's tmux column, typed into the
// terminal back end's harness.
#include <gtest/gtest.h>

#include "../terminal/Tmux.h"
#include "PhysicalKeys.h"
#include "pc/KeyTokens.h"

namespace ituma::test {
namespace {

// The terminal in tmux, through the harness that writes the token of each
// key it reads on row 20: tmux sends each key as the terminal's sequence,
// with the keypad in application mode as the terminal back end sets it.
TEST(KeyTranslation, TheTerminalReadsEveryKeyAsItsPcKey) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed: the terminal is not tried";
  Tmux tmux(80, 25, TERMINAL_HARNESS);
  ASSERT_TRUE(tmux.WaitForText("terminal harness")) << tmux.Capture().Row(1);
  const auto row20Blank = [](const Pane& pane) {
    return pane.Row(20).find_first_not_of(' ', 5) == std::string::npos;
  };
  for (const PhysicalKey& k : PhysicalKeys()) {
    if (k.tmux.empty()) continue;
    tmux.Keys("c");
    ASSERT_TRUE(tmux.WaitFor(row20Blank, 5)) << k.what;
    tmux.Keys(Quoted(k.tmux));
    const std::string want = "keys: " + KeyToken(k.reads);
    // All that the key gave, one token: a sequence read as ESC and letters
    // shows as several.
    const auto shown = [](const Pane& pane) {
      std::string row = pane.Row(20);
      return row.substr(0, row.find_last_not_of(' ') + 1);
    };
    EXPECT_TRUE(tmux.WaitFor([&](const Pane& pane) { return shown(pane) == want; }, 2))
        << k.what << ": " << shown(tmux.Capture());
  }
}

}  // namespace
}  // namespace ituma::test
