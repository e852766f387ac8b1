// The headless run's own parts: its back end over the scripted keys, and the
// dump and the screenshot at its end. Native builds only; the browser build
// links NoHeadlessRun.cpp, which answers --headless with a one-line reason.
#pragma once

#include <memory>
#include <string>

#include "match/Match.h"
#include "pc/Backend.h"
#include "pc/Messages.h"
#include "pc/TextSink.h"
#include "platform/headless/Dump.h"
#include "program/Options.h"

namespace ituma {

// The headless back end over the keys of the command line, or nullptr with
// the reason in `error`, said in `words` as every reason below.
std::unique_ptr<Backend> MakeHeadlessBackend(const Options& o, const Messages& words, std::string& error);

// Whether the screenshot asked for could be written at the end (its folder
// is there and can be written), looked at before the run begins; false with
// the reason in `error`, said in `words` as every reason below.
bool CanWriteScreenshot(const Options& o, const Messages& words, std::string& error);

// The dump's footer for the run of `p` as it stands.
DumpFooter FooterOf(const Program& p);

// Writes the dump of the finished run to `out`, then the screenshot asked
// for. False, with the reason in `error`, when the picture cannot be written.
bool EndHeadlessRun(const Options& o, Program& p, TextSink& out, const Messages& words, std::string& error);

}  // namespace ituma
