// What a device in a room tells its player of the server's news: in its
// edition's words, from its own seat's side, and nothing for the lines of
// the game's screen, which are the screen's to replay.
#include <gtest/gtest.h>

#include "program/RoomNews.h"

namespace ituma {
namespace {

TEST(RoomNews, TellsEachSeatInItsEditionsWords) {
  const struct {
    const char* edition;
    const char* seat;
    const char* line;
    const char* news;
  } cases[] = {
      {"en", "south", "waiting south", "You play SOUTH. Your turn."},
      {"en", "south", "waiting north", "You play SOUTH. Waiting for NORTH."},
      {"en", "north", "waiting north", "You play NORTH. Your turn."},
      {"en", "north", "waiting either", "You play NORTH. Waiting for either player."},
      {"en", "watch", "waiting south", "You are watching. Waiting for SOUTH."},
      {"en", "south", "left north", "NORTH has left; the game waits for them."},
      {"en", "north", "back south", "SOUTH is back."},
      {"fr", "north", "waiting north", "Vous jouez NORD. \u00c0 vous de jouer."},
      {"fr", "south", "waiting either", "Vous jouez SUD. On attend l\u2019un ou l\u2019autre joueur."},
      {"fr", "watch", "waiting north", "Vous regardez la partie. On attend NORD."},
      {"fr", "south", "left north", "NORD est parti\u00a0; la partie l\u2019attend."},
      {"fr", "north", "back south", "SUD est de retour."},
  };
  for (const auto& c : cases) {
    const RoomNews news(c.edition, c.seat);
    EXPECT_EQ(news.Of(c.line), std::optional<std::string>(c.news))
        << c.edition << " " << c.seat << ": " << c.line;
  }
  EXPECT_EQ(RoomNews("en", "north").Seated(), "You play NORTH.");
  EXPECT_EQ(RoomNews("fr", "watch").Seated(), "Vous regardez la partie.");
}

TEST(RoomNews, LeavesTheScreensLinesToTheScreen) {
  const RoomNews news("en", "south");
  for (const char* line : {"clear", "mode", "print 1 1 7 0 HELLO", "focus 3 4", "tone 440 2", "end", "",
                           "waiting", "backs south"}) {
    EXPECT_EQ(news.Of(line), std::nullopt) << line;
  }
  // A side the device does not know is no news about anyone.
  EXPECT_EQ(news.Of("left east"), std::optional<std::string>(""));
}

}  // namespace
}  // namespace ituma
