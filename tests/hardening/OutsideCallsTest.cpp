// The services count every print and drawing that reaches outside the text
// grid or the picture; the whole-program checks rely on that count.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pc/Services.h"
#include "platform/headless/Headless.h"

namespace ituma {
namespace {

// One call on the services and the number the outside count must show after it: 0 when everything
// lands inside, 1 when some part does not.
struct Case {
  const char* what;
  std::function<void(Services&)> call;
  int outside;
};

TEST(OutsideCalls, CountOnlyWhatReachesOutsideTheGridOrThePicture) {
  // Builds a call that prints at a given place. The inner lambda captures by value, since it runs
  // long after the arguments of print are gone.
  const auto print = [](int row, int column, std::string text) {
    return [=](Services& io) {
      io.MoveCursor(row, column);
      io.PrintText(text);
    };
  };
  // The cases sit in pairs on either side of an edge: two characters from column 79 end in column
  // 80 and count 0, while two from column 80 need column 81 and count 1. For the ellipses, 320
  // less or plus 319 gives 1 and 639, still inside, but 345 + 40 * 0.25 = 355 lies below the last
  // row, 349.
  const Case cases[] = {
      {"the last cell", print(25, 80, "x"), 0},
      {"two cells ending in column 80", print(1, 79, "xy"), 0},
      {"a whole row", print(3, 1, std::string(80, 'x')), 0},
      {"running past column 80", print(25, 80, "xy"), 1},
      {"81 characters from column 1", print(3, 1, std::string(81, 'x')), 1},
      {"below row 25", print(26, 1, "x"), 1},
      {"above row 1", print(0, 1, "x"), 1},
      {"left of column 1", print(5, -3, "x"), 1},
      {"the picture's outline", [](Services& io) { io.DrawBox(0, 0, 639, 349, 7); }, 0},
      {"corners given the other way round", [](Services& io) { io.DrawBox(639, 349, 0, 0, 7); }, 0},
      {"a box one pixel too wide", [](Services& io) { io.DrawBox(0, 0, 640, 10, 7); }, 1},
      {"a box above the picture", [](Services& io) { io.DrawBox(10, -1, 20, 10, 7); }, 1},
      {"an ellipse inside", [](Services& io) { io.DrawEllipse(320, 175, 100, 7, 0.5); }, 0},
      {"an ellipse touching both sides", [](Services& io) { io.DrawEllipse(320, 175, 319, 7, 0.5); }, 0},
      {"an ellipse past the left side", [](Services& io) { io.DrawEllipse(10, 175, 20, 7, 0.5); }, 1},
      {"an ellipse past the bottom", [](Services& io) { io.DrawEllipse(320, 345, 40, 7, 0.25); }, 1},
  };
  for (const Case& c : cases) {
    // Fresh services for each case, so that every count starts from zero.
    HeadlessBackend backend(KeyScript{}, 0.0);
    Services io(backend);
    c.call(io);
    EXPECT_EQ(io.OutsideCalls(), c.outside) << c.what;
  }
}

}  // namespace
}  // namespace ituma
