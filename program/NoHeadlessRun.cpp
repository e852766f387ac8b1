// The browser build has no headless run: the page is its only front end.
#include "program/HeadlessRun.h"

namespace ituma {

std::unique_ptr<Backend> MakeHeadlessBackend(const Options&, const Messages& words, std::string& error) {
  error = std::string(words.headlessOnlyNative);
  return nullptr;
}

bool CanWriteScreenshot(const Options&, const Messages&, std::string&) { return true; }

bool EndHeadlessRun(const Options&, Program&, TextSink&, const Messages&, std::string&) { return true; }

}  // namespace ituma
