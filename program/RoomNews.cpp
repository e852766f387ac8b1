#include "program/RoomNews.h"

#include <utility>

namespace ituma {

struct RoomNews::Words {
  const char* language;
  const char* you[3];      // south, north, watch
  const char* waiting[3];  // south, north, either
  const char* yourTurn;
  const char* left[2];  // south, north
  const char* back[2];
};

namespace {

// The page's own words (platform/web/Room.js), in UTF-8.
const RoomNews::Words kWords[] = {
    {"en",
     {"You play SOUTH.", "You play NORTH.", "You are watching."},
     {"Waiting for SOUTH.", "Waiting for NORTH.", "Waiting for either player."},
     "Your turn.",
     {"SOUTH has left; the game waits for them.", "NORTH has left; the game waits for them."},
     {"SOUTH is back.", "NORTH is back."}},
    {"fr",
     {"Vous jouez SUD.", "Vous jouez NORD.", "Vous regardez la partie."},
     {"On attend SUD.", "On attend NORD.", "On attend l\u2019un ou l\u2019autre joueur."},
     "\u00c0 vous de jouer.",
     {"SUD est parti\u00a0; la partie l\u2019attend.", "NORD est parti\u00a0; la partie l\u2019attend."},
     {"SUD est de retour.", "NORD est de retour."}},
};

const RoomNews::Words& WordsOf(std::string_view edition) {
  for (const RoomNews::Words& w : kWords)
    if (edition == w.language) return w;
  return kWords[0];
}

// 0 for south, 1 for north, 2 for the rest ("watch", "either"), -1 for none.
int SideIndex(std::string_view side) {
  if (side == "south") return 0;
  if (side == "north") return 1;
  if (side == "watch" || side == "either") return 2;
  return -1;
}

}  // namespace

RoomNews::RoomNews(std::string_view edition, std::string seat)
    : words_(WordsOf(edition)), seat_(std::move(seat)) {}

std::string RoomNews::Seated() const {
  const int seat = SideIndex(seat_);
  return seat < 0 ? "" : words_.you[seat];
}

std::optional<std::string> RoomNews::Of(std::string_view line) const {
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const std::string_view what = line.substr(0, blank), side = line.substr(blank + 1);
  const int index = SideIndex(side);
  if (what == "waiting") {
    if (index < 0) return Seated();
    return Seated() + " " + (side == seat_ ? words_.yourTurn : words_.waiting[index]);
  }
  if (what == "left" || what == "back") {
    if (index < 0 || index > 1) return std::string();
    return std::string(what == "left" ? words_.left[index] : words_.back[index]);
  }
  return std::nullopt;
}

}  // namespace ituma
