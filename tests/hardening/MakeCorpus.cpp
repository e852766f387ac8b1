// Writes the fuzzer's seed corpus: a few real games of the plausible
// players, each a whole run from the menu to the program's end, encoded as
// the fuzzer's bytes.
//   hardening_make_corpus FOLDER
#include <cstdio>
#include <string>

#include "tests/hardening/CheckedRun.h"
#include "tests/hardening/KeyBytes.h"
#include "tests/hardening/Players.h"

using namespace ituma;
using namespace ituma::hardening;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  struct Kind {
    const char* name;
    std::uint8_t first;  // the edition in bit 0, the start time in bits 1-3
  };
  const Kind kinds[] = {
      {"english-noon", 0}, {"french-noon", 1}, {"english-midnight", 2}, {"french-midnight", 3}};
  for (const Kind& kind : kinds) {
    const KeyInput input = DecodeKeys(&kind.first, 1);
    int written = 0;
    for (std::uint32_t seed = 1 + 100u * kind.first; written < 2; ++seed) {
      PlayersOptions options;
      options.keys = 500;
      const std::string tokens = PlausiblePlayers(*input.edition, seed, options);
      const CheckedRun run = PlayChecked(*input.edition, tokens, input.startTime);
      if (!run.faults.empty()) {
        std::fprintf(stderr, "seed %u: %s", seed, Describe(run).c_str());
        return 1;
      }
      // A game played to its result, and the program's own way out.
      if (run.gamesWon + run.gamesTied == 0 || run.ending != Ending::ProgramEnded) continue;
      const auto bytes = EncodeKeys(kind.first, tokens);
      if (bytes.empty()) {
        std::fprintf(stderr, "seed %u: a token has no byte\n", seed);
        return 1;
      }
      const std::string path = std::string(argv[1]) + "/" + kind.name + "-" + std::to_string(seed);
      std::FILE* file = std::fopen(path.c_str(), "wb");
      if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
          std::fclose(file) != 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
      }
      ++written;
    }
  }
  return 0;
}
