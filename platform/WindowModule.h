// The window front end is a module of its own, ituma_window.so, loaded only
// when the window is chosen: the other runs then never load SDL and the many
// libraries it brings. The module's entry point is named for the version of
// what the program and the module share (ITUMA_WINDOW_MODULE_VERSION, a hash
// of this header, Backend.h, Frame.h and FrontEnds.h that the build works out:
// platform/window/ModuleVersion.cmake), so that a module built from other
// headers is refused rather than called.
#pragma once

#include <memory>
#include <string>

#include "pc/Backend.h"
#include "platform/FrontEnds.h"

#ifndef ITUMA_WINDOW_MODULE_VERSION
#error "ITUMA_WINDOW_MODULE_VERSION is set by the build (platform/window/CMakeLists.txt)"
#endif

#define ITUMA_WINDOW_PASTE_(a, b) a##b
#define ITUMA_WINDOW_PASTE(a, b) ITUMA_WINDOW_PASTE_(a, b)
#define ITUMA_WINDOW_TEXT_(a) #a
#define ITUMA_WINDOW_TEXT(a) ITUMA_WINDOW_TEXT_(a)
// The entry point's name: ituma_window_backend_ and the version.
#define ITUMA_WINDOW_ENTRY ITUMA_WINDOW_PASTE(ituma_window_backend_, ITUMA_WINDOW_MODULE_VERSION)

namespace ituma {

inline constexpr const char* kWindowModuleFile = "ituma_window.so";
inline constexpr const char* kWindowModuleVersion = ITUMA_WINDOW_TEXT(ITUMA_WINDOW_MODULE_VERSION);
inline constexpr const char* kWindowModuleEntry = ITUMA_WINDOW_TEXT(ITUMA_WINDOW_ENTRY);
// A second name that every module exports, whatever its version, and whose
// type never changes: the version it was built with, for the refusal's line.
inline constexpr const char* kWindowModuleVersionName = "ituma_window_module_version";

// The entry point's type: a new back end, or nullptr with a reason in `error`.
using WindowModuleEntry = Backend* (*)(const FrontEndOptions& options, std::string& error);
using WindowModuleVersionOf = const char* (*)();

// The window back end itself, inside the module (the window's tests link it
// directly).
std::unique_ptr<Backend> OpenWindowBackend(const FrontEndOptions& options, std::string& error);

}  // namespace ituma

extern "C" ituma::Backend* ITUMA_WINDOW_ENTRY(const ituma::FrontEndOptions& options, std::string& error);
extern "C" const char* ituma_window_module_version();
