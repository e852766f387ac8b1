// The link to a room of a server, as the page shows it
// (`http://HOST:PORT/en.html?room=CODE`), or the server's address alone
// (`http://HOST:PORT`), which makes a room; https:// for a server behind
// TLS.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pc/Messages.h"

namespace ituma {

struct RoomLink {
  bool tls = false;     // https://: the WebSocket over TLS (wss://)
  std::string host;     // a name or an IPv4 address, or an IPv6 address without its brackets
  std::string port;     // 80 (443 over TLS) where the link gives none
  std::string edition;  // "en" or "fr" where the link names an edition's page, else ""
  std::string code;     // the room; "" to make one
};

// The link of `text`, or nothing with `error` saying what is wrong with it,
// in `words` (the first form: in English).
std::optional<RoomLink> ParseRoomLink(std::string_view text, std::string& error);
std::optional<RoomLink> ParseRoomLink(std::string_view text, const Messages& words, std::string& error);

// Whether `text` is a room's code: an optional server's name (1 to 16 of
// a-z, 0-9) and a dash, then 32 lowercase hexadecimal digits.
bool IsRoomCode(std::string_view text);

// The page's link to a room of the server `link` names, for `edition`.
std::string PageLink(const RoomLink& link, std::string_view edition, std::string_view code);

// Where the WebSocket is, host and port as an HTTP request names them.
std::string HostHeader(const RoomLink& link);

}  // namespace ituma
