// Every program a player or a maintainer runs answers --help and --version
// alike: the help on standard output, starting with its usage and fitting an
// 80-column terminal; the version as one line, the program's name and its
// version.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "tests/program/ProgramRuns.h"

namespace ituma {
namespace {

struct Program {
  const char* name;
  const char* file;
  const char* version;
  const char* usage = "Usage: ";  // in the program's language
};

void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }

// Columns a line takes: one for each UTF-8 character (the French help's
// accents are two bytes each).
std::size_t Columns(const std::string& line) {
  std::size_t columns = 0;
  for (unsigned char c : line) columns += (c & 0xC0) != 0x80;
  return columns;
}

class EveryProgram : public testing::TestWithParam<Program> {};

TEST_P(EveryProgram, HelpFitsEightyColumns) {
  const Program& p = GetParam();
  const Outcome help = Execute(p.file, {"--help"});
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind(std::string(p.usage) + p.name + " ", 0), 0u) << help.out;
  // Past the synopsis, a paragraph says what the program does.
  EXPECT_NE(help.out.find("\n\n"), std::string::npos) << help.out;
  std::istringstream lines(help.out);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    EXPECT_LE(Columns(line), 80u) << p.name << " --help, line " << number << ": " << line;
  }
}

TEST_P(EveryProgram, VersionIsNameAndVersion) {
  const Program& p = GetParam();
  const Outcome version = Execute(p.file, {"--version"});
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out, std::string(p.name) + " " + p.version + "\n");
  EXPECT_EQ(version.err, "");
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryProgram,
                         testing::Values(Program{"ituma_en", ITUMA_EN_PROGRAM, "V.1.9"},
                                         Program{"ituma_fr", ITUMA_FR_PROGRAM, "V.1.6", "Usage : "},
                                         Program{"ituma_endgame", ITUMA_ENDGAME_PROGRAM, "V.1.9"},
                                         Program{"ituma_analyse", ITUMA_ANALYSE_PROGRAM, "V.1.9"},
                                         Program{"ituma_tournament", ITUMA_TOURNAMENT_PROGRAM, "V.1.9"},
                                         Program{"ituma_server", ITUMA_SERVER_PROGRAM, "V.1.9"}),
                         [](const testing::TestParamInfo<Program>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace ituma
