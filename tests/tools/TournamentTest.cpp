// The tournament's reference players, run as a maintainer runs the tool:
// each plays by its rule (greedy never misses a harvest; two-ply leaves the
// fewest), the same games every time, and a name it does not know is refused;
// the win rates it writes for tools/write-figures are the report's.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/program/ProgramRuns.h"

namespace ituma {
namespace {

const std::vector<std::string> kReferencePairings = {"--games", "4",       "--threads", "2",       "greedy",
                                                     "random",  "two-ply", "greedy",    "two-ply", "random"};

// The row of the players' table that names `player`.
std::string RowOf(const std::string& report, const std::string& player) {
  const std::string start = "\n| " + player + " | ";
  const auto at = report.rfind(start);
  if (at == std::string::npos) return "";
  return report.substr(at + 1, report.find('\n', at + 1) - at - 1);
}

TEST(Tournament, ReferencePlayersPlayByTheirRulesTheSameEveryTime) {
  const Outcome first = Execute(ITUMA_TOURNAMENT, kReferencePairings);
  ASSERT_EQ(first.status, 0) << first.err;
  for (const char* pairing : {"| greedy vs random |", "| two-ply vs greedy |", "| two-ply vs random |"})
    EXPECT_NE(first.out.find(pairing), std::string::npos) << pairing << "\n" << first.out;
  EXPECT_EQ(RowOf(first.out, "greedy").rfind("| greedy | 0.0 % of ", 0), 0u) << RowOf(first.out, "greedy");
  EXPECT_NE(RowOf(first.out, "random"), "");
  // The report but its line of the time taken.
  const auto games = [](const std::string& report) { return report.substr(report.find('\n')); };
  const Outcome again = Execute(ITUMA_TOURNAMENT, kReferencePairings);
  EXPECT_EQ(games(again.out), games(first.out));
}

// Each pairing's line of figures gives the win rate of its row in the report;
// a file it cannot write fails the run.
TEST(Tournament, WritesEachPairingsWinRateAsAFigure) {
  const std::string figures = TempPath("figures");
  std::vector<std::string> args = kReferencePairings;
  args.insert(args.begin(), {"--figures", figures});
  const Outcome o = Execute(ITUMA_TOURNAMENT, args);
  ASSERT_EQ(o.status, 0) << o.err;
  std::istringstream lines(ReadAll(figures));
  std::remove(figures.c_str());
  int pairings = 0;
  for (std::string line; std::getline(lines, line); ++pairings) {
    const auto colon = line.find(": ");
    ASSERT_EQ(line.rfind("wins-", 0), 0u) << line;
    ASSERT_NE(colon, std::string::npos) << line;
    const std::string players = line.substr(5, colon - 5), rate = line.substr(colon + 2);
    const auto dash = players.find('-', players.rfind("two-", 0) == 0 ? 4 : 0);
    const std::string row = "| " + players.substr(0, dash) + " vs " + players.substr(dash + 1) + " | ";
    const auto at = o.out.find(row);
    ASSERT_NE(at, std::string::npos) << row << "\n" << o.out;
    const std::string whole = o.out.substr(at, o.out.find('\n', at) - at);
    EXPECT_EQ(whole.substr(whole.rfind("| ", whole.size() - 3) + 2), rate + " |") << whole;
  }
  EXPECT_EQ(pairings, 3);
  args[1] = "/nonexistent/figures";
  EXPECT_EQ(Execute(ITUMA_TOURNAMENT, args).status, 1);
}

TEST(Tournament, RefusesAPlayerItDoesNotKnow) {
  for (const char* player : {"greedier", "0", "6", "Random"}) {
    const Outcome o = Execute(ITUMA_TOURNAMENT, {"--games", "2", "greedy", player});
    EXPECT_EQ(o.status, 2) << player;
    EXPECT_NE(o.err.find("usage: ituma_tournament"), std::string::npos) << player << ": " << o.err;
  }
}

}  // namespace
}  // namespace ituma
