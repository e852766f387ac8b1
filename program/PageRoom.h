// A room's game on the browser's page: the lines the page's WebSocket
// brought replayed into the program's services, which the page's back end
// shows with its own scale, palette and live region, and the keys and
// presses sent back as tokens for the server's game.
#pragma once

#include "pc/Backend.h"
#include "pc/Services.h"
#include "platform/FrontEnds.h"

namespace ituma {

// Plays until the room's game ends (ProgramEnded) or the connection does.
void PlayPageRoom(PageRoom& room, Services& io, Backend& backend);

}  // namespace ituma
