// The picture: where it goes in targets of every shape, at 4:3 and sharp;
// that frame columns are widened whole where the width is a whole multiple
// and rows blended only where a picture row straddles two frame rows; that
// every frame pixel shows with its share of light and every one-pixel stroke
// stays visible at any size; the colours exact where the scale is whole; and
// that a change repaints only its cover; and the inverse, from a target
// pixel back to the frame pixel it shows, which a press of the pointer takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/Picture.h"

namespace ituma {
namespace {

struct PlaceCase {
  int width, height;
  PictureRect want;
};

void ExpectPlaces(const std::vector<PlaceCase>& cases, PictureScale scale) {
  for (const auto& c : cases) {
    const PictureRect r = Picture::Place(c.width, c.height, scale);
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_EQ(r.x, c.want.x) << what;
    EXPECT_EQ(r.y, c.want.y) << what;
    EXPECT_EQ(r.w, c.want.w) << what;
    EXPECT_EQ(r.h, c.want.h) << what;
  }
}

TEST(PicturePlace, FillsTheLargest43RectangleCentred) {
  ExpectPlaces({{640, 480, {0, 0, 640, 480}},
                {1280, 960, {0, 0, 1280, 960}},
                {1279, 959, {0, 0, 1278, 959}},
                {1920, 1080, {240, 0, 1440, 1080}},
                {3840, 2160, {480, 0, 2880, 2160}},
                {800, 600, {0, 0, 800, 600}},
                {600, 300, {100, 0, 400, 300}},
                {1279, 1024, {0, 32, 1279, 959}},
                {400, 600, {0, 150, 400, 300}},
                {1, 1, {0, 0, 1, 1}},
                {0, 0, {0, 0, 1, 1}}},
               PictureScale::kFourThree);
}

TEST(PicturePlace, SharpIsTheLargestWholeMultiple) {
  ExpectPlaces({{640, 350, {0, 0, 640, 350}},
                {1280, 960, {0, 130, 1280, 700}},
                {1920, 1080, {0, 15, 1920, 1050}},
                {1279, 959, {319, 304, 640, 350}},
                {3840, 2160, {0, 30, 3840, 2100}},
                {2560, 1000, {640, 150, 1280, 700}},
                {600, 300, {26, 0, 548, 300}}},
               PictureScale::kSharp);
}

// A frame and its picture painted whole into a target-sized buffer, the
// palette as it is (0xRRGGBB) unless another is given.
struct Painted {
  Picture picture;
  std::vector<std::uint32_t> pixels;
  int width;
  Painted(int w, int h, PictureScale scale = PictureScale::kFourThree,
          const std::array<std::uint32_t, 16>& palette = kPalette)
      : picture(w, h, palette, scale),
        pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xDEAD),
        width(w) {}
  void Paint(const Frame& f) { picture.Paint(f.pixels.data(), picture.Rect(), pixels.data(), width * 4); }
  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
  std::uint32_t Green(int x, int y) const { return (At(x, y) >> 8) & 0xFF; }
  // The green light in `r`, in whole pixels' worth.
  double Light(const PictureRect& r) const {
    double sum = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) sum += Green(x, y) / 255.0;
    return sum;
  }
};

const std::pair<int, int> kSizes[] = {{600, 300},  {800, 600},   {1279, 959},
                                      {1280, 960}, {1920, 1080}, {3840, 2160}};

// Every frame pixel shows, with as much light as the picture area it stands
// for: a dropped column or row would show some not at all, and a repeated
// one some twice.
TEST(PicturePaint, EveryFramePixelShowsWithItsShareOfLightAtEverySize) {
  static Frame f;
  f.pixels.fill(0);
  // White dots, four frame pixels apart, at every phase of the picture's pixels.
  for (int y = 1; y < Frame::kHeight; y += 4)
    for (int x = (y / 4) % 4; x < Frame::kWidth; x += 4) f.Pixel(x, y) = 15;
  for (const auto& [w, h] : kSizes) {
    Painted p(w, h);
    p.Paint(f);
    const PictureRect& r = p.picture.Rect();
    const double share = r.w / 640.0 * r.h / 350.0;
    for (int y = 1; y < Frame::kHeight; y += 4) {
      for (int x = (y / 4) % 4; x < Frame::kWidth; x += 4) {
        const double light = p.Light(p.picture.Covering(x, y, x, y));
        ASSERT_NEAR(light, share, 0.03 * share + 0.02) << w << "x" << h << " frame pixel " << x << "," << y;
      }
    }
  }
}

// A line one frame pixel wide, down or across, at many positions, is there:
// L picture pixels wide (L = picture / frame size), it has at least half of
// L in one picture pixel, and a whole one from L = 2 on.
TEST(PicturePaint, OnePixelStrokesStayVisibleAtEverySize) {
  static Frame f;
  for (const auto& [w, h] : kSizes) {
    Painted p(w, h);
    const PictureRect& r = p.picture.Rect();
    for (int x = 0; x < Frame::kWidth; x += 7) {
      f.pixels.fill(0);
      for (int y = 0; y < Frame::kHeight; ++y) f.Pixel(x, y) = 15;
      p.Paint(f);
      const PictureRect cover = p.picture.Covering(x, 100, x, 100);
      std::uint32_t brightest = 0;
      for (int i = cover.x; i < cover.x + cover.w; ++i) brightest = std::max(brightest, p.Green(i, cover.y));
      ASSERT_GE(brightest, std::min(1.0, r.w / 640.0 / 2) * 255 - 2) << w << "x" << h << " column " << x;
    }
    for (int y = 0; y < Frame::kHeight; y += 5) {
      f.pixels.fill(0);
      for (int x = 0; x < Frame::kWidth; ++x) f.Pixel(x, y) = 15;
      p.Paint(f);
      const PictureRect cover = p.picture.Covering(100, y, 100, y);
      std::uint32_t brightest = 0;
      for (int j = cover.y; j < cover.y + cover.h; ++j) brightest = std::max(brightest, p.Green(cover.x, j));
      ASSERT_GE(brightest, std::min(1.0, r.h / 350.0 / 2) * 255 - 2) << w << "x" << h << " row " << y;
    }
  }
}

// At a whole-number scale the 16 colours show as they are: the sharp scale
// everywhere; 4:3 in the middle of a colour's block at any size.
TEST(PicturePaint, TheSixteenColoursShowExactlyWhereTheScaleIsWhole) {
  static Frame f;
  for (int y = 0; y < Frame::kHeight; ++y)
    for (int x = 0; x < Frame::kWidth; ++x) f.Pixel(x, y) = static_cast<std::uint8_t>((x / 40 + y / 7) % 16);
  for (const auto& [w, h] : {std::pair{640, 350}, std::pair{1920, 1080}, std::pair{3840, 2160}}) {
    Painted p(w, h, PictureScale::kSharp);
    p.Paint(f);
    const PictureRect& r = p.picture.Rect();
    const int k = r.w / 640;
    ASSERT_EQ(r.h, 350 * k) << w << "x" << h;
    for (int j = 0; j < r.h; ++j)
      for (int i = 0; i < r.w; ++i)
        ASSERT_EQ(p.At(r.x + i, r.y + j), kPalette[f.Pixel(i / k, j / k)])
            << w << "x" << h << " " << i << "," << j;
  }
  for (const auto& [w, h] : kSizes) {
    Painted p(w, h);
    p.Paint(f);
    for (int c = 0; c < 16; ++c) {
      const PictureRect block = p.picture.Covering(40 * c + 20, 3, 40 * c + 20, 3);
      EXPECT_EQ(p.At(block.x, block.y), kPalette[static_cast<std::size_t>(c)])
          << w << "x" << h << " colour " << c;
    }
  }
}

// The browser's canvas takes red, green, blue and alpha bytes: the same
// picture, its channels in another order, and the top byte kept.
TEST(PicturePaint, ChannelsInAnyOrderOfTheLowBytesAndTheTopByteKept) {
  static Frame f;
  for (int y = 0; y < Frame::kHeight; ++y)
    for (int x = 0; x < Frame::kWidth; ++x) f.Pixel(x, y) = static_cast<std::uint8_t>((x * 7 + y * 3) % 16);
  const auto swap = [](std::uint32_t rgb) {
    return 0xFF000000u | (rgb & 0xFFu) << 16 | (rgb & 0xFF00u) | (rgb >> 16 & 0xFFu);
  };
  std::array<std::uint32_t, 16> rgba{};
  for (std::size_t i = 0; i < 16; ++i) rgba[i] = swap(kPalette[i]);
  for (const auto& [w, h] : kSizes) {
    Painted a(w, h), b(w, h, PictureScale::kFourThree, rgba);
    a.Paint(f);
    b.Paint(f);
    const PictureRect& r = a.picture.Rect();
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) ASSERT_EQ(b.At(x, y), swap(a.At(x, y))) << w << "x" << h;
  }
}

TEST(PicturePaint, WidensColumnsWholeBlendsRows) {
  for (int k : {1, 2, 3}) {
    // Columns alternate white and black; rows alternate white and black too.
    static Frame f;
    for (int y = 0; y < Frame::kHeight; ++y)
      for (int x = 0; x < Frame::kWidth; ++x) f.Pixel(x, y) = static_cast<std::uint8_t>((x + y) % 2 ? 15 : 0);
    Painted p(640 * k, 480 * k);
    p.Paint(f);
    int blended = 0;
    for (int j = 0; j < 480 * k; ++j) {
      const std::uint32_t first = p.At(0, j);
      const bool pure = first == 0xFFFFFF || first == 0;
      if (!pure) ++blended;
      for (int i = 0; i < 640 * k; ++i) {
        // Every frame pixel is k picture pixels wide, all of one colour.
        ASSERT_EQ(p.At(i, j), p.At(i / k * k, j)) << "k=" << k << " at " << i << "," << j;
        // A blended row mixes the same two frame rows all along.
        if ((i / k) % 2 == 0) {
          ASSERT_EQ(p.At(i, j), first) << "k=" << k << " at " << i << "," << j;
        }
      }
      ASSERT_NE(first, 0xDEADu);
    }
    // At most one blended row at each of the 349 boundaries between frame
    // rows; the rest are crisp.
    EXPECT_LE(blended, 349) << "k=" << k;
  }
}

TEST(PicturePaint, EachFrameRowIsShownAboutAsTallAs480Over350) {
  static Frame f;
  Painted p(1280, 960);
  for (int y : {0, 1, 100, 175, 348, 349}) {
    f.pixels.fill(0);
    for (int x = 0; x < Frame::kWidth; ++x) f.Pixel(x, y) = 15;
    p.Paint(f);
    double rows = 0;  // white rows, a blended row counting by its brightness
    for (int j = 0; j < 960; ++j) rows += (p.At(10, j) & 0xFF) / 255.0;
    EXPECT_NEAR(rows, 960.0 / 350.0, 0.05) << "frame row " << y;
  }
}

TEST(PicturePaint, AChangeStaysInsideTheRectangleThatCoversIt) {
  struct Change {
    int x1, y1, x2, y2;
  };
  const Change changes[] = {
      {0, 0, 0, 0}, {8, 322, 23, 335}, {639, 349, 639, 349}, {100, 13, 300, 14}, {0, 0, 639, 349}};
  for (const auto& size :
       {std::pair{1280, 960}, std::pair{1920, 1080}, std::pair{500, 700}, std::pair{600, 300}}) {
    for (const auto& c : changes) {
      static Frame f;
      f.pixels.fill(1);
      Painted before(size.first, size.second);
      before.Paint(f);
      for (int y = c.y1; y <= c.y2; ++y)
        for (int x = c.x1; x <= c.x2; ++x) f.Pixel(x, y) = 14;
      Painted after(size.first, size.second);
      after.Paint(f);
      const PictureRect cover = after.picture.Covering(c.x1, c.y1, c.x2, c.y2);
      int changed = 0;
      for (int y = 0; y < size.second; ++y) {
        for (int x = 0; x < size.first; ++x) {
          if (before.At(x, y) == after.At(x, y)) continue;
          ++changed;
          ASSERT_TRUE(x >= cover.x && x < cover.x + cover.w && y >= cover.y && y < cover.y + cover.h)
              << size.first << "x" << size.second << ": " << x << "," << y << " outside the cover";
        }
      }
      // The cover is no larger than what changed, but for a blended row
      // and column at each end.
      EXPECT_LE(cover.w * cover.h - changed, 2 * cover.w + 2 * cover.h) << size.first << "x" << size.second;
      // Painting the cover alone onto the old picture gives the new one.
      before.picture.Paint(f.pixels.data(), cover, before.pixels.data(), size.first * 4);
      EXPECT_EQ(before.pixels, after.pixels);
    }
  }
}

TEST(PicturePaint, NeverWritesOutsideThePicture) {
  static Frame f;
  f.pixels.fill(15);
  Painted p(1920, 1080);
  p.Paint(f);
  const PictureRect r = p.picture.Rect();
  for (int y = 0; y < 1080; ++y)
    for (int x = 0; x < 1920; ++x) {
      const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
      ASSERT_EQ(p.At(x, y), inside ? 0xFFFFFFu : 0xDEADu) << x << "," << y;
    }
}

TEST(PictureInverse, EachTargetPixelGoesBackToAFramePixelItShowsAndTheBorderToNone) {
  const std::vector<std::pair<int, int>> sizes = {{640, 350},   {640, 480}, {1280, 960}, {1279, 959},
                                                  {1920, 1080}, {390, 844}, {333, 250},  {5000, 3000}};
  for (const PictureScale scale : {PictureScale::kFourThree, PictureScale::kSharp}) {
    for (const auto& [width, height] : sizes) {
      const Picture picture(width, height, {}, scale);
      const PictureRect r = picture.Rect();
      const std::string what = std::to_string(width) + "x" + std::to_string(height) +
                               (scale == PictureScale::kSharp ? " sharp" : " 4:3");
      // Every frame column and row is reached, in order, and each target
      // pixel lies in the cover of the frame pixel it goes back to.
      int lastX = -1, lastY = -1;
      for (int x = r.x; x < r.x + r.w; ++x) {
        const auto at = picture.FramePixelAt(x, r.y);
        ASSERT_TRUE(at) << what;
        EXPECT_GE(at->x, lastX) << what;
        EXPECT_LE(at->x - lastX, r.w >= Frame::kWidth ? 1 : Frame::kWidth) << what;
        const PictureRect cover = picture.Covering(at->x, 0, at->x, 0);
        EXPECT_TRUE(x >= cover.x && x < cover.x + cover.w) << what << " x " << x;
        lastX = at->x;
      }
      for (int y = r.y; y < r.y + r.h; ++y) {
        const auto at = picture.FramePixelAt(r.x, y);
        ASSERT_TRUE(at) << what;
        EXPECT_GE(at->y, lastY) << what;
        lastY = at->y;
      }
      EXPECT_EQ(lastX, Frame::kWidth - 1) << what;
      EXPECT_EQ(lastY, Frame::kHeight - 1) << what;
      // The black around the picture is no pixel of the frame.
      for (const auto& [x, y] : std::vector<std::pair<int, int>>{
               {r.x - 1, r.y}, {r.x + r.w, r.y}, {r.x, r.y - 1}, {r.x, r.y + r.h}, {-5, -5}}) {
        EXPECT_FALSE(picture.FramePixelAt(x, y)) << what << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace ituma
