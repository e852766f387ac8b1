// The token script of a headless run, parsed before anything runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/KeyScript.h"

namespace ituma {
namespace {

// A script written back compactly: "[typed ahead] wait:key~ahead ... | trailing".
std::string Describe(const KeyScript& s) {
  std::string out = "[";
  for (const std::string& k : s.typedAheadAtStart) out += k;
  out += "]";
  for (const KeyScript::Press& p : s.presses) {
    char wait[32];
    std::snprintf(wait, sizeof wait, " %g:", p.wait);
    out += wait + p.key;
    for (const std::string& k : p.typedAhead) out += "~" + k;
  }
  char trailing[32];
  std::snprintf(trailing, sizeof trailing, " | %g", s.trailingWait);
  return out + trailing;
}

TEST(KeyScriptTest, TokensBecomePressesWithTheirWaits) {
  const struct {
    const char* tokens;
    const char* script;
  } cases[] = {
      {"", "[] | 0"},
      {"  \n\t ", "[] | 0"},
      {"a", "[] 0.5:a | 0"},
      {"+2 a b", "[] 2:a 0.5:b | 0"},
      {"+2 +0.25 a", "[] 2.25:a | 0"},  // waits add up
      {"+0 a", "[] 0:a | 0"},
      {"a +3", "[] 0.5:a | 3"},  // a last wait after the last key
      {"~x ~y a", "[xy] 0.5:a | 0"},
      {"a ~b ~c d", "[] 0.5:a~b~c 0.5:d | 0"},
      {"+1 ~b a", "[b] 1:a | 0"},  // a wait applies to the next key not typed ahead
      {"a +2 ~b", "[] 0.5:a~b | 2"},
      {"+ ~ ~~ ~+", "[] 0.5:+ 0.5:~~~~+ | 0"},  // bare + and ~ are keys
      {"SPACE\nENTER", "[] 0.5:  0.5:\r | 0"},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto script = ParseKeyScript(c.tokens, error);
    ASSERT_TRUE(script.has_value()) << c.tokens << ": " << error;
    EXPECT_EQ(Describe(*script), c.script) << c.tokens;
  }
}

TEST(KeyScriptTest, AnUnknownTokenIsNamedAndNothingIsParsed) {
  const struct {
    const char* tokens;
    const char* named;
  } cases[] = {
      {"a BOGUS b", "'BOGUS'"}, {"enter", "'enter'"}, {"+x", "'+x'"},   {"+.5", "'+.5'"},
      {"+5.", "'+5.'"},         {"+1e3", "'+1e3'"},   {"+-1", "'+-1'"}, {"~FOO", "'~FOO'"},
      {"~+2", "'~+2'"},         {"F11", "'F11'"},     {"ab", "'ab'"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseKeyScript(c.tokens, error).has_value()) << c.tokens;
    EXPECT_NE(error.find(c.named), std::string::npos) << c.tokens << ": " << error;
  }
}

}  // namespace
}  // namespace ituma
