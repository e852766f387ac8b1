// One run of the program, from its command line to its exit status. The
// executables' main() calls it; tests and the fuzzer call it in-process.
#pragma once

#include <string>
#include <vector>

#include "editions/Edition.h"
#include "match/Match.h"
#include "pc/TextSink.h"

#ifndef __EMSCRIPTEN__
#include <iosfwd>
#endif

namespace ituma {

// `args` without the program's name. Writes the dump, --help and --version
// to `out`, the one-line messages to `err`. Returns the exit status.
int Run(const std::vector<std::string>& args, const Edition& ed, TextSink& out, TextSink& err,
        const MatchHooks* hooks = nullptr);

#ifndef __EMSCRIPTEN__
// The same over streams, for the native callers that read a run's text back.
int Run(const std::vector<std::string>& args, const Edition& ed, std::ostream& out, std::ostream& err,
        const MatchHooks* hooks = nullptr);
#endif

}  // namespace ituma
