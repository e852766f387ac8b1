// The whole program in its window under Xvfb: the title and menu, a move
// played with keys sent by xdotool, each picture compared with the headless
// run's of the same keys, the wrong-key tone in the disk audio driver's
// samples, and the window closed.
#include <gtest/gtest.h>

#include <cstdio>

#include "XTestSupport.h"
#include "platform/Frame.h"
#include "tests/support/HeadlessRun.h"

namespace ituma::test {
namespace {

// The frame pixels whose colour differs from the window's picture (a
// 1280 x 960 picture at the window's corner), sampled at the middle of each
// frame pixel; the clocks in the top four text rows are left out, their
// time being real here and virtual in the headless run.
int Differences(const std::vector<std::uint32_t>& shot, int wx, int wy,
                const std::vector<std::uint8_t>& frame) {
  if (shot.empty() || frame.size() != static_cast<std::size_t>(Frame::kWidth * Frame::kHeight)) return -1;
  int differences = 0;
  for (int y = 4 * Frame::kCellHeight; y < Frame::kHeight; ++y) {
    const int sy = wy + static_cast<int>((y + 0.5) * 960 / Frame::kHeight);
    for (int x = 0; x < Frame::kWidth; ++x) {
      const int sx = wx + 2 * x;
      const std::uint32_t want = kPalette[frame[static_cast<std::size_t>(y * Frame::kWidth + x)] & 15];
      if (shot[static_cast<std::size_t>(sy * Xvfb::kWidth + sx)] != want) ++differences;
    }
  }
  return differences;
}

// Waits until the window shows the picture of the headless run of `keys`.
bool Shows(Window w, const std::string& keys, double seconds, int& differences) {
  HeadlessOptions options;
  options.screenshot = true;
  const auto reference = RunHeadless(EnglishEdition(), keys, options);
  int wx = 0, wy = 0, ww = 0, wh = 0;
  for (double waited = 0; waited < seconds; waited += 0.25) {
    Server().Geometry(w, wx, wy, ww, wh);
    differences = Differences(Server().Screenshot(), wx, wy, reference.pixels);
    if (differences == 0) return true;
    SleepFor(0.25);
  }
  return false;
}

TEST(ProgramWindow, PlaysAMoveWithKeysAnswersAWrongKeyWithTheToneAndCloses) {
  REQUIRE_XVFB();
  const std::string samples = TempFile("program-tone.raw");
  Child program({ITUMA_EN, "--window", "--windowed"},
                {{"DISPLAY", Server().Name()}, {"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", samples}});
  const auto window = Server().FindWindow("ITUMA", 10, program.Pid());
  ASSERT_TRUE(window) << "no window: " << program.Errors();
  Server().Focus(*window);
  {
    char* title = nullptr;
    XFetchName(Server().X(), *window, &title);
    EXPECT_NE(std::string(title ? title : "").find("1.9"), std::string::npos)
        << "the title names the version";
    if (title) XFree(title);
  }
  int differences = 0;
  // The title takes its pauses, then the menu waits.
  EXPECT_TRUE(Shows(*window, "", 20, differences)) << "menu: " << differences << " pixels differ";
  const std::vector<std::pair<std::string, std::string>> steps = {
      {"Return", "ENTER"},          // Play: the board, SOUTH to move
      {"z", "ENTER z"},             // a wrong key: the tone and a hint, then the hint erased
      {"Return", "ENTER z ENTER"},  // the highlighted box tried
      {"y", "ENTER z ENTER y"},     // and the move made: NORTH to move
  };
  for (const auto& [key, keys] : steps) {
    SendKeys(Server().Name(), *window, {key});
    EXPECT_TRUE(Shows(*window, keys, 5, differences)) << keys << ": " << differences << " pixels differ";
  }
  Server().Close(*window);
  EXPECT_EQ(program.Wait(5), 0) << program.Errors();
  EXPECT_FALSE(Server().WindowExists("ITUMA"));
  const Sound sound = ReadSound(samples);
  std::remove(samples.c_str());
  EXPECT_EQ(sound.tones, 1);
  EXPECT_NEAR(sound.firstMs, 1000 / 18.2065, 1.0);
  EXPECT_NEAR(sound.firstHz, 330, 2);
}

}  // namespace
}  // namespace ituma::test
