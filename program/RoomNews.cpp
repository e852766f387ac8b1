/*
 * Turns the server's lines about the seats into sentences for the player. SideIndex maps a side's
 * name to a place in small tables of words, so the order of each table must match its numbers. The
 * object keeps no state of the game: each answer comes from the line and the fixed seat.
 */
#include "program/RoomNews.h"

#include <utility>

namespace ituma {

namespace {

// 0 for south, 1 for north, 2 for the rest ("watch", "either"), -1 for none.
int SideIndex(std::string_view side) {
  if (side == "south") return 0;
  if (side == "north") return 1;
  if (side == "watch" || side == "either") return 2;
  return -1;
}

}  // namespace

// `words` is kept by reference and must outlive this object.
RoomNews::RoomNews(const Messages& words, std::string seat) : words_(words), seat_(std::move(seat)) {}

std::string RoomNews::Seated() const {
  const int seat = SideIndex(seat_);
  const std::string_view you[] = {words_.roomYouSouth, words_.roomYouNorth, words_.roomWatching};
  return seat < 0 ? "" : std::string(you[seat]);
}

std::optional<std::string> RoomNews::Of(std::string_view line) const {
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const std::string_view what = line.substr(0, blank), side = line.substr(blank + 1);
  const int index = SideIndex(side);
  if (what == "waiting") {
    if (index < 0) return Seated();
    const std::string_view waiting[] = {words_.roomWaitingSouth, words_.roomWaitingNorth,
                                        words_.roomWaitingEither};
    // With seat "south", "waiting south" gives the player's own turn and "waiting north" the wait
    // for north.
    return Seated() + " " + std::string(side == seat_ ? words_.roomYourTurn : waiting[index]);
  }
  if (what == "left" || what == "back") {
    // An unknown side gives empty news, not nullopt, so the caller can still tell the line from
    // one of the screen's. It also keeps the index within the two entries below.
    if (index < 0 || index > 1) return std::string();
    const std::string_view left[] = {words_.roomSouthLeft, words_.roomNorthLeft};
    const std::string_view back[] = {words_.roomSouthBack, words_.roomNorthBack};
    return std::string(what == "left" ? left[index] : back[index]);
  }
  return std::nullopt;
}

}  // namespace ituma
