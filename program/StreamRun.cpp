// A run over streams: the native callers' way in (the browser build has no
// streams and does not compile this file).
#include <ostream>

#include "pc/StreamSink.h"
#include "program/Run.h"

namespace ituma {

int Run(const std::vector<std::string>& args, const Edition& ed, std::ostream& out, std::ostream& err,
        const MatchHooks* hooks) {
  StreamSink outSink(out);
  StreamSink errSink(err);
  return Run(args, ed, outSink, errSink, hooks);
}

}  // namespace ituma
