// The SDL parts from their module, ituma_window_sdl.so, in the window
// module's own folder (wherever the program found that one), loaded once.
#include <dlfcn.h>

#include <mutex>
#include <string>

#include "platform/window/SdlParts.h"

namespace ituma {

namespace {

// The folder of the module holding this code, "" where it cannot be known.
std::string ModuleFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&FindSdlParts), &info) == 0 || info.dli_fname == nullptr) return "";
  const std::string file = info.dli_fname;
  const std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? "." : file.substr(0, slash);
}

}  // namespace

const SdlParts* FindSdlParts(const Messages& words, std::string& error) {
  static std::mutex lock;
  static const SdlParts* parts = nullptr;
  static bool tried = false;
  static std::string why;  // in the words of the first to ask
  std::lock_guard<std::mutex> hold(lock);
  if (!tried) {
    tried = true;
    const std::string file = ModuleFolder() + "/" + kSdlModuleFile;
    // Loaded for good: the SDL window's code and SDL's threads are in it.
    void* module = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (module == nullptr) {
      const char* reason = dlerror();
      why = Fill(words.cannotLoadWindow, {reason != nullptr ? std::string(reason) : file});
    } else if (auto entry = reinterpret_cast<const SdlParts* (*)()>(dlsym(module, kSdlModuleEntry))) {
      parts = entry();
    } else {
      why = Fill(words.cannotLoadWindow, {Fill(words.windowNoEntry, {file, kSdlModuleEntry})});
    }
  }
  if (parts == nullptr) error = why;
  return parts;
}

}  // namespace ituma
