// What drawing and a headless run cost. Whole-program tests run hundreds of
// headless runs, so a run to the menu should take a few milliseconds, and a
// long clock wait (one poll per virtual second) should stay cheap too, and a
// long wait without a clock should cost nothing for its length.
#include <benchmark/benchmark.h>

#include <string>

#include "editions/Edition.h"
#include "pc/Services.h"
#include "platform/headless/Headless.h"
#include "tests/support/HeadlessRun.h"

namespace {

void PrintRow(benchmark::State& state) {
  ituma::HeadlessBackend backend({}, 43200.0);
  ituma::Services io(backend);
  io.SetGraphicsScreen();
  const std::string text(43, 'x');
  for (auto _ : state) {
    io.MoveCursor(23, 25);
    io.PrintText(text);
  }
  state.SetItemsProcessed(state.iterations() * 43);
}
BENCHMARK(PrintRow);

void Ellipse(benchmark::State& state) {
  ituma::HeadlessBackend backend({}, 43200.0);
  ituma::Services io(backend);
  for (auto _ : state) io.DrawEllipse(320, 175, 40, 14, 0.65);
}
BENCHMARK(Ellipse);

void RunToTheMenu(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ituma::test::RunHeadless(ituma::EnglishEdition(), ""));
}
BENCHMARK(RunToTheMenu)->Unit(benchmark::kMillisecond);

// An hour and a half of one player's thinking, polled once a second.
void LongClockWait(benchmark::State& state) {
  std::string keys = "ENTER";
  for (int i = 0; i < 200; ++i) keys += " +30 SPACE";
  for (auto _ : state) benchmark::DoNotOptimize(ituma::test::RunHeadless(ituma::EnglishEdition(), keys));
}
BENCHMARK(LongClockWait)->Unit(benchmark::kMillisecond);

// A week at the menu, whose wait shows nothing new until the key: it should
// cost no more than a run to the menu, whatever its length.
void WeekAtTheMenu(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(
        ituma::test::RunHeadless(ituma::EnglishEdition(), "+604800 SPACE +604800 SPACE"));
}
BENCHMARK(WeekAtTheMenu)->Unit(benchmark::kMillisecond);

}  // namespace
