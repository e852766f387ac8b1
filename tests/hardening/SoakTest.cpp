// Many complete games of plausible players through the whole program, both
// editions, with every check at every key; a sample of the runs is played
// again through the command line's in-process run to show that the checked
// run is the real one.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tests/hardening/CheckedRun.h"
#include "tests/hardening/Players.h"
#include "tests/support/HeadlessRun.h"

#ifndef ITUMA_SOAK_RUNS
#define ITUMA_SOAK_RUNS 150
#endif

namespace ituma::hardening {
namespace {

struct Totals {
  int finished = 0, abandoned = 0, tied = 0, endedByProgram = 0, ranOut = 0;
};

void Soak(const Edition& ed, std::uint32_t firstSeed, int runs, Totals& totals) {
  for (int i = 0; i < runs; ++i) {
    const std::uint32_t seed = firstSeed + static_cast<std::uint32_t>(i);
    // Some runs start just before midnight, so that games cross it.
    const double start = i % 5 == 0 ? 86400.0 - 30.0 * (1 + i % 7) : 43200.0;
    const std::string keys = PlausiblePlayers(ed, seed);
    const CheckedRun run = PlayChecked(ed, keys, start);
    ASSERT_TRUE(run.faults.empty()) << "seed " << seed << ": " << Describe(run);
    ASSERT_NE(run.ending, Ending::Returned) << "seed " << seed;
    totals.finished += run.gamesWon + run.gamesTied;
    totals.tied += run.gamesTied;
    totals.abandoned += run.gamesAbandoned;
    ++(run.ending == Ending::ProgramEnded ? totals.endedByProgram : totals.ranOut);
    if (i % 20 == 0) {
      test::HeadlessOptions options;
      if (start != 43200.0) {
        const int s = static_cast<int>(start);
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
        options.startTime = text;
      }
      const test::HeadlessResult real = test::RunHeadless(ed, keys, options);
      ASSERT_EQ(real.status, 0) << real.err;
      ASSERT_EQ(real.out, run.dump) << "seed " << seed << ": the checked run differs from the real one";
    }
  }
}

// The runs per edition: ITUMA_SOAK_RUNS in the environment soaks longer.
int Runs() {
  const char* runs = std::getenv("ITUMA_SOAK_RUNS");
  return runs && std::atoi(runs) > 0 ? std::atoi(runs) : ITUMA_SOAK_RUNS;
}

void SoakEdition(const Edition& ed, std::uint32_t firstSeed) {
  const int runs = Runs();
  Totals totals;
  Soak(ed, firstSeed, runs, totals);
  if (::testing::Test::HasFatalFailure()) return;
  // The generator must really reach the ends it is there to check.
  EXPECT_GE(totals.finished, 3 * runs) << "too few games finished";
  EXPECT_GE(totals.tied, runs / 50) << "too few ties";
  EXPECT_GE(totals.abandoned, runs / 2) << "too few games abandoned";
  EXPECT_GE(totals.endedByProgram, runs / 3);
  EXPECT_GE(totals.ranOut, runs / 10);
  std::printf("%d games finished (%d tied), %d abandoned; %d runs ended by the program, %d ran out\n",
              totals.finished, totals.tied, totals.abandoned, totals.endedByProgram, totals.ranOut);
}

TEST(Soak, EnglishPlayersFinishGamesWithTheResultTheirCapturesCallFor) {
  SoakEdition(EnglishEdition(), 1000);
}

TEST(Soak, FrenchPlayersFinishGamesWithTheResultTheirCapturesCallFor) { SoakEdition(FrenchEdition(), 50000); }

}  // namespace
}  // namespace ituma::hardening
