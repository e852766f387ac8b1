// The built programs run as a person or a script would run them: the shape
// of the dump, the screenshot file, and the exit status of bad input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/program/ProgramRuns.h"
#include "tests/support/HeadlessRun.h"

namespace ituma {
namespace {

// Executes the built programs with chosen arguments and checks the exit status, both output
// streams and the files left behind. The small helpers cut output into lines, count characters and
// judge the footer's values, mostly for the test of the dump's layout. The tests of key scripts
// compare whole dumps instead: two scripts count as equal when their runs print the same final
// state. Bad input is tabled, and each row must give its status, one line of error and no dump.
// Key files and the screenshot go to TempPath names, which the tests remove themselves.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops the newline, and one at the very end adds no empty line: "a\nb\n" gives two
  // lines.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Counts the bytes that do not continue a UTF-8 sequence, those whose top bits are not 10. An e
// grave is C3 A8: C3 counts, A8 does not, so it makes one.
std::size_t CodePoints(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

// The empty string needs its own test, since finding no wrong character in it would otherwise pass
// it as a number.
bool Whole(const std::string& v) {
  return !v.empty() && v.find_first_not_of("0123456789") == std::string::npos;
}
// Digits, a dot and exactly two digits: "12.50" has its dot at 2 and a size of 5. ".50" fails for
// want of a whole part, "1.234" by its size.
bool Fixed2(const std::string& v) {
  const auto dot = v.find('.');
  return dot != std::string::npos && Whole(v.substr(0, dot)) && v.size() == dot + 3 &&
         Whole(v.substr(dot + 1));
}
bool YesNo(const std::string& v) { return v == "yes" || v == "no"; }

TEST(ExecutableTest, DumpHasTheContractsShape) {
  for (const char* program : {ITUMA_EN_PROGRAM, ITUMA_FR_PROGRAM}) {
    const Outcome o = Execute(program, {"--headless", "--keys", ""});
    ASSERT_EQ(o.status, 0) << program << ": " << o.err;
    EXPECT_EQ(o.err, "");
    const auto lines = Lines(o.out);
    ASSERT_EQ(lines.size(), 25u + 1 + 25 + 6) << o.out;
    for (int i = 0; i < 25; ++i)
      EXPECT_EQ(CodePoints(lines[static_cast<std::size_t>(i)]), 80u) << "row " << i + 1;
    EXPECT_EQ(lines[25], "--");
    for (std::size_t i = 26; i < 51; ++i) {
      // Bytes can be counted here because the characters allowed on the next line are all ASCII.
      // The text rows above need CodePoints, as their characters may take several bytes.
      EXPECT_EQ(lines[i].size(), 80u);
      EXPECT_EQ(lines[i].find_first_not_of("0123456789abcdef."), std::string::npos) << lines[i];
    }
    const struct {
      const char* name;
      bool (*valid)(const std::string&);
    } footer[] = {{"time", Fixed2},
                  {"tones", Whole},
                  {"pause-unit", [](const std::string& v) { return v == "0.2"; }},
                  {"ended", YesNo},
                  {"south-clock", Fixed2},
                  {"north-clock", Fixed2}};
    for (std::size_t i = 0; i < 6; ++i) {
      const std::string prefix = std::string(footer[i].name) + ": ";
      const std::string& line = lines[51 + i];
      EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
      EXPECT_TRUE(footer[i].valid(line.substr(prefix.size()))) << line;
    }
  }
}

TEST(ExecutableTest, ScreenshotIsThePictureInThePalette) {
  const std::string png = TempPath("shot.png");
  const Outcome o = Execute(ITUMA_EN_PROGRAM, {"--headless", "--keys", "", "--screenshot", png});
  ASSERT_EQ(o.status, 0) << o.err;
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(test::ReadPng(png, pixels, width, height));
  // Removed once it is in memory, before the checks on size and colour, so that a failure there
  // leaves no file behind.
  std::remove(png.c_str());
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 350);
  // A picture wholly of colour 0 would pass the range check, so at least one pixel must have
  // another colour.
  int lit = 0;
  for (std::uint8_t p : pixels) {
    ASSERT_LT(p, 16) << "every pixel is a palette colour";
    lit += p != 0;
  }
  EXPECT_GT(lit, 0);
}

TEST(ExecutableTest, KeysFromAFileAreTheSameAsOnTheCommandLine) {
  const std::string keys = TempPath("keys.txt");
  // The unnamed stream is destroyed at the end of this statement, which writes out and closes the
  // file before the program opens it. The newline must separate keys just as the blank does in the
  // command line's version.
  std::ofstream(keys) << "ENTER\n+2.5 SPACE\n";
  const Outcome fromFile = Execute(ITUMA_EN_PROGRAM, {"--headless", "--keys", "@" + keys});
  std::remove(keys.c_str());
  const Outcome inline_ = Execute(ITUMA_EN_PROGRAM, {"--headless", "--keys", "ENTER +2.5 SPACE"});
  ASSERT_EQ(fromFile.status, 0) << fromFile.err;
  EXPECT_EQ(fromFile.out, inline_.out);
}

TEST(ExecutableTest, AKeysFileMayHoldCommentsAndAByteOrderMark) {
  const std::string keys = TempPath("commented-keys.txt");
  // The first three bytes are the UTF-8 byte order mark. It stands directly before a #, so that
  // first comment is recognised only if the mark is skipped.
  std::ofstream(keys)
      << "\xEF\xBB\xBF# Play, then the first box\nENTER\n# tried, then kept\n+3 SPACE ENTER y\n";
  const Outcome fromFile = Execute(ITUMA_EN_PROGRAM, {"--headless", "--keys", "@" + keys});
  const Outcome inline_ = Execute(ITUMA_EN_PROGRAM, {"--headless", "--keys", "ENTER +3 SPACE ENTER y"});
  ASSERT_EQ(fromFile.status, 0) << fromFile.err;
  EXPECT_EQ(fromFile.out, inline_.out);
  // On the command line a # is a key, and a value that begins with a blank
  // names no file: its first key may be @.
  const Outcome hash = Execute(ITUMA_EN_PROGRAM, {"--headless", "--keys", "#\nENTER"});
  // The dump after x is the yardstick: # and then @ must give the very same one, each having
  // arrived as a single key.
  const Outcome wrong = Execute(ITUMA_EN_PROGRAM, {"--headless", "--keys", "x ENTER"});
  ASSERT_EQ(hash.status, 0) << hash.err;
  EXPECT_EQ(hash.out, wrong.out) << "# is a key like x at the menu";
  const Outcome at = Execute(ITUMA_EN_PROGRAM, {"--headless", "--keys", " @ ENTER"});
  ASSERT_EQ(at.status, 0) << at.err;
  EXPECT_EQ(at.out, wrong.out) << "@ is a key like x at the menu";
  // A file up to the bound is read, one byte more is refused.
  for (const std::size_t size : {std::size_t{4} << 20, (std::size_t{4} << 20) + 1}) {
    { std::ofstream(keys) << std::string(size - 5, ' ') << "ENTER"; }
    // The bound is 4 << 20, or 4194304 bytes. The blanks are five fewer than the size and ENTER
    // fills those five, so the file is exactly as long as meant. The braces close it before this
    // run.
    const Outcome o = Execute(ITUMA_EN_PROGRAM, {"--headless", "--keys", "@" + keys});
    EXPECT_EQ(o.status, size > (std::size_t{4} << 20) ? 2 : 0) << size << ": " << o.err;
  }
  std::remove(keys.c_str());
}

// Some rows sit just past a limit: a week is 604800 seconds, so +604801 is one too many, and 400
// nines exceed what a double can hold. /dev/zero never ends, so its refusal must come from the
// size bound. The row with control bytes expects them spelled out as \x1B and \x07, so that the
// message cannot drive the terminal it is shown on.
TEST(ExecutableTest, ExitStatusesOfBadInput) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* mentions;
    bool dump;  // the dump is printed all the same
  } cases[] = {
      {{"--foo"}, 2, "'--foo'", false},
      {{"--headless", "--keys", "ENTER WHAT"}, 2, "'WHAT'", false},
      {{"--headless", "--keys", "@/nonexistent/keys"}, 2, "'/nonexistent/keys': No such file", false},
      {{"--headless", "--keys", "@/"}, 2, "'/': Is a directory", false},
      {{"--headless", "--keys", "@/dev/zero"}, 2, "larger than 4 MB", false},  // endless
      {{"--headless", "--keys", "+" + std::string(400, '9')}, 2, "longer than a week", false},
      {{"--headless", "--keys", "ENTER +604801"}, 2, "'+604801'", false},
      {{"--headless", "--keys", "\x1b]0;title\x07"}, 2, "'\\x1B]0;title\\x07'", false},
      {{"--headless", "--keys"}, 2, "--keys", false},
      {{"--headless", "--start-time", "12:60:00"}, 2, "12:60:00", false},
      {{"--keys", "ENTER"}, 2, "--headless", false},
      {{"--screenshot", "x.png"}, 2, "--headless", false},
      {{"--headless", "stray"}, 2, "'stray'", false},
      {{"--headless", "--window"}, 2, "--window", false},
      {{"--headless", "--trace", "/nonexistent/dir/t.txt"}, 1, "/nonexistent/dir/t.txt", false},
      // Looked at before the run, as the trace is.
      {{"--headless", "--screenshot", "/nonexistent/dir/s.png"},
       1,
       "'/nonexistent/dir/s.png': No such file",
       false},
  };
  for (const auto& c : cases) {
    const Outcome o = Execute(ITUMA_EN_PROGRAM, c.args);
    // The last argument names the row in a failure, which requires every row to have at least one.
    const std::string what = c.args.back();
    EXPECT_EQ(o.status, c.status) << what << ": " << o.err;
    EXPECT_NE(o.err.find(c.mentions), std::string::npos) << what << ": " << o.err;
    EXPECT_EQ(Lines(o.err).size(), 1u) << what << ": " << o.err;
    EXPECT_EQ(Lines(o.out).size(), c.dump ? 57u : 0u) << what;
  }
}

// The help is only searched for two options, while the version line is compared whole, newline
// included, and differs between the editions.
TEST(ExecutableTest, HelpAndVersion) {
  const Outcome help = Execute(ITUMA_EN_PROGRAM, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
  EXPECT_NE(help.out.find("--keys"), std::string::npos);
  EXPECT_EQ(Execute(ITUMA_EN_PROGRAM, {"--version"}).out, "ituma_en V.1.9\n");
  EXPECT_EQ(Execute(ITUMA_FR_PROGRAM, {"--version"}).out, "ituma_fr V.1.6\n");
}

// The prefix unsets the variables that point to an X11 or Wayland display, so the outcome is the
// same when the tests are started from a desktop.
TEST(ExecutableTest, WithNowhereToPlayItSaysSo) {
  // No display, and standard input and output are not a terminal.
  const Outcome o = Execute(ITUMA_EN_PROGRAM, {}, "env -u DISPLAY -u WAYLAND_DISPLAY ");
  EXPECT_EQ(o.status, 2) << o.err;
  EXPECT_EQ(Lines(o.err).size(), 1u) << o.err;
  EXPECT_EQ(o.out, "");
}

}  // namespace
}  // namespace ituma
