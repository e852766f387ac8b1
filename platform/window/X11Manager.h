// What the window reads of the X desktop it opens on: whether a window
// manager carries out full-screen, and the properties that say so.
#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace ituma {

// The items of `owner`'s property `name`, of `type` in 32-bit format (at
// most `most` of them); none when it is missing or of another kind.
std::vector<unsigned long> Property(Display* display, Window owner, Atom name, Atom type, long most);

// Whether a window manager following the desktop conventions runs on the
// display and says it supports full-screen windows. On an X server without
// one (a kiosk, a bare X session) nobody answers a full-screen request.
bool X11ManagerTakesFullScreen(Display* display);

}  // namespace ituma
