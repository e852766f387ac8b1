// A window module built from headers other than the program's: the build
// gives it the version of a FrontEnds.h with one more line, so that its entry
// point has another name. It is never called.
#include "platform/WindowModule.h"

extern "C" __attribute__((visibility("default"))) ituma::Backend* ITUMA_WINDOW_ENTRY(
    const ituma::FrontEndOptions&, std::string& error) {
  error = "a module built from other headers was called";
  return nullptr;
}

extern "C" __attribute__((visibility("default"))) const char* ituma_window_module_version() {
  return ituma::kWindowModuleVersion;
}
