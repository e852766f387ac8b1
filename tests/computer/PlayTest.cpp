// The computer at the keyboard, through the whole program's headless run: it
// answers the turn's questions with a person's keys, paced, and a person can
// still abandon the game with ESC during its turn.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/HeadlessRun.h"

namespace ituma::test {
namespace {

// The person plays SOUTH: Play, then box A and yes at each turn (ENTER alone
// answers a forced box or a famine; a stray "y" is a wrong key and harmless).
std::string PersonPlaysFirstBoxes(int turns) {
  std::string keys = "ENTER";
  for (int i = 0; i < turns; ++i) keys += " ENTER y";
  return keys;
}

HeadlessResult PlayAgainst(int level, const std::string& keys, std::int64_t searchPositions = 0) {
  HeadlessOptions options;
  options.hooks.searchPositions = searchPositions;
  options.trace = true;
  options.extraArgs = {"--computer", "north", "--level", std::to_string(level)};
  return RunHeadless(EnglishEdition(), keys, options);
}

// The trace lines that are keys, pauses or the questions' prints, from the
// first NORTH turn on.
std::vector<std::string> ComputerTurn(const HeadlessResult& r) {
  std::vector<std::string> lines;
  bool north = false;
  for (const std::string& line : r.trace) {
    if (line.find("\"NORTH'S TURN...\"") != std::string::npos) north = true;
    if (line.find("\"SOUTH'S TURN...\"") != std::string::npos && north) break;
    if (!north) continue;
    const auto kind = line.find(' ') + 1;
    if (line.compare(kind, 4, "key ") == 0 || line.compare(kind, 6, "pause ") == 0 ||
        line.find("BOX CHOSEN") != std::string::npos || line.find("OK? (Y/n)") != std::string::npos) {
      lines.push_back(line.substr(kind));
    }
  }
  return lines;
}

TEST(ComputerAtTheKeyboard, StepsToItsBoxThenConfirmsAsAPersonWould) {
  const HeadlessResult r = PlayAgainst(2, PersonPlaysFirstBoxes(1));
  const std::vector<std::string> turn = ComputerTurn(r);
  ASSERT_GE(turn.size(), 6u) << r.Screen();
  // SPACE steps (each after a pause of 2), ENTER after a pause of 2, the box
  // line and its question, then its yes after a pause of 5.
  std::size_t i = 0;
  while (i + 1 < turn.size() && turn[i] == "pause 2" && turn[i + 1] == "key SPACE") i += 2;
  ASSERT_LT(i + 5, turn.size());
  EXPECT_EQ(turn[i], "pause 2");
  EXPECT_EQ(turn[i + 1], "key ENTER");
  EXPECT_NE(turn[i + 2].find("BOX CHOSEN"), std::string::npos);
  EXPECT_NE(turn[i + 3].find("OK? (Y/n)"), std::string::npos);
  EXPECT_EQ(turn[i + 4], "pause 5");
  EXPECT_EQ(turn[i + 5], "key Y");
}

// Level 5 with a small budget: what is checked is that its games run to their
// end through the dialogue, not how well it plays.
TEST(ComputerAtTheKeyboard, GamesAgainstLevelsOneAndFiveReachTheirEnd) {
  for (int level : {1, 5}) {
    const HeadlessResult r = PlayAgainst(level, PersonPlaysFirstBoxes(150), 20'000);
    bool result = false;
    for (const std::string& line : r.trace) {
      if (line.find("CONGRATULATIONS") != std::string::npos || line.find("TIE GAME") != std::string::npos) {
        result = true;
      }
    }
    EXPECT_TRUE(result) << "level " << level << "\n" << r.Screen();
  }
}

TEST(ComputerAtTheKeyboard, TheSameScriptGivesTheSameGame) {
  const std::string keys = PersonPlaysFirstBoxes(40);
  const HeadlessResult a = PlayAgainst(5, keys);
  const HeadlessResult b = PlayAgainst(5, keys);
  EXPECT_EQ(a.trace, b.trace);
  EXPECT_EQ(a.text, b.text);
}

TEST(ComputerAtTheKeyboard, EscapeDuringItsTurnAbandonsTheGame) {
  // SOUTH plays box A; ESC is typed while NORTH, the computer, is on its turn.
  const HeadlessResult r = PlayAgainst(5, "ENTER ENTER y ~ESC");
  EXPECT_TRUE(r.Contains("DO YOU WANT TO PLAY AGAIN, OR STOP? (P/s)")) << r.Screen();
  EXPECT_FALSE(r.Contains("CONGRATULATIONS"));
  // NORTH never moved: its row still holds 4 seeds in every box.
  for (int column : {19, 27, 35, 43, 51, 59}) EXPECT_EQ(r.TextAt(8, column, 3), " 4 ") << column;
  EXPECT_EQ(r.TextAt(12, 19, 3), "   ");  // SOUTH's box A was played
}

TEST(ComputerAtTheKeyboard, PlaysBothSidesThenAsksPlayAgain) {
  HeadlessOptions options;
  options.extraArgs = {"--computer", "both", "--level", "1"};
  const HeadlessResult r = RunHeadless(EnglishEdition(), "ENTER s", options);
  // The game played itself to its end; "s" at the question led to the farewell.
  EXPECT_TRUE(r.Contains("Hit any key to go back to system")) << r.Screen();
}

TEST(ComputerAtTheKeyboard, WrongOptionsAreRefused) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--computer", "east"},
                                               {"--computer", "north", "--level", "6"},
                                               {"--level", "3"}}) {
    HeadlessOptions options;
    options.extraArgs = args;
    const HeadlessResult r = RunHeadless(EnglishEdition(), "", options);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_NE(r.err.find("ituma_en: "), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace ituma::test
