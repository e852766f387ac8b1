// What a device in a room tells its player of the server's news: in its
// edition's words, from its own seat's side, and nothing for the lines of
// the game's screen, which are the screen's to replay.
#include <gtest/gtest.h>

#include "editions/Edition.h"
#include "program/RoomNews.h"

namespace ituma {
namespace {

TEST(RoomNews, TellsEachSeatInItsEditionsWords) {
  const struct {
    const Edition& ed;
    const char* seat;
    const char* line;
    const char* news;
  } cases[] = {
      {EnglishEdition(), "south", "waiting south", "You play SOUTH. Your turn."},
      {EnglishEdition(), "south", "waiting north", "You play SOUTH. Waiting for NORTH."},
      {EnglishEdition(), "north", "waiting north", "You play NORTH. Your turn."},
      {EnglishEdition(), "north", "waiting either", "You play NORTH. Waiting for either player."},
      {EnglishEdition(), "watch", "waiting south", "You are watching. Waiting for SOUTH."},
      {EnglishEdition(), "south", "left north", "NORTH has left; the game waits for them."},
      {EnglishEdition(), "north", "back south", "SOUTH is back."},
      {FrenchEdition(), "north", "waiting north", "Vous jouez NORD. \u00c0 vous de jouer."},
      {FrenchEdition(), "south", "waiting either",
       "Vous jouez SUD. On attend l\u2019un ou l\u2019autre joueur."},
      {FrenchEdition(), "watch", "waiting north", "Vous regardez la partie. On attend NORD."},
      {FrenchEdition(), "south", "left north", "NORD est parti\u00a0; la partie l\u2019attend."},
      {FrenchEdition(), "north", "back south", "SUD est de retour."},
  };
  for (const auto& c : cases) {
    const RoomNews news(c.ed.messages, c.seat);
    EXPECT_EQ(news.Of(c.line), std::optional<std::string>(c.news))
        << c.ed.programName.View() << " " << c.seat << ": " << c.line;
  }
  EXPECT_EQ(RoomNews(EnglishEdition().messages, "north").Seated(), "You play NORTH.");
  EXPECT_EQ(RoomNews(FrenchEdition().messages, "watch").Seated(), "Vous regardez la partie.");
}

TEST(RoomNews, LeavesTheScreensLinesToTheScreen) {
  const RoomNews news(EnglishEdition().messages, "south");
  for (const char* line : {"clear", "mode", "print 1 1 7 0 HELLO", "focus 3 4", "tone 440 2", "end", "",
                           "waiting", "backs south"}) {
    EXPECT_EQ(news.Of(line), std::nullopt) << line;
  }
  // A side the device does not know is no news about anyone.
  EXPECT_EQ(news.Of("left east"), std::optional<std::string>(""));
}

}  // namespace
}  // namespace ituma
