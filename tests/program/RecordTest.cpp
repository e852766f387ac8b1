// A run's record of its keys played again headless: every sort of key (the
// person's, typed ahead, the computer's, one typed during the computer's turn
// and the ESC that cuts it short), a run that ends by itself and one that
// runs across midnight. The replay shows the same screen with the same
// clocks and reads every key at the same moment.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "editions/Edition.h"
#include "tests/support/HeadlessRun.h"

namespace ituma {
namespace {

// The trace's key lines, with their moments or without.
std::vector<std::string> KeyLines(const std::vector<std::string>& trace, bool moments = true) {
  std::vector<std::string> keys;
  for (const auto& line : trace) {
    if (const auto at = line.find(" key "); at != std::string::npos)
      keys.push_back(moments ? line : line.substr(at));
  }
  return keys;
}

std::string Turns(int count, const std::string& turn) {
  std::string keys;
  for (int i = 0; i < count; ++i) keys += " " + turn;
  return keys;
}

TEST(RecordTest, TheRecordPlaysTheSameRunAgain) {
  const struct {
    const char* what;
    std::string keys;
    std::vector<std::string> options;
    std::string start;
    // Keys typed while the computer pauses are read at its pause's end; the
    // replay, a person's wait there, throws them away as the wait begins.
    bool sameMoments = true;
  } cases[] = {
      {"a person's keys, one typed ahead, a wrong one", "ENTER ~x +1 z +2.5 SPACE +3 ENTER y", {}, ""},
      {"against the computer, keys typed during its turns",
       "ENTER" + Turns(10, "+1.3 SPACE +0.7 ENTER +0.4 y ~q ~x"),
       {"--computer", "north", "--level", "2"},
       "",
       false},
      {"an ESC typed during the computer's turn",
       "ENTER +1.3 SPACE +0.7 ENTER +0.4 y +2 SPACE ENTER y ~ESC +3 s",
       {"--computer", "north", "--level", "2"},
       ""},
      {"the computer on both sides", "ENTER +4 s", {"--computer", "both", "--level", "1"}, ""},
      {"the program ends by itself", "SPACE SPACE ENTER +2 ENTER", {}, ""},
      {"presses of the pointer: the menu, boxes, a wrong box, the box tried, a letter",
       "+1 CLICK:300,273 +1.5 CLICK:352,161 CLICK:352,161 +2 CLICK:352,161 CLICK:10,10 CLICK:300,105 +0.7 "
       "CLICK:300,105 CLICK:40,300 ESC +1 CLICK:180,329",
       {},
       ""},
      {"across midnight", "ENTER" + Turns(4, "+0.8 SPACE +1.7 ENTER +0.3 y"), {}, "23:59:50"},
  };
  const std::string record = "/tmp/ituma-record-test-" + std::to_string(getpid()) + ".keys";
  for (const auto& c : cases) {
    test::HeadlessOptions live;
    live.trace = true;
    live.screenshot = true;
    live.startTime = c.start;
    live.extraArgs = c.options;
    live.extraArgs.insert(live.extraArgs.end(), {"--record", record});
    const auto original = test::RunHeadless(EnglishEdition(), c.keys, live);
    ASSERT_EQ(original.status, 0) << c.what << ": " << original.err;

    std::ifstream in(record);
    std::string header;
    std::getline(in, header);
    const std::string start = c.start.empty() ? "12:00:00" : c.start;
    EXPECT_EQ(header, "# ituma_en --headless --start-time " + start + " --keys @" + record) << c.what;
    test::HeadlessOptions again;
    again.trace = true;
    again.screenshot = true;
    again.startTime = start;
    const auto replay = test::RunHeadless(EnglishEdition(), "@" + record, again);
    ASSERT_EQ(replay.status, 0) << c.what << ": " << replay.err;
    EXPECT_EQ(replay.out, original.out) << c.what;
    EXPECT_EQ(replay.pixels, original.pixels) << c.what;
    EXPECT_EQ(KeyLines(replay.trace, c.sameMoments), KeyLines(original.trace, c.sameMoments)) << c.what;
  }
  std::remove(record.c_str());
}

}  // namespace
}  // namespace ituma
