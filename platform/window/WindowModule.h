// The window front end is a module of its own, ituma_window.so, loaded only
// when the window is chosen: the other runs then never load SDL and the many
// libraries it brings. The module has one entry point, named for the version
// of this interface, so that a module left over from another build of a
// different shape is refused rather than called.
#pragma once

#include <memory>
#include <string>

#include "platform/Backend.h"
#include "platform/FrontEnds.h"

namespace ituma {

inline constexpr const char* kWindowModuleFile = "ituma_window.so";
inline constexpr const char* kWindowModuleEntry = "ituma_window_backend_1";

// The entry point's type: a new back end, or nullptr with a reason in `error`.
using WindowModuleEntry = Backend* (*)(const FrontEndOptions& options, std::string& error);

// The window back end itself, inside the module (the window's tests link it
// directly).
std::unique_ptr<Backend> OpenWindowBackend(const FrontEndOptions& options, std::string& error);

}  // namespace ituma

extern "C" ituma::Backend* ituma_window_backend_1(const ituma::FrontEndOptions& options, std::string& error);
