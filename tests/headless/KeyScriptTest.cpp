// The token script of a headless run, parsed before anything runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editions/Edition.h"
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
    if (p.pointer) out += "@" + std::to_string(p.pointer->x) + "," + std::to_string(p.pointer->y);
    for (const std::string& k : p.typedAhead) out += "~" + k;
  }
  char trailing[32];
  std::snprintf(trailing, sizeof trailing, " | %g", s.trailingWait);
  return out + trailing;
}

// A week's wait 52 times: the most that a script's waits may add up to.
std::string FiftyTwoWeeks() {
  std::string weeks;
  for (int i = 0; i < 52; ++i) weeks += "+604800 ";
  return weeks;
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
      {"CLICK:0,0 +2 CLICK:639,349 ~y", "[] 0.5:@0,0 2:@639,349~y | 0"},  // presses of the pointer
  };
  for (const auto& c : cases) {
    std::string error;
    const auto script = ParseKeyScript(c.tokens, EnglishEdition().messages, error);
    ASSERT_TRUE(script.has_value()) << c.tokens << ": " << error;
    EXPECT_EQ(Describe(*script), c.script) << c.tokens;
  }
}

TEST(KeyScriptTest, AnUnknownTokenIsNamedAndNothingIsParsed) {
  const std::string longToken(10'000'000, 'A');
  const std::string nines = "+" + std::string(400, '9');
  const std::string weeks = FiftyTwoWeeks();
  const struct {
    std::string tokens;
    std::string named;  // the message quotes the token so
  } cases[] = {
      {"a BOGUS b", "'BOGUS'"},
      {"enter", "'enter'"},
      {"+x", "'+x'"},
      {"+.5", "'+.5'"},
      {"+5.", "'+5.'"},
      {"+1e3", "'+1e3'"},
      {"+-1", "'+-1'"},
      {"~FOO", "'~FOO'"},
      {"~+2", "'~+2'"},
      {"F11", "'F11'"},
      {"ab", "'ab'"},
      // Control bytes and bytes past ASCII never reach the terminal raw.
      {"\x1b[2J", "'\\x1B[2J'"},
      {"\xEF\xBB\xBF"
       "ENTER",
       "'\\xEF\\xBB\\xBFENTER'"},
      {"caf\xC3\xA9", "'caf\\xC3\\xA9'"},
      {"a\\b", "'a\\x5Cb'"},
      // A huge token is cut to its first 40 bytes.
      {longToken, "'" + std::string(40, 'A') + "...'"},
      // Waits longer than a week, or beyond any number.
      {"+604800.000001 a", "'+604800.000001'"},
      // Waits that add up to more than 52 weeks: the one that goes past is named.
      {weeks + "+0.001 a", "'+0.001'"},
      {"a " + weeks + "b +1", "'+1'"},
      // Presses outside the picture, or not written as CLICK:X,Y.
      {"CLICK:640,0", "'CLICK:640,0'"},
      {"CLICK:0,350", "'CLICK:0,350'"},
      {"CLICK:1,2,3", "'CLICK:1,2,3'"},
      {"CLICK:-1,2", "'CLICK:-1,2'"},
      {"CLICK:", "'CLICK:'"},
      {"CLICK:99999,1", "'CLICK:99999,1'"},
      {"~CLICK:1,1", "'~CLICK:1,1'"},
      {nines, "'" + nines.substr(0, 40) + "...'"},
  };
  for (const auto& c : cases) {
    const std::string what = c.tokens.substr(0, 60);
    std::string error;
    EXPECT_FALSE(ParseKeyScript(c.tokens, EnglishEdition().messages, error).has_value()) << what;
    EXPECT_NE(error.find(c.named), std::string::npos) << what << ": " << error;
    EXPECT_LT(error.size(), 200u) << what;
    for (unsigned char ch : error) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << what << ": " << error;
  }
}

TEST(KeyScriptTest, WaitsUpToAWeekAreTaken) {
  const std::string weeks = FiftyTwoWeeks();
  const struct {
    std::string tokens;
    const char* script;
  } cases[] = {
      {"+604800 a", "[] 604800:a | 0"},
      {"+604800.0 +604800 a", "[] 1.2096e+06:a | 0"},  // each at most a week, the sum may be more
      {"a +0604800", "[] 0.5:a | 604800"},
      {weeks + "a", "[] 3.14496e+07:a | 0"},  // 52 weeks in all, the most a script may wait
  };
  for (const auto& c : cases) {
    std::string error;
    const auto script = ParseKeyScript(c.tokens, EnglishEdition().messages, error);
    ASSERT_TRUE(script.has_value()) << c.tokens << ": " << error;
    EXPECT_EQ(Describe(*script), c.script) << c.tokens;
  }
}

TEST(KeyScriptTest, AKeysFileLosesItsByteOrderMarkAndItsCommentLines) {
  const struct {
    const char* text;
    const char* script;  // of the file's tokens, or "error" when refused
  } cases[] = {
      {"\xEF\xBB\xBF"
       "ENTER y",
       "[] 0.5:\r 0.5:y | 0"},
      {"# keys of a game\nENTER\n#ESC\n+2 y\n", "[] 0.5:\r 2:y | 0"},
      {"\xEF\xBB\xBF# after the mark\nENTER", "[] 0.5:\r | 0"},
      {"ENTER\r\n# a comment ending in CR LF\r\ny\r\n", "[] 0.5:\r 0.5:y | 0"},
      {"ENTER\n# the last line, no newline", "[] 0.5:\r | 0"},
      {"#\n#\n", "[] | 0"},
      // Only a # that begins its line makes a comment; elsewhere it is a key.
      {" # x", "[] 0.5:# 0.5:x | 0"},
      {"a # b", "[] 0.5:a 0.5:# 0.5:b | 0"},
      {"\t#", "[] 0.5:# | 0"},
      // The mark counts only at the very start.
      {"ENTER \xEF\xBB\xBFy", "error"},
      {"\n\xEF\xBB\xBFy", "error"},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto script = ParseKeyScript(KeyFileTokens(c.text), EnglishEdition().messages, error);
    EXPECT_EQ(script ? Describe(*script) : "error", c.script) << c.text << ": " << error;
  }
}

}  // namespace
}  // namespace ituma
