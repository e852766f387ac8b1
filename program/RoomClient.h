// A seat in a room of a server: the WebSocket connection to it, run on a
// thread of its own. The lines the server sends are kept in order until the
// program takes them, and each batch wakes the back end's wait; the keys the
// program sends go out in order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pc/Backend.h"
#include "program/RoomLink.h"

namespace ituma {

class RoomClient {
 public:
  // Connects to the server `link` names, sends `hello`, and waits for the
  // seat it gives (10 s at most for each step). Nothing, with `error`
  // saying why, if the server cannot be reached or refuses.
  static std::unique_ptr<RoomClient> Join(const RoomLink& link, const std::string& hello,
                                          const Messages& words, std::string& error);
  // Closes the connection (the seat stays the device's, by its token) and
  // ends the thread.
  ~RoomClient();
  RoomClient(const RoomClient&) = delete;
  RoomClient& operator=(const RoomClient&) = delete;

  const std::string& Code() const;
  const std::string& Seat() const;  // "south", "north" or "watch"
  const std::string& Token() const;

  // The back end whose wait each batch of lines rouses (nullptr: none).
  void WakeWith(Backend* backend);
  // The lines received since the last call, oldest first.
  std::vector<std::string> Take();
  // Why the connection has ended, or "" while it lasts.
  std::string Lost() const;
  // Sends one message.
  void Send(std::string message);

  struct Connection;

 private:
  explicit RoomClient(std::unique_ptr<Connection> connection);
  std::unique_ptr<Connection> connection_;
};

}  // namespace ituma
