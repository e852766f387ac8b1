// The words each edition says outside its screens: every message written in
// both, in the edition's own words, naming the same things (the same {N}s)
// in whatever order its language puts them.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <set>
#include <string>
#include <string_view>

#include "editions/Edition.h"

namespace ituma {
namespace {

constexpr std::size_t kMessages = sizeof(Messages) / sizeof(std::string_view);
static_assert(sizeof(Messages) == kMessages * sizeof(std::string_view), "Messages holds string views alone");

std::array<std::string_view, kMessages> All(const Messages& m) {
  return std::bit_cast<std::array<std::string_view, kMessages>>(m);
}

std::multiset<std::string> Placeholders(std::string_view text) {
  std::multiset<std::string> found;
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    if (text[i] == '{' && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}')
      found.insert(std::string(text.substr(i, 3)));
  }
  return found;
}

TEST(Messages, EveryOneInEachEditionsWordsNamingTheSameThings) {
  const auto english = All(EnglishEdition().messages);
  const auto french = All(FrenchEdition().messages);
  for (std::size_t i = 0; i < kMessages; ++i) {
    EXPECT_FALSE(english[i].empty()) << "English message " << i;
    EXPECT_FALSE(french[i].empty()) << "French message " << i;
    EXPECT_NE(english[i], french[i]) << "message " << i << " is not translated";
    // Each placeholder once at least in both, the help's as often as it
    // takes (the program's name starts each form of the synopsis).
    const auto a = Placeholders(english[i]), b = Placeholders(french[i]);
    EXPECT_EQ(std::set<std::string>(a.begin(), a.end()), std::set<std::string>(b.begin(), b.end()))
        << english[i] << "\n"
        << french[i];
  }
}

TEST(Messages, FillPutsEachValueInItsPlace) {
  const struct {
    std::string_view pattern;
    std::string want;
  } cases[] = {
      {"cannot write {1} '{2}': {3}", "cannot write the trace file 't': full"},
      {"{3} {2} {1}", "full t the trace file"},              // any order
      {"{1} and {1}", "the trace file and the trace file"},  // twice
      {"{4} stays, {x} too, {", "{4} stays, {x} too, {"},    // no such value
  };
  for (const auto& c : cases)
    EXPECT_EQ(Fill(c.pattern, {"the trace file", "t", "full"}), c.want) << c.pattern;
}

}  // namespace
}  // namespace ituma
