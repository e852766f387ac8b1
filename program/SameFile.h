// Two outputs of one run that name the same file would write over each
// other: the check that refuses such a command line.
#pragma once

#include <string>

#include "program/Options.h"

namespace ituma {

// The one-line reason when two of the files the run writes (--trace,
// --record, --screenshot, and in a headless run standard output, given as
// `standardOutput`, or -1) are one file; "" when each is its own.
// Devices (/dev/null, a terminal) are no file to write over and may be
// named twice.
std::string SameFileNamedTwice(const Options& o, const Messages& words, int standardOutput);

}  // namespace ituma
