// The tournament's reference players, run as a maintainer runs the tool:
// each plays by its rule (greedy never misses a harvest; two-ply leaves the
// fewest), the same games every time, and a name it does not know is refused.
#include <gtest/gtest.h>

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

TEST(Tournament, RefusesAPlayerItDoesNotKnow) {
  for (const char* player : {"greedier", "0", "6", "Random"}) {
    const Outcome o = Execute(ITUMA_TOURNAMENT, {"--games", "2", "greedy", player});
    EXPECT_EQ(o.status, 2) << player;
    EXPECT_NE(o.err.find("usage: ituma_tournament"), std::string::npos) << player << ": " << o.err;
  }
}

}  // namespace
}  // namespace ituma
