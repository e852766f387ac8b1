// The 4:3 picture: where it goes in windows of every shape, that frame
// columns are widened whole, that rows are blended only where a picture row
// straddles two frame rows, and that a change repaints only its cover.
#include <gtest/gtest.h>

#include <vector>

#include "platform/window/Picture.h"

namespace ituma {
namespace {

std::uint32_t Same(std::uint32_t rgb) { return rgb; }

struct PlaceCase {
  int width, height;
  PictureRect want;
};

TEST(PicturePlace, FitsTheLargestWholeMultipleCentredElseThe43RectangleThatFits) {
  const PlaceCase cases[] = {
      {640, 480, {0, 0, 640, 480}},
      {1280, 960, {0, 0, 1280, 960}},
      {1920, 1080, {320, 60, 1280, 960}},
      {1279, 1024, {319, 272, 640, 480}},
      {2560, 1440, {320, 0, 1920, 1440}},
      {800, 480, {80, 0, 640, 480}},
      {400, 300, {0, 0, 400, 300}},
      {400, 600, {0, 150, 400, 300}},
      {1000, 300, {300, 0, 400, 300}},
      {1, 1, {0, 0, 1, 1}},
      {0, 0, {0, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    const PictureRect r = Picture::Place(c.width, c.height);
    EXPECT_EQ(r.x, c.want.x) << c.width << "x" << c.height;
    EXPECT_EQ(r.y, c.want.y) << c.width << "x" << c.height;
    EXPECT_EQ(r.w, c.want.w) << c.width << "x" << c.height;
    EXPECT_EQ(r.h, c.want.h) << c.width << "x" << c.height;
  }
}

// A frame and its picture painted whole into a window-sized buffer.
struct Painted {
  Picture picture;
  std::vector<std::uint32_t> pixels;
  int width;
  Painted(int w, int h) : picture(w, h, Same), pixels(static_cast<std::size_t>(w * h), 0xDEAD), width(w) {}
  void Paint(const Frame& f) { picture.Paint(f.pixels.data(), picture.Rect(), pixels.data(), width * 4); }
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

TEST(PicturePaint, WidensColumnsWholeAndBlendsOnlyTheRowsBetweenTwoFrameRows) {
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
  for (const auto& size : {std::pair{1280, 960}, std::pair{1920, 1080}, std::pair{500, 700}}) {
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
      // at each end.
      const int rowWidth = cover.w;
      EXPECT_LE(cover.w * cover.h - changed, 2 * rowWidth) << size.first << "x" << size.second;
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

}  // namespace
}  // namespace ituma
