// The devices' messages as the server reads them: each accepted form, and
// every kind of junk refused with its reason.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "pc/KeyTokens.h"
#include "server/Messages.h"

namespace ituma::server {
namespace {

// Feeds hand-written messages to ParseHello and ParseInput, one generated test per table row, and
// tries IsCode and IsServerName directly. A row gives the message, whether it must be accepted,
// and what must come out: the parsed fields, or for a refused hello a piece of the error. Both
// test bodies assert acceptance first, so the parsed value is read only when there is one. Each
// row's name becomes part of its test's name, so it must be unique in its table and hold no blanks
// or punctuation.
const std::string kCode(32, 'a');
const std::string kToken = "0123456789abcdef0123456789abcdef";

// The rows fill this by position, so a field added in the middle would shift the values of every
// longer row. The defaults describe a plain join with everything unset; a refused row can stop
// after its reason.
struct HelloCase {
  const char* name;
  std::string message;
  bool ok;
  std::string reason;  // a part of the error, when refused
  bool make = false;
  bool south = false;
  bool north = false;
  int level = 0;
  std::string code = "";
  std::string token = "";
};
// GoogleTest finds this by the argument's type and prints the message for a failing row instead of
// the struct's raw bytes.
void PrintTo(const HelloCase& c, std::ostream* out) { *out << c.message; }

class HelloTable : public testing::TestWithParam<HelloCase> {};

TEST_P(HelloTable, ReadsOrRefuses) {
  const HelloCase& c = GetParam();
  std::string error;
  const auto hello = ParseHello(c.message, error);
  // ASSERT leaves the test on a mismatch, so a wrongly accepted or wrongly refused message never
  // reaches the checks below.
  ASSERT_EQ(hello.has_value(), c.ok) << error;
  if (!hello) {
    // Only a fragment has to match, so the wording around it may change. An empty reason would
    // match any error, so a refused row needs a real one.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    return;
  }
  EXPECT_EQ(hello->make, c.make);
  EXPECT_EQ(hello->computerSouth, c.south);
  EXPECT_EQ(hello->computerNorth, c.north);
  EXPECT_EQ(hello->level, c.level);
  EXPECT_EQ(hello->code, c.code);
  EXPECT_EQ(hello->token, c.token);
}

// One newline at the end is accepted, a second line is not. ControlCharacter passes the length 15
// explicitly: the text has 14 characters, and without the count the string would stop before the
// NUL. Level 03 is refused although 3 is in range, and a level without a computer side is refused
// too. JoinNamedServer expects the code back with its "s1-" prefix still on.
INSTANTIATE_TEST_SUITE_P(
    Messages, HelloTable,
    testing::Values(
        HelloCase{"New", "hello 1 en new", true, "", true},
        HelloCase{"NewFrenchWithNewline", "hello 1 fr new\n", true, "", true},
        HelloCase{"ComputerNorthLevel", "hello 1 en new computer=north level=3", true, "", true, false, true,
                  3},
        HelloCase{"LevelFirst", "hello 1 en new level=1 computer=south", true, "", true, true, false, 1},
        HelloCase{"Join", "hello 1 en join " + kCode, true, "", false, false, false, 0, kCode},
        HelloCase{"JoinNamedServer", "hello 1 en join s1-" + kCode, true, "", false, false, false, 0,
                  "s1-" + kCode},
        HelloCase{"JoinWithToken", "hello 1 fr join " + kCode + " " + kToken, true, "", false, false, false,
                  0, kCode, kToken},
        HelloCase{"Empty", "", false, "expected hello"},
        HelloCase{"NotHello", "goodbye 1 en new", false, "expected hello"},
        HelloCase{"OtherVersion", "hello 2 en new", false, "version 1"},
        HelloCase{"OtherEdition", "hello 1 de new", false, "edition"},
        HelloCase{"NeitherNewNorJoin", "hello 1 en make", false, "new or join"},
        HelloCase{"DoubleBlank", "hello 1  en new", false, "expected hello"},
        HelloCase{"TrailingBlank", "hello 1 en new ", false, "expected hello"},
        HelloCase{"TwoLines", "hello 1 en new\nhello 1 en new", false, "expected hello"},
        HelloCase{"ControlCharacter", std::string("hello 1 en new\0", 15), false, "expected hello"},
        HelloCase{"TooLong", "hello 1 en new" + std::string(300, 'x'), false, "expected hello"},
        HelloCase{"ComputerTwice", "hello 1 en new computer=north computer=south", false, "twice"},
        HelloCase{"ComputerEast", "hello 1 en new computer=east", false, "unknown setting"},
        HelloCase{"LevelZero", "hello 1 en new computer=north level=0", false, "1 to 5"},
        HelloCase{"LevelSix", "hello 1 en new computer=north level=6", false, "1 to 5"},
        HelloCase{"LevelLeadingZero", "hello 1 en new computer=north level=03", false, "1 to 5"},
        HelloCase{"LevelAlone", "hello 1 en new level=2", false, "needs computer="},
        HelloCase{"JoinNoCode", "hello 1 en join", false, "join CODE"},
        HelloCase{"JoinShortCode", "hello 1 en join abc", false, "join CODE"},
        HelloCase{"JoinUpperCaseCode", "hello 1 en join " + std::string(32, 'A'), false, "join CODE"},
        HelloCase{"JoinBadServerName", "hello 1 en join S1-" + kCode, false, "join CODE"},
        HelloCase{"JoinBadToken", "hello 1 en join " + kCode + " xyz", false, "join CODE"},
        HelloCase{"JoinExtraWord", "hello 1 en join " + kCode + " " + kToken + " more", false, "join CODE"}),
    [](const testing::TestParamInfo<HelloCase>& c) { return std::string(c.param.name); });

// An accepted row with an empty key is checked as a press, so x and y count only there; in a
// refused row neither is looked at.
struct InputCase {
  const char* name;
  std::string message;
  bool ok;
  std::string key;  // its token, for a key; "" for a press
  int x = 0, y = 0;
};
void PrintTo(const InputCase& c, std::ostream* out) { *out << c.message; }

class InputTable : public testing::TestWithParam<InputCase> {};

TEST_P(InputTable, ReadsOrRefuses) {
  const InputCase& c = GetParam();
  std::string error;
  const auto input = ParseInput(c.message, error);
  ASSERT_EQ(input.has_value(), c.ok) << error;
  if (!input) {
    // Unlike the hello table, this asks only that some reason is given, not which one.
    EXPECT_FALSE(error.empty());
    return;
  }
  if (c.key.empty()) {
    EXPECT_TRUE(input->key.empty());
    EXPECT_EQ(input->press.x, c.x);
    EXPECT_EQ(input->press.y, c.y);
  } else {
    // The parsed key is turned back into its token, so a row such as "UP\n" must come back as
    // "UP", without its newline.
    EXPECT_EQ(KeyToken(input->key), c.key);
  }
}

// The press rows sit on the picture's edge: 639,349 is its last pixel and is accepted, while x =
// 640 is one too far. 0320 is refused although its value, 320, would fit. Letters keep their case,
// so "y" and "A" come back as written.
INSTANTIATE_TEST_SUITE_P(
    Messages, InputTable,
    testing::Values(InputCase{"Enter", "ENTER", true, "ENTER"}, InputCase{"Letter", "y", true, "y"},
                    InputCase{"UpperLetter", "A", true, "A"}, InputCase{"Arrow", "UP\n", true, "UP"},
                    InputCase{"Press", "CLICK:320,175", true, "", 320, 175},
                    InputCase{"PressCorner", "CLICK:639,349", true, "", 639, 349},
                    InputCase{"PressOutside", "CLICK:640,10", false, ""},
                    InputCase{"PressNegative", "CLICK:-1,10", false, ""},
                    InputCase{"PressNoComma", "CLICK:320", false, ""},
                    InputCase{"PressLong", "CLICK:0320,10", false, ""},
                    InputCase{"Two", "ENTER ENTER", false, ""}, InputCase{"Unknown", "JUMP", false, ""},
                    InputCase{"Empty", "", false, ""}, InputCase{"Newline", "\n", false, ""},
                    InputCase{"Hello", "hello 1 en new", false, ""}),
    [](const testing::TestParamInfo<InputCase>& c) { return std::string(c.param.name); });

// A code may carry a server name and a dash in front. The refused ones have an empty name, a name
// of 17 characters, or 31 characters where 32 are needed.
TEST(Messages, CodesAndNames) {
  EXPECT_TRUE(IsCode(kCode));
  EXPECT_TRUE(IsCode("a1-" + kCode));
  EXPECT_FALSE(IsCode("-" + kCode));
  EXPECT_FALSE(IsCode(std::string(17, 'a') + "-" + kCode));
  EXPECT_FALSE(IsCode(kCode.substr(1)));
  EXPECT_TRUE(IsServerName("s1"));
  EXPECT_FALSE(IsServerName(""));
  EXPECT_FALSE(IsServerName("a.b"));
}

}  // namespace
}  // namespace ituma::server
