// The null back end runs the whole program: the template of a back end is
// kept true to the interface by playing the title, the menu and a turn on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editions/Edition.h"
#include "match/Match.h"
#include "platform/null/NullBackend.h"

namespace ituma {
namespace {

// Row `row` of the text grid as printed, a space where nothing was.
std::string Row(const Frame& frame, int row) {
  std::string text;
  for (int column = 1; column <= Frame::kColumns; ++column) {
    const Frame::Cell& cell = frame.At(row, column);
    text += cell.printed ? static_cast<char>(cell.character) : ' ';
  }
  return text;
}

// Plays `keys` from noon until the run stops for want of a key.
struct NullRun {
  explicit NullRun(std::vector<std::string> keys) : backend(std::move(keys), 43200), io(backend) {
    Program p(io, EnglishEdition());
    EXPECT_THROW(Main(p), RunStopped);
  }
  NullBackend backend;
  Services io;
};

TEST(NullBackend, WithoutKeysStopsAtTheMenu) {
  const NullRun run({});
  EXPECT_NE(Row(run.io.frame(), 20).find("Play"), std::string::npos) << Row(run.io.frame(), 20);
  EXPECT_NE(Row(run.io.frame(), 23).find("(c) L.MAKOWE 1989"), std::string::npos) << Row(run.io.frame(), 23);
  EXPECT_GT(run.backend.FramesShown(), 0);
  EXPECT_GT(run.backend.Now(), 43200) << "the title's pauses advance the clock";
}

TEST(NullBackend, PlaysTheMenuAndAsksTheFirstTurn) {
  const std::string enter(1, '\r');  // ENTER is character 13
  const NullRun run({enter, enter});
  EXPECT_NE(Row(run.io.frame(), 19).find("SOUTH'S TURN..."), std::string::npos) << Row(run.io.frame(), 19);
  EXPECT_EQ(run.backend.TonesStarted(), 0);
}

}  // namespace
}  // namespace ituma
