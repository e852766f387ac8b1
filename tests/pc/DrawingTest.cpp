// Box and ellipse outlines: where their extreme pixels lie, that corners are
// included, and that an ellipse's outline is closed.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pc/Services.h"
#include "tests/pc/FakeBackend.h"

namespace ituma {
namespace {

// Draws boxes and ellipses through Services on a fake back end, then reads the pixels back from
// the frame. GoogleTest builds a new fixture for each test, so every test starts on its own
// graphics screen. Ellipses run as a parameterised suite that scans the frame for stray pixels,
// then floods from the centre to look for gaps. The back end is declared before io because io is
// constructed from it.
class DrawingTest : public ::testing::Test {
 protected:
  DrawingTest() : io(backend) { io.SetGraphicsScreen(); }
  int At(int x, int y) const { return io.frame().Pixel(x, y); }

  test::FakeBackend backend;
  Services io;
};

TEST_F(DrawingTest, BoxOutlineGoesThroughBothCornersInAnyOrder) {
  const struct {
    int x1, y1, x2, y2;
  } cases[] = {{10, 5, 30, 20}, {30, 20, 10, 5}, {30, 5, 10, 20}, {10, 20, 30, 5}};
  for (const auto& c : cases) {
    // All four orders give the same box, so without the clear an earlier round's pixels could
    // satisfy the checks of a later one.
    io.ClearScreen();
    io.DrawBox(c.x1, c.y1, c.x2, c.y2, 9);
    for (auto [x, y] : {std::pair{10, 5}, {30, 5}, {10, 20}, {30, 20}})
      EXPECT_EQ(At(x, y), 9) << x << "," << y;
    for (int x = 10; x <= 30; ++x) EXPECT_TRUE(At(x, 5) == 9 && At(x, 20) == 9) << x;
    for (int y = 5; y <= 20; ++y) EXPECT_TRUE(At(10, y) == 9 && At(30, y) == 9) << y;
    int set = 0;
    for (std::uint8_t p : io.frame().pixels) set += p != 0;
    // Rows 5 and 20 have 21 pixels each, x 10 to 30; the sides add 14 each, y 6 to 19, so corners
    // count once: 70.
    EXPECT_EQ(set, 2 * 21 + 2 * 14) << "only the outline, one pixel wide";
  }
}

TEST_F(DrawingTest, DegenerateBoxesAreLinesAndPoints) {
  io.DrawBox(50, 60, 50, 60, 4);
  EXPECT_EQ(At(50, 60), 4);
  io.DrawBox(70, 10, 80, 10, 4);
  for (int x = 70; x <= 80; ++x) EXPECT_EQ(At(x, 10), 4);
  EXPECT_EQ(At(69, 10), 0);
  EXPECT_EQ(At(81, 10), 0);
}

struct EllipseCase {
  int x, y, r;
  double aspect;
};

void PrintTo(const EllipseCase& c, std::ostream* out) {
  *out << "radius " << c.r << " at " << c.x << "," << c.y << ", aspect " << c.aspect;
}

// A case's test name: R40At320x175Aspect0_65, R25At300x100Aspect1.
std::string EllipseName(const ::testing::TestParamInfo<EllipseCase>& info) {
  std::string aspect = std::to_string(info.param.aspect);
  // to_string gives six decimals: 0.650000 is cut to 0.65, and 1.000000 to 1, as the point is
  // stripped too.
  aspect.erase(aspect.find_last_not_of("0.") + 1);
  // GoogleTest allows only letters, digits and underscores in a parameter's name, so the point has
  // to go.
  for (char& c : aspect) c = c == '.' ? '_' : c;
  return "R" + std::to_string(info.param.r) + "At" + std::to_string(info.param.x) + "x" +
         std::to_string(info.param.y) + "Aspect" + aspect;
}

class EllipseTest : public DrawingTest, public ::testing::WithParamInterface<EllipseCase> {};

// The outline reaches exactly x +- r and y +- round(r * a), goes no further,
// and is closed: the centre cannot leak out through a gap.
TEST_P(EllipseTest, ClosedAndReachingItsAxes) {
  const EllipseCase c = GetParam();
  io.DrawEllipse(c.x, c.y, c.r, 13, c.aspect);
  // The vertical radius is rounded to the nearest pixel: 60 * 0.02 = 1.2 gives 1, 12 * 0.3 = 3.6
  // gives 4.
  const int ry = static_cast<int>(std::lround(c.r * c.aspect));
  EXPECT_EQ(At(c.x - c.r, c.y), 13);
  EXPECT_EQ(At(c.x + c.r, c.y), 13);
  EXPECT_EQ(At(c.x, c.y - ry), 13);
  EXPECT_EQ(At(c.x, c.y + ry), 13);
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (At(x, y) == 0) continue;
      ASSERT_LE(std::abs(x - c.x), c.r) << x << "," << y;
      ASSERT_LE(std::abs(y - c.y), ry) << x << "," << y;
    }
  }
  // With no vertical radius the centre already lies on the bounding box's edge, and the flood
  // would report a leak at once.
  if (ry < 1) return;
  // Flood the unlit pixels from the centre through their four neighbours;
  // a gap in the outline lets the flood reach the bounding box's edge.
  std::vector<std::pair<int, int>> todo = {{c.x, c.y}};
  std::set<std::pair<int, int>> seen(todo.begin(), todo.end());
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    // Stopping at the box's edge also bounds the flood: neighbours are looked up only from pixels
    // strictly inside it.
    ASSERT_FALSE(std::abs(x - c.x) >= c.r || std::abs(y - c.y) >= ry) << "leak at " << x << "," << y;
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const std::pair next{x + dx, y + dy};
      // A pixel enters the list only on its first insertion into the set, so the flood ends.
      if (At(next.first, next.second) == 0 && seen.insert(next).second) todo.push_back(next);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, EllipseTest,
                         ::testing::Values(EllipseCase{320, 175, 40, 0.65}, EllipseCase{100, 100, 10, 0.65},
                                           EllipseCase{200, 150, 100, 0.8}, EllipseCase{300, 100, 25, 1.0},
                                           EllipseCase{400, 200, 60, 0.1}, EllipseCase{400, 200, 60, 0.02},
                                           EllipseCase{50, 50, 3, 0.5}, EllipseCase{500, 300, 1, 1.0},
                                           EllipseCase{300, 170, 150, 0.5}, EllipseCase{320, 175, 12, 0.3}),
                         EllipseName);

TEST_F(DrawingTest, EllipseOfRadiusZeroIsOnePixel) {
  io.DrawEllipse(20, 30, 0, 6, 0.65);
  // Counting over the whole frame catches a stray pixel anywhere, not just beside the centre.
  int set = 0;
  for (std::uint8_t p : io.frame().pixels) set += p != 0;
  EXPECT_EQ(set, 1);
  EXPECT_EQ(At(20, 30), 6);
}

}  // namespace
}  // namespace ituma
