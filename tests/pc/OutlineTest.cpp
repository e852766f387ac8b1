// The outlines of boxes and rings through the text cells: along the cells of
// their edges, a ring's marked as one, nested pairs made one outline, and
// gone where text is printed over them.
#include <gtest/gtest.h>

#include <string>

#include "pc/Services.h"
#include "tests/pc/FakeBackend.h"

namespace ituma {
namespace {

constexpr std::uint8_t U = Frame::kLineUp, D = Frame::kLineDown, L = Frame::kLineLeft, R = Frame::kLineRight;

class OutlineTest : public ::testing::Test {
 protected:
  OutlineTest() : io(backend) { io.SetGraphicsScreen(); }
  std::uint8_t At(int row, int column) const { return io.frame().At(row, column).outline; }
  // The outlined cells of rows `first`..`last`, columns 1..`columns`: + for
  // a cell with lines, . for one without.
  std::string Map(int first, int last, int columns) const {
    std::string out;
    for (int row = first; row <= last; ++row) {
      for (int column = 1; column <= columns; ++column) out += At(row, column) ? '+' : '.';
      out += '\n';
    }
    return out;
  }
  test::FakeBackend backend;
  Services io;
};

TEST_F(OutlineTest, ABoxRunsAlongTheCellsOfItsEdges) {
  io.DrawBox(28, 13, 74, 28, 14);  // the clock's frame round row 2, columns 5-9
  EXPECT_EQ(Map(1, 4, 11),
            "...+++++++.\n"
            "...+.....+.\n"
            "...+++++++.\n"
            "...........\n");
  EXPECT_EQ(At(1, 4), D | R);
  EXPECT_EQ(At(1, 5), L | R);
  EXPECT_EQ(At(2, 10), U | D);
  EXPECT_EQ(At(3, 10), U | L);
  EXPECT_EQ(io.frame().At(1, 4).lineColour, 14);
}

TEST_F(OutlineTest, ARingIsMarkedWithItsRightHandSide) {
  io.DrawEllipse(160, 105, 28, 9, 0.65);
  EXPECT_EQ(At(7, 17), Frame::kLineRing | D | R);
  EXPECT_EQ(At(8, 17), Frame::kLineRing | U | D);
  EXPECT_EQ(At(8, 24), Frame::kLineRing | Frame::kLineRingEast | U | D);
  EXPECT_EQ(At(9, 24), Frame::kLineRing | Frame::kLineRingEast | U | L);
}

// The double frames: two boxes a few pixels apart, one just inside the
// other, are one outline round both, in the colour of the one drawn last.
TEST_F(OutlineTest, NestedShapesDrawnOneAfterTheOtherAreOneOutline) {
  io.DrawBox(265, 263, 350, 309, 15);  // the menu's frames
  io.DrawBox(261, 260, 354, 312, 9);
  for (int row = 20; row <= 22; ++row) {
    EXPECT_EQ(At(row, 33), U | D) << row;
    EXPECT_EQ(At(row, 34), 0) << row << ": the inner frame's side is gone";
    EXPECT_EQ(At(row, 44), 0) << row;
    EXPECT_EQ(At(row, 45), U | D) << row;
  }
  EXPECT_EQ(At(19, 33), D | R);
  EXPECT_EQ(At(19, 34), L | R) << "no tee where the inner side met the top";
  EXPECT_EQ(io.frame().At(19, 40).lineColour, 9);
}

// Shapes that only touch, or with text printed between them, stay apart;
// where their edges share a cell they join.
TEST_F(OutlineTest, ShapesThatShareAnEdgeJoin) {
  io.DrawBox(419, 304, 567, 325, 14);  // the title's notice and version boxes
  io.DrawBox(567, 304, 622, 325, 14);
  EXPECT_EQ(At(22, 71), L | R | D);
  EXPECT_EQ(At(23, 71), U | D);
  EXPECT_EQ(At(24, 71), L | R | U);
  EXPECT_EQ(At(22, 53), D | R);
  EXPECT_EQ(At(24, 78), U | L);
}

TEST_F(OutlineTest, TextPrintedOverAnOutlineTakesItsCellsAndAClearTakesAll) {
  io.DrawBox(28, 13, 74, 28, 14);
  PrintAt(io, 1, 5, "ab");
  EXPECT_EQ(At(1, 5), 0);
  EXPECT_EQ(At(1, 6), 0);
  EXPECT_EQ(At(1, 7), L | R);
  io.ClearScreen();
  EXPECT_EQ(Map(1, 3, 11), "...........\n...........\n...........\n");
}

TEST_F(OutlineTest, ShapesReachingOffTheScreenKeepToIt) {
  io.DrawBox(-100, -100, 900, 900, 3);
  EXPECT_EQ(At(1, 1), D | R);
  EXPECT_EQ(At(25, 80), U | L);
  EXPECT_EQ(io.OutsideCalls(), 1);
}

}  // namespace
}  // namespace ituma
