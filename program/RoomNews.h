// What a device in a room tells its player beside the game's screen, in the
// edition's words, as the page does: the seat it plays, whose turn it is,
// and when the other player has left or come back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ituma {

class RoomNews {
 public:
  // `edition`: "en" or "fr" (another is told in English); `seat`: "south",
  // "north" or "watch".
  RoomNews(std::string_view edition, std::string seat);

  // The news at first: the seat.
  std::string Seated() const;
  // The news a line of the server's brings ("waiting SIDE", "left SIDE",
  // "back SIDE"), or nothing for a line of the game's screen.
  std::optional<std::string> Of(std::string_view line) const;

  struct Words;

 private:
  const Words& words_;
  std::string seat_;
};

}  // namespace ituma
