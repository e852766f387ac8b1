// Whether a window manager runs on the window's desktop and carries out a
// full-screen request. On an X server without one (a kiosk, a bare X
// session) nobody answers SDL's request: the window would keep its size
// while SDL lays the picture out for the whole screen, and SDL would wait
// for an answer each time the window leaves full-screen.
#pragma once

#include <SDL.h>

namespace ituma {

// True where the system's full-screen can be relied on: under an X window
// manager that says it supports full-screen windows, and on every desktop
// that is not X's (where the compositor is the window manager).
bool WindowManagerTakesFullScreen(SDL_Window* window);

}  // namespace ituma
