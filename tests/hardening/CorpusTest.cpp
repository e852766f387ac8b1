// The fuzzer's seed corpus: real games that decode to the keys they were
// made from and play through every check, so the fuzzer starts from games
// that reach the results and the program's end.
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/hardening/CheckedRun.h"
#include "tests/hardening/KeyBytes.h"
#include "tests/hardening/Players.h"

namespace ituma::hardening {
namespace {

std::vector<std::string> CorpusFiles() {
  std::vector<std::string> files;
  if (DIR* dir = opendir(ITUMA_CORPUS)) {
    while (const dirent* entry = readdir(dir)) {
      if (entry->d_name[0] != '.') files.push_back(std::string(ITUMA_CORPUS) + "/" + entry->d_name);
    }
    closedir(dir);
  }
  return files;
}

TEST(Corpus, GamesOfBothEditionsPlayToTheirEndThroughEveryCheck) {
  const auto files = CorpusFiles();
  ASSERT_GE(files.size(), 4u) << "the corpus folder " << ITUMA_CORPUS;
  int english = 0, french = 0;
  for (const std::string& path : files) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    const KeyInput input = DecodeKeys(bytes.data(), bytes.size());
    const CheckedRun run = PlayChecked(*input.edition, input.tokens, input.startTime);
    EXPECT_TRUE(run.faults.empty()) << path << ": " << Describe(run);
    EXPECT_GE(run.gamesWon + run.gamesTied, 1) << path;
    EXPECT_EQ(run.ending, Ending::ProgramEnded) << path;
    ++(input.edition == &EnglishEdition() ? english : french);
  }
  EXPECT_GE(english, 1);
  EXPECT_GE(french, 1);
}

// A press of the pointer stands for as many keys as its place means at
// that wait: none in the black around the board, several on a menu item.
// The checks count the keys it stood for, not the press.
TEST(Corpus, PressesCountAsTheKeysTheyStandFor) {
  for (const char* tokens :
       {"ENTER CLICK:300,287 CLICK:0,0 +2 CLICK:639,349", "CLICK:20,20 CLICK:300,301 +1"}) {
    const CheckedRun run = PlayChecked(EnglishEdition(), tokens, 0.0);
    EXPECT_TRUE(run.faults.empty()) << tokens << ": " << Describe(run);
    EXPECT_EQ(run.ending, Ending::ScriptRanOut) << tokens;
  }
}

// Every token the players write has a byte, and the bytes decode back to
// the same tokens, edition and start time.
TEST(Corpus, KeysSurviveTheirEncoding) {
  for (std::uint8_t first : {0, 1, 2, 7, 15}) {
    const KeyInput choice = DecodeKeys(&first, 1);
    const std::string tokens = PlausiblePlayers(*choice.edition, first + 7u) +
                               "F10 DEL ~~ ~+ + ~ ~ESC +600 ! CLICK:300,273 CLICK:1,348";
    const auto bytes = EncodeKeys(first, tokens);
    ASSERT_FALSE(bytes.empty()) << tokens;
    const KeyInput input = DecodeKeys(bytes.data(), bytes.size());
    EXPECT_EQ(input.edition, choice.edition);
    EXPECT_EQ(input.startTime, choice.startTime);
    std::istringstream a(tokens), b(input.tokens);
    EXPECT_EQ(std::vector<std::string>(std::istream_iterator<std::string>(a), {}),
              std::vector<std::string>(std::istream_iterator<std::string>(b), {}));
  }
}

}  // namespace
}  // namespace ituma::hardening
