// Each back end reads every physical key as the same PC key.
#include <gtest/gtest.h>

#include "PhysicalKeys.h"
#include "pc/KeyTokens.h"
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

}  // namespace
}  // namespace ituma::test
