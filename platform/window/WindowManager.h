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

namespace ituma {

// SDL wakes its own wait for events by sending the window an event on a
// second connection to the X server. The server may take the window's
// destruction, sent on the first, before that event, and answers it with
// an error that SDL leaves to Xlib's default handler, which ends the
// program with status 1 as the display is closed (a busy machine, a window
// just closed). Called before SDL starts its video: from then on that one
// error, an event sent to a window that is gone, is ignored; every other
// goes to the handler found.
void IgnoreEventsSentToGoneWindows();

}  // namespace ituma
