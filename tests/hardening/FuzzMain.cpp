// The fuzzer: its input bytes become a key script (KeyBytes.h), the whole
// program plays it in-process, and every check of CheckedRun.h runs at
// every key. A fault prints what broke and aborts, so that libFuzzer keeps
// the input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/hardening/CheckedRun.h"
#include "tests/hardening/KeyBytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ituma::hardening;
  const KeyInput input = DecodeKeys(data, size);
  const CheckedRun run = PlayChecked(*input.edition, input.tokens, input.startTime);
  if (!run.faults.empty() || run.ending == Ending::Returned) {
    std::fprintf(stderr, "keys: %s\n%s", input.tokens.c_str(), Describe(run).c_str());
    std::abort();
  }
  return 0;
}
