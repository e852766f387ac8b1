// The fuzzer: its input bytes become a key script and the computer's sides
// and level (KeyBytes.h), the whole program plays it in-process with every
// call traced into memory, and every check of CheckedRun.h runs at every
// key. A fault prints what broke and aborts, so that libFuzzer keeps the
// input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/hardening/CheckedRun.h"
#include "tests/hardening/KeyBytes.h"

namespace {

constexpr std::int64_t kFuzzPositions = 48;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ituma::hardening;
  const KeyInput input = DecodeKeys(data, size);
  RunSetup setup;
  setup.startTime = input.startTime;
  setup.computerSouth = input.computerSouth;
  setup.computerNorth = input.computerNorth;
  setup.level = input.level;
  // The computer thinks a few dozen positions a move, whatever its level: a
  // demonstration is a dozen whole games of its moves, and at the run's
  // usual 2000 a move the fuzzer tried a few inputs a second instead of
  // exploring. The moves stay the program's own, only less deep.
  setup.positions = kFuzzPositions;
  setup.trace = true;
  const CheckedRun run = PlayChecked(*input.edition, input.tokens, setup);
  if (!run.faults.empty() || run.ending == Ending::Returned) {
    std::fprintf(stderr, "keys: %s\ncomputer: %s%s, level %d\n%s", input.tokens.c_str(),
                 input.computerSouth ? "south " : "", input.computerNorth ? "north" : "", input.level,
                 Describe(run).c_str());
    std::abort();
  }
  return 0;
}
