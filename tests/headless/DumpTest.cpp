// The dump at the end of a headless run, written from a frame.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/Dump.h"

namespace ituma {
namespace {

TEST(DumpTest, CellsColoursAndFooterInTheirPlaces) {
  Frame frame;
  frame.At(1, 1) = {'A', 7, true};
  frame.At(1, 80) = {0x82, 14, true};  // é
  frame.At(25, 3) = {' ', 10, true};   // a printed space
  frame.At(13, 40) = {0, 15, true};    // character 0 shows as a blank
  std::ostringstream out;
  WriteDump(out, frame, {43210.0049, 3, 0.2, true, 65.5, 0.0});
  std::istringstream in(out.str());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 25u + 1 + 25 + 6);
  EXPECT_EQ(lines[0], "A" + std::string(78, ' ') + "\xC3\xA9");
  EXPECT_EQ(lines[12], std::string(80, ' '));
  EXPECT_EQ(lines[25], "--");
  EXPECT_EQ(lines[26], "7" + std::string(78, '.') + "e");
  EXPECT_EQ(lines[26 + 12], std::string(39, '.') + "f" + std::string(40, '.'));
  EXPECT_EQ(lines[26 + 24], "..a" + std::string(77, '.'));
  const std::vector<std::string> footer(lines.begin() + 51, lines.end());
  EXPECT_EQ(footer, (std::vector<std::string>{"time: 43210.00", "tones: 3", "pause-unit: 0.2", "ended: yes",
                                              "south-clock: 65.50", "north-clock: 0.00"}));
}

}  // namespace
}  // namespace ituma
