// A room's game shown on this program's own screen: the server's lines
// replayed into the services, which the back end shows, and the back end's
// keys and presses sent to the server as tokens.
#pragma once

#include <string>

#include "editions/Edition.h"
#include "pc/Services.h"
#include "program/RoomClient.h"

namespace ituma {

// Plays the room until its game ends (ProgramEnded, as the program's own
// end), the back end stops the run (RunStopped) or the connection ends:
// then it returns why. `link`, where not empty, is shown first on a page of
// its own, until a key: the room was made here, and the other player needs
// it.
std::string PlayRoom(RoomClient& room, Services& io, Backend& backend, const Edition& ed,
                     const std::string& link);

}  // namespace ituma
