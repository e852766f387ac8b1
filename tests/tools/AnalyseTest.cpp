// ituma_analyse as a user runs it: positions on standard input, a table in
// the cache folder or none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "computer/Endgame.h"
#include "tests/computer/BruteForce.h"

namespace ituma::computer {
namespace {

struct Answer {
  int status = 0;
  std::string out, err;
};

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Analyse : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("ituma-analyse-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_ / "ituma");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // A 6-seed table where the program looks for its tables.
  void InstallSmallTable() {
    const std::vector<std::uint8_t> bytes = BuildEndgameTable(6, 2);
    std::ofstream out(folder_ / "ituma" / EndgameFileName(6), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // `prefix` goes before the command (a shell's limit); `in` and `out`,
  // when given, are the shell's redirections of standard input and output
  // instead of the files.
  Answer Ask(const std::string& input, const std::string& options = "", const std::string& prefix = "",
             const std::string& in = "", const std::string& out = "") {
    std::ofstream(folder_ / "in", std::ios::binary) << input;
    const std::string command = prefix + "XDG_CACHE_HOME='" + folder_.string() + "' '" ITUMA_ANALYSE "' " +
                                options + " " + (in.empty() ? "< '" + (folder_ / "in").string() + "'" : in) +
                                " " + (out.empty() ? "> '" + (folder_ / "out").string() + "'" : out) +
                                " 2> '" + (folder_ / "err").string() + "'";
    std::filesystem::remove(folder_ / "out");
    Answer r;
    const int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Slurp(folder_ / "out");
    r.err = Slurp(folder_ / "err");
    return r;
  }

  std::filesystem::path folder_;
};

TEST_F(Analyse, ABadLineIsNamedAndTheNextOneAnswered) {
  const char* bad[][2] = {
      {"X 4 4 4 4 4 4 4 4 4 4 4 4 0 0", "the side to move must be S or N"},
      {"S 4 4 4 4 4 4 4 4 4 4 4", "12 box counts and 2 captures"},
      {"S 4 4 4 4 4 4 4 4 4 4 4 4 0 0 7", "'7' is one number too many"},
      {"S 4 4 4 4 4 4 4 4 4 4 4 x 0 0", "'x' is not a count"},
      {"S 4 4 4 4 4 4 4 4 4 4 4 4 0 1", "add up to 49, not 48"},
      {"S 0 0 0 0 0 0 1 1 0 0 0 0 22 24", "famine"},
      {"N 1 0 0 0 0 0 0 0 0 0 0 0 25 22", "the game is over"},
  };
  for (const auto& [line, why] : bad) {
    const Answer r = Ask(std::string(line) + "\nS 0 0 0 0 0 1 1 0 0 0 0 0 23 23\n", "--positions 20000");
    EXPECT_EQ(r.status, 1) << line;
    EXPECT_NE(r.err.find("line 1: '" + std::string(line) + "'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(why), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("line 2"), std::string::npos) << r.err;
    // The error keeps its line in the output; box 6 harvests the 2 in box 7 and wins.
    EXPECT_EQ(r.out.substr(0, 6), "error\n") << line;
    EXPECT_NE(r.out.find("\n6 "), std::string::npos) << r.out;
  }
}

constexpr const char* kWon = "S 0 0 0 0 0 1 1 0 0 0 0 0 23 23\n";  // box 6 harvests 2 and wins

std::size_t LinesIn(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// What cannot be read or written is said, one line, and the status is 1.
TEST_F(Analyse, EveryReadAndWriteFailureIsOneLineAndStatusOne) {
  const struct {
    const char* what;
    std::string prefix, in, out;
    const char* says;
    int lines = 1;  // of input
  } cases[] = {
      {"answers to a full disk", "", "", ">/dev/full", "write error: No space left on device"},
      {"standard output closed", "", "", ">&-", "write error: Bad file descriptor"},
      {"answers past the file size limit", "ulimit -f 1; ", "", "", "write error: File too large", 100},
      {"standard input closed", "", "<&-", "", "cannot read standard input: Bad file descriptor"},
      {"standard input a folder", "", "</", "", "cannot read standard input: Is a directory"},
  };
  for (const auto& c : cases) {
    std::string input;
    for (int i = 0; i < c.lines; ++i) input += kWon;
    const Answer r = Ask(input, "--positions 2000", c.prefix, c.in, c.out);
    EXPECT_EQ(r.status, 1) << c.what << ": " << r.err;
    EXPECT_EQ(r.err, std::string("ituma_analyse: ") + c.says + "\n") << c.what;
  }
}

// A line that is no position is refused whatever it holds, quoted cut and
// with every byte that is not printable shown, and the next is answered.
TEST_F(Analyse, ALineIsReadByteForByteAndRefusedQuotedCut) {
  const std::string huge(100'000'000, '4');
  const struct {
    const char* what;
    std::string line;
    const char* says;
  } cases[] = {
      {"a NUL glued to a number", std::string("S 0 0 0 0 0 1 1 0 0 0 0 0 23 23\0", 32),
       "'23\\x00' is not a count"},
      {"a NUL inside the line", "S 4 4 4 4 4 4" + std::string(1, '\0') + " 4 4 4 4 4 4 0 0",
       "'4\\x00' is not a count"},
      {"an escape sequence", "S \x1b[2J 4 4 4 4 4 4 4 4 4 4 4 0 0", "'\\x1B[2J' is not a count"},
      {"a 100 MB line", huge, "longer than 4096 bytes"},
  };
  // Under a memory limit where the sanitizers' shadow memory allows one.
  const std::string limit = ITUMA_SANITIZED ? "" : "ulimit -v 200000; ";
  for (const auto& c : cases) {
    const Answer r = Ask(c.line + "\n" + kWon, "--positions 2000", limit);
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(r.out.substr(0, 6), "error\n") << c.what;
    EXPECT_NE(r.out.find("\n6 "), std::string::npos) << c.what << ": the next line is answered";
    EXPECT_EQ(LinesIn(r.err), 1u) << c.what << ": " << r.err.substr(0, 300);
    EXPECT_LT(r.err.size(), 300u) << c.what;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err;
    EXPECT_EQ(r.err.find('\0'), std::string::npos) << c.what;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << c.what;
  }
  // A byte order mark before the first line is no part of it.
  const Answer marked = Ask("\xEF\xBB\xBF" + std::string(kWon), "--positions 2000");
  EXPECT_EQ(marked.status, 0) << marked.err;
  EXPECT_EQ(marked.out.substr(0, 2), "6 ");
}

TEST_F(Analyse, AValueFollowsItsOptionAfterABlankOrAfterEquals) {
  const Answer blank = Ask(kWon, "--level 4 --positions 2000 --all");
  ASSERT_EQ(blank.status, 0) << blank.err;
  for (const char* options : {"--level=4 --positions=2000 --all", "--positions=2000 --level 4 --all"}) {
    const Answer r = Ask(kWon, options);
    EXPECT_EQ(r.status, 0) << options << ": " << r.err;
    EXPECT_EQ(r.out, blank.out) << options;
  }
}

TEST_F(Analyse, OptionsAreReadWholeAndHelpAndVersionGoToStandardOutput) {
  for (const char* options : {"--level 5x", "--level 3.9", "--level 0", "--level 6", "--level ''",
                              "--positions 1e9", "--positions 0", "--positions -5", "--positions 2000x",
                              "--positions 99999999999999999999", "--level", "--what", "stray",
                              // Each option once, a flag without a value, as the games take them.
                              "--level 3 --level 4", "--positions=5 --positions=6", "--level=6",
                              "--level=", "--all=1", "--all --all", "--help --help"}) {
    const Answer r = Ask(kWon, options);
    EXPECT_EQ(r.status, 2) << options;
    EXPECT_EQ(r.out, "") << options;
    // What is wrong, then how the tool is used.
    EXPECT_EQ(LinesIn(r.err), 2u) << options << ": " << r.err;
    EXPECT_EQ(r.err.rfind("ituma_analyse: ", 0), 0u) << options << ": " << r.err;
    EXPECT_NE(r.err.find("\nusage: ituma_analyse "), std::string::npos) << options << ": " << r.err;
  }
  const Answer help = Ask("", "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind("Usage: ituma_analyse ", 0), 0u) << help.out;
  for (const char* option : {"--level", "--positions", "--all", "--version"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  const Answer version = Ask("", "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("ituma_analyse V.", 0), 0u) << version.out;
  EXPECT_EQ(LinesIn(version.out), 1u);
  for (const char* option : {"--help", "--version"}) {
    const Answer lost = Ask("", option, "", "", ">/dev/full");
    EXPECT_EQ(lost.status, 1) << option;
    EXPECT_EQ(lost.err, "ituma_analyse: write error: No space left on device\n") << option;
  }
}

TEST_F(Analyse, ExactFromTheTableSearchedAboveIt) {
  InstallSmallTable();
  // Four seeds left (in the table), then the start (above it).
  const std::string input = "S 0 1 0 0 0 2 1 0 0 0 0 0 22 22\nS 4 4 4 4 4 4 4 4 4 4 4 4 0 0\n";
  const Answer r = Ask(input, "--positions 50000");
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream out(r.out);
  int box = 0, value = 0;
  std::string kind;
  out >> box >> value >> kind;
  EXPECT_EQ(kind, "exact");
  // The table's own verdict on the position, and its box.
  const std::vector<std::uint8_t> bytes = BuildEndgameTable(6, 1);
  const auto table = EndgameTable::Over(bytes.data(), bytes.size());
  Position p;
  p.box = {0, 1, 0, 0, 0, 2, 1, 0, 0, 0, 0, 0};
  p.southCaptures = 22;
  p.northCaptures = 22;
  EXPECT_EQ(value, table->Probe(p)->value);
  EXPECT_EQ(box, table->BestBox(p));
  out >> box >> value >> kind;
  EXPECT_EQ(kind, "searched");
  EXPECT_GE(box, 1);
  EXPECT_LE(box, 6);
  // A fixed budget gives the same answers every time.
  EXPECT_EQ(Ask(input, "--positions 50000").out, r.out);
  // Without the table the first is a search's too.
  std::filesystem::remove_all(folder_ / "ituma");
  EXPECT_NE(Ask(input, "--positions 50000").out.find("searched\n"), 0u);
}

TEST_F(Analyse, AllGivesEveryPlayableBox) {
  InstallSmallTable();
  const Answer r =
      Ask("S 0 1 0 0 0 2 1 0 0 0 0 0 22 22\nN 4 4 4 4 4 4 0 4 0 4 4 0 6 6\n", "--all --positions 20000");
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream out(r.out);
  std::string first, second;
  std::getline(out, first);
  std::getline(out, second);
  EXPECT_EQ(first.substr(0, 2), "2 ");
  EXPECT_NE(first.find("  6 "), std::string::npos) << first;
  EXPECT_EQ(first.find("searched"), std::string::npos) << first;
  // NORTH's boxes 8, 10 and 11 hold seeds; 7, 9 and 12 are empty.
  for (const char* box : {"8 ", "  10 ", "  11 "}) EXPECT_NE(second.find(box), std::string::npos) << second;
  for (const char* box : {"7 ", "9 ", "12 "})
    EXPECT_EQ(second.find(std::string("  ") + box), std::string::npos) << second;
  EXPECT_EQ(second.substr(0, 2), "8 ");
}

// Every box of every position of up to 5 seeds, either side to move, valued
// as the rules engine's brute force values it: the moves that end the game
// at once by their margin, the others through the table.
TEST_F(Analyse, AllAgreesWithABruteForceOnEveryMoveUpToFiveSeeds) {
  InstallSmallTable();
  constexpr int kSeeds = 5;
  const EndgameIndex index(kSeeds);
  const std::vector<int> value = BruteForce(kSeeds);
  std::string input;
  std::vector<std::string> expected;
  for (int b = 1; b <= kSeeds; ++b) {
    RelativeBoard board = EndgameIndex::FirstBoard(b);
    do {
      for (int mover = 24 - b; mover <= 24; ++mover) {
        const std::vector<RulesMove> moves = MovesThroughRules(index, board, mover, b);
        if (moves.empty()) continue;  // a famine: no box to play
        for (const Side side : {Side::South, Side::North}) {
          // The mover's row is boxes 1..6 for SOUTH, 7..12 for NORTH.
          const RelativeBoard seen = side == Side::South ? board : Turned(board);
          const int other = kTotalSeeds - b - mover;
          std::string line = side == Side::South ? "S" : "N";
          for (const std::int8_t count : seen) line += " " + std::to_string(count);
          line += " " + std::to_string(side == Side::South ? mover : other);
          line += " " + std::to_string(side == Side::South ? other : mover);
          input += line + "\n";
          std::string answer;
          for (const RulesMove& m : moves) {
            const int box = side == Side::South ? m.box : m.box + 6;
            const int worth = m.ends ? m.worth : -value[m.child];
            answer +=
                (answer.empty() ? "" : "  ") + std::to_string(box) + " " + std::to_string(worth) + " exact";
          }
          expected.push_back(line + " -> " + answer);
        }
      }
    } while (EndgameIndex::NextBoard(board));
  }
  const Answer r = Ask(input, "--all");
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream out(r.out);
  std::string got;
  for (const std::string& want : expected) {
    ASSERT_TRUE(std::getline(out, got)) << want;
    ASSERT_EQ(want.substr(0, want.find(" -> ")) + " -> " + got, want);
  }
  EXPECT_GT(expected.size(), 50000u);
}

// A move that ends the game at once is worth its margin, with a table or
// without one.
TEST_F(Analyse, AllValuesAMoveThatEndsTheGameByItsMargin) {
  const char* cases[][2] = {
      {"S 0 0 0 0 0 1 1 3 0 0 0 0 23 20", "6 5 exact"},
      {"N 0 0 0 0 0 0 4 4 4 4 4 4 12 12", "7 -24 exact  8 -24 exact"},
  };
  for (const auto& [line, answer] : cases) {
    const Answer r = Ask(std::string(line) + "\n", "--all --positions 20000");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(answer), std::string::npos) << line << " -> " << r.out;
  }
}

TEST_F(Analyse, WrongOptionsAreRefused) {
  for (const char* options : {"--level 6", "--level 0", "--positions 0", "--fast"}) {
    const Answer r = Ask("", options);
    EXPECT_EQ(r.status, 2) << options;
    EXPECT_NE(r.err.find("usage"), std::string::npos) << options;
  }
}

}  // namespace
}  // namespace ituma::computer
