// One run of the program, from its command line to its exit status. The
// executables' main() calls it; tests and the fuzzer call it in-process.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "editions/Edition.h"
#include "match/Match.h"

namespace ituma {

// `args` without the program's name. Returns the exit status.
int Run(const std::vector<std::string>& args, const Edition& ed, std::ostream& out, std::ostream& err,
        const MatchHooks* hooks = nullptr);

}  // namespace ituma
