// The browser build has no headless run: the page is its only front end.
#include "program/HeadlessRun.h"

namespace ituma {

std::unique_ptr<Backend> MakeHeadlessBackend(const Options&, std::string& error) {
  error = "the headless run exists only in the native build";
  return nullptr;
}

bool CanWriteScreenshot(const Options&, std::string&) { return true; }

bool EndHeadlessRun(const Options&, Program&, TextSink&, std::string&) { return true; }

}  // namespace ituma
