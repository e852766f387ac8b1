// Each back end reads every physical key as the same PC key.
#include <gtest/gtest.h>

#include "../terminal/Tmux.h"
#include "PhysicalKeys.h"
#include "platform/KeyTokens.h"
#include "platform/window/Keys.h"

namespace ituma::test {
namespace {

// What the window reads for a key: its key press, then the text it types.
std::vector<std::string> WindowReads(const PhysicalKey& k) {
  std::vector<std::string> keys;
  SDL_Keysym sym{};
  sym.sym = k.sym;
  sym.mod = k.mod;
  if (std::string key = KeyPressText(sym); !key.empty()) keys.push_back(key);
  TextInputKeys(k.text.c_str(), keys);
  return keys;
}

TEST(KeyTranslation, TheWindowReadsEveryKeyAsItsPcKey) {
  for (const PhysicalKey& k : PhysicalKeys()) {
    EXPECT_EQ(WindowReads(k), std::vector<std::string>{k.reads}) << k.what;
  }
}

TEST(KeyTranslation, TheBrowserReadsEveryKeyAsItsPcKey) {
  for (const PhysicalKey& k : PhysicalKeys()) {
    EXPECT_EQ(KeyToken(KeyOfKeyName(k.keyName, k.modifiers)), KeyToken(k.reads)) << k.what;
  }
}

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
