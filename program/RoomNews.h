// What a device in a room tells its player beside the game's screen, in the
// edition's words, as the page does: the seat it plays, whose turn it is,
// and when the other player has left or come back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pc/Messages.h"

namespace ituma {

class RoomNews {
 public:
  // `words`: the edition's; `seat`: "south", "north" or "watch".
  RoomNews(const Messages& words, std::string seat);

  // The news at first: the seat.
  std::string Seated() const;
  // The news a line of the server's brings ("waiting SIDE", "left SIDE",
  // "back SIDE"), or nothing for a line of the game's screen.
  std::optional<std::string> Of(std::string_view line) const;

 private:
  const Messages& words_;
  std::string seat_;
};

}  // namespace ituma
