// The seats this device holds in rooms of servers: each room's code with
// the token its server gave the seat, kept in a file of the user's state
// ($XDG_STATE_HOME/ituma/seats, ~/.local/state by default), so that opening
// a room's link again takes the same seat back after a drop or a restart.
#pragma once

#include <string>

namespace ituma {

// The file the tokens are kept in, or "" where there is no home to keep
// it in.
std::string SeatTokensFile();

// The token kept for the room `code`, or "".
std::string KeptToken(const std::string& file, const std::string& code);

// Keeps `token` for the room `code` (the newest rooms first, the oldest
// forgotten past kKeptSeats), the file readable by its owner alone; false
// if it could not be written (the game goes on without it).
bool KeepToken(const std::string& file, const std::string& code, const std::string& token);

inline constexpr int kKeptSeats = 50;

}  // namespace ituma
