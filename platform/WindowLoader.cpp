// MakeWindowBackend for a program built with the window front end: the front
// end itself is the module ituma_window.so (it links SDL), loaded here only
// when the window is chosen. The module is looked for in two places, both
// found from where the program itself is, never from the environment:
// beside the program (the build tree), then where the install puts it,
// ITUMA_WINDOW_MODULE_FROM_PROGRAM (relative to the program's folder).
// Where the program's folder cannot be known (no /proc), the install's own
// place, ITUMA_WINDOW_MODULE_INSTALLED, is the one looked in.
#include <dlfcn.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/FrontEnds.h"
#include "platform/WindowModule.h"

namespace ituma {

namespace {

// The folder of the running program, from the kernel's own link to it (which
// has every symbolic link resolved); "" when it cannot be read.
std::string ProgramFolder() {
  std::vector<char> path(4096);
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) return "";
    if (static_cast<std::size_t>(n) < path.size()) {
      const std::string file(path.data(), static_cast<std::size_t>(n));
      const std::size_t slash = file.rfind('/');
      return slash == std::string::npos ? "" : file.substr(0, slash);
    }
    path.resize(path.size() * 2);
  }
}

bool Exists(const std::string& file) { return access(file.c_str(), F_OK) == 0; }

// The module's file, the first of its two places that holds one; "" if neither.
std::string FindModule(const std::string& folder) {
  for (const std::string& file :
       {folder + "/" + kWindowModuleFile, folder + "/" + ITUMA_WINDOW_MODULE_FROM_PROGRAM}) {
    if (Exists(file)) return file;
  }
  return "";
}

// dlerror's text, which is one line already, or a stand-in.
std::string LoadError(const Messages& words) {
  const char* reason = dlerror();
  return reason != nullptr ? std::string(reason) : std::string(words.unknownReason);
}

}  // namespace

std::unique_ptr<Backend> MakeWindowBackend(const FrontEndOptions& options, std::string& error) {
  const Messages& words = *options.messages;
  const std::string folder = ProgramFolder();
  // Without the kernel's link (no /proc, as in some containers and chroots),
  // the module is looked for where the install puts it.
  const std::string file = folder.empty()
                               ? (Exists(ITUMA_WINDOW_MODULE_INSTALLED) ? ITUMA_WINDOW_MODULE_INSTALLED : "")
                               : FindModule(folder);
  if (file.empty() && folder.empty()) {
    error = Fill(words.cannotLoadWindow, {Fill(words.windowNoProc, {ITUMA_WINDOW_MODULE_INSTALLED})});
    return nullptr;
  }
  if (file.empty()) {
    error = Fill(
        words.cannotLoadWindow,
        {Fill(words.windowNoModule, {kWindowModuleFile, folder + "/" + ITUMA_WINDOW_MODULE_FROM_PROGRAM})});
    return nullptr;
  }
  // The module stays loaded to the end: the back end's code is in it. Its
  // own names are bound as it loads where it is linked so (-z now); those of
  // the libraries below it (SDL's some fifty) are bound as each is first
  // called, as in a program linked with SDL, rather than all of them before
  // the window can open.
  void* module = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (module == nullptr) {
    error = Fill(words.cannotLoadWindow, {LoadError(words)});
    return nullptr;
  }
  auto entry = reinterpret_cast<WindowModuleEntry>(dlsym(module, kWindowModuleEntry));
  if (entry == nullptr) {
    const auto versionOf = reinterpret_cast<WindowModuleVersionOf>(dlsym(module, kWindowModuleVersionName));
    const char* version = versionOf != nullptr ? versionOf() : nullptr;
    if (version != nullptr) {
      error = Fill(words.cannotLoadWindow,
                   {Fill(words.windowOtherHeaders, {file, version, kWindowModuleVersion})});
    } else {
      error = Fill(words.cannotLoadWindow, {Fill(words.windowNoEntry, {file, kWindowModuleEntry})});
    }
    dlclose(module);
    return nullptr;
  }
  return std::unique_ptr<Backend>(entry(options, error));
}

}  // namespace ituma
