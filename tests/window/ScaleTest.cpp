// The picture in windows of many sizes, on a screen large enough for all of
// them and with no window manager: at 4:3 it fills the largest 4:3 area, at
// the sharp scale the largest whole multiple of the frame; the test card's
// one-pixel border shows all round at every size, and its 16 colour bands
// keep their colours (every pixel one of the 16 where the scale is whole).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "XTestSupport.h"
#include "pc/Frame.h"

namespace ituma::test {
namespace {

constexpr int kScreenW = 3840, kScreenH = 2160;

struct Size {
  int windowW, windowH;
  int pictureW, pictureH;
};

void CheckSizes(bool sharp, const std::vector<Size>& sizes) {
  Xvfb server(kScreenW, kScreenH);
  if (server.Missing()) GTEST_SKIP() << server.Error();
  ASSERT_TRUE(server.Ok()) << server.Error();
  std::vector<std::string> argv = {WINDOW_HARNESS};
  if (sharp) argv.push_back("--sharp");
  Child harness(argv, {{"DISPLAY", server.Name()}});
  ASSERT_TRUE(harness.WaitFor("shown", 10)) << harness.Errors();
  const auto window = server.FindWindow("window harness", 5, harness.Pid());
  ASSERT_TRUE(window.has_value());
  for (const Size& size : sizes) {
    const std::string what = std::string(sharp ? "sharp " : "4:3 ") + std::to_string(size.windowW) + "x" +
                             std::to_string(size.windowH);
    // At the screen's corner, so that the largest window fits on it.
    XMoveWindow(server.X(), *window, 0, 0);
    server.Resize(*window, size.windowW, size.windowH);
    // Until the picture has its new size.
    std::vector<std::uint32_t> shot;
    Box lit;
    const auto start = std::chrono::steady_clock::now();
    do {
      SleepFor(0.1);
      shot = server.Screenshot();
      ASSERT_FALSE(shot.empty()) << "import failed";
      lit = LitBounds(shot, kScreenW);
    } while ((lit.Width() != size.pictureW || lit.Height() != size.pictureH) &&
             std::chrono::steady_clock::now() - start < std::chrono::seconds(5));
    int wx = 0, wy = 0, ww = 0, wh = 0;
    server.Geometry(*window, wx, wy, ww, wh);
    // The area: the picture's size, centred in the window.
    ASSERT_EQ(lit.Width(), size.pictureW) << what;
    ASSERT_EQ(lit.Height(), size.pictureH) << what;
    EXPECT_EQ(lit.x1 - wx, (ww - size.pictureW) / 2) << what;
    EXPECT_EQ(lit.y1 - wy, (wh - size.pictureH) / 2) << what;
    const auto at = [&](int x, int y) {
      return shot[static_cast<std::size_t>(y) * kScreenW + static_cast<std::size_t>(x)];
    };
    const auto green = [&](int x, int y) { return static_cast<int>((at(x, y) >> 8) & 0xFF); };
    // The one-pixel white border, all round: at least half of its share of
    // a picture pixel in the picture's edge pixels.
    const int across = std::min(255, 255 * size.pictureW / 640 / 2) - 2;
    const int down = std::min(255, 255 * size.pictureH / 350 / 2) - 2;
    int faint = 0;
    for (int y = lit.y1; y <= lit.y2; ++y) faint += (green(lit.x1, y) < across) + (green(lit.x2, y) < across);
    for (int x = lit.x1; x <= lit.x2; ++x) faint += (green(x, lit.y1) < down) + (green(x, lit.y2) < down);
    EXPECT_EQ(faint, 0) << what << ": border pixels fainter than their share";
    // The colour bands (frame rows 20..59, 40 columns each): the middle of
    // each shows its colour.
    for (int c = 0; c < 16; ++c) {
      const int x = lit.x1 + (40 * c + 20) * size.pictureW / 640;
      const int y = lit.y1 + 40 * size.pictureH / 350;
      EXPECT_EQ(at(x, y), kPalette[static_cast<std::size_t>(c)]) << what << ": colour " << c;
    }
    if (sharp && size.pictureW % 640 == 0) {
      const std::set<std::uint32_t> palette(kPalette.begin(), kPalette.end());
      int others = 0;
      for (int y = lit.y1; y <= lit.y2; ++y)
        for (int x = lit.x1; x <= lit.x2; ++x) others += palette.count(at(x, y)) == 0;
      EXPECT_EQ(others, 0) << what << ": pixels of none of the 16 colours";
    }
  }
  server.Close(*window);
  EXPECT_TRUE(harness.WaitFor("stopped", 5));
}

TEST(ScaledWindow, FillsTheLargest43AreaAndEveryStrokeAndColourShows) {
  CheckSizes(false, {{600, 300, 400, 300},
                     {800, 600, 800, 600},
                     {1279, 959, 1278, 959},
                     {1280, 960, 1280, 960},
                     {1920, 1080, 1440, 1080},
                     {3840, 2160, 2880, 2160}});
}

TEST(ScaledWindow, SharpIsAWholeMultipleInSixteenColours) {
  CheckSizes(true, {{800, 600, 640, 350}, {1920, 1080, 1920, 1050}, {3840, 2160, 3840, 2100}});
}

}  // namespace
}  // namespace ituma::test
