// The messages a device sends a room, read strictly: the first, which makes
// a room or joins one, and after it one key or press a message. Anything
// else is refused with a short reason that the server sends back before it
// closes the connection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pc/Presses.h"

namespace ituma::server {

// The longest message a device may send; the server's WebSocket refuses
// longer ones before they are read whole.
inline constexpr std::size_t kMaxMessage = 256;

// Where a device sits in its room.
enum class Seat : std::uint8_t { South, North, Watch };
std::string_view SeatName(Seat seat);  // "south", "north", "watch"

// The first message: `hello 1 EDITION new [computer=north|south] [level=N]`
// or `hello 1 EDITION join CODE [TOKEN]`.
struct Hello {
  std::string edition;  // "en" or "fr"
  bool make = false;    // new, else join
  // Made rooms: the side the computer plays, if any, and its level.
  bool computerSouth = false;
  bool computerNorth = false;
  int level = 0;  // 0: the strongest
  // Joins: the room and the seat's token, if the device kept one.
  std::string code;
  std::string token;
};
// The hello in `message`, or nothing with `error` saying why.
std::optional<Hello> ParseHello(std::string_view message, std::string& error);

// A key (its key text, as ReadKey returns it) or a press in frame pixels.
struct DeviceInput {
  std::string key;  // "" for a press
  PointerPress press;
};
// The one key token or CLICK:X,Y in `message`, or nothing with `error`.
std::optional<DeviceInput> ParseInput(std::string_view message, std::string& error);

// A room's code: an optional name of the server that made it and a dash,
// then 32 lowercase hexadecimal digits; a token: 32 such digits.
bool IsCode(std::string_view text);
bool IsToken(std::string_view text);
// A server's name, as it prefixes its rooms' codes: 1..16 of a-z, 0-9.
bool IsServerName(std::string_view text);

}  // namespace ituma::server
