// The browser build writes no files: a trace or a record asked for is
// refused as it is checked (OutputFile::CanWrite), one named twice with it,
// so there are never two outputs to compare.
#include "program/SameFile.h"

namespace ituma {

std::string SameFileNamedTwice(const Options&, const Messages&, int) { return {}; }

}  // namespace ituma
