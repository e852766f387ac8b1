// The board screen: its texts, its frames and rings, and what a fresh
// drawing leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <tuple>
#include <vector>

#include "screens/BoardCells.h"
#include "screens/Geometry.h"
#include "tests/screens/ScreenChecks.h"
#include "tests/support/HeadlessRun.h"

namespace ituma::test {
namespace {

struct EditionCase {
  const char* name;
  const Edition& ed;
  std::vector<ExpectedText> names;  // names, ESC hint, clocks
  Rect southClockFrame;
  Rect northClockFrame;
};

std::vector<EditionCase> Editions() {
  return {
      {"English",
       EnglishEdition(),
       {{15, 5, "SOUTH", 'a'},
        {5, 72, "NORTH", 'a'},
        {23, 4, "END=ESC", 'd'},
        {2, 5, "00:00", '7'},
        {2, 72, "00:00", '7'}},
       {28, 13, 74, 28},
       {564, 13, 610, 28}},
      {"French",
       FrenchEdition(),
       {{15, 6, "SUD", 'a'},
        {5, 73, "NORD", 'a'},
        {23, 4, "FIN=ESC", 'd'},
        {2, 4, "00:00", '7'},
        {2, 72, "00:00", '7'}},
       {20, 13, 67, 28},
       {564, 13, 611, 28}},
  };
}

// The letters: "A".."F" left to right under the lower row, "f".."a" left to
// right over the upper row.
std::vector<ExpectedText> Letters() {
  std::vector<ExpectedText> letters;
  for (int i = 0; i < 6; ++i) {
    letters.push_back({16, 20 + 8 * i, std::string(1, static_cast<char>('A' + i)), 'a'});
    letters.push_back({4, 20 + 8 * i, std::string(1, static_cast<char>('f' - i)), 'a'});
  }
  return letters;
}

TEST(BoardScreen, TextsOfTheFirstTurnInTheirCellsAndColours) {
  for (const EditionCase& c : Editions()) {
    SCOPED_TRACE(c.name);
    const HeadlessResult r = RunHeadless(c.ed, "ENTER");
    ExpectTexts(r, c.names);
    ExpectTexts(r, Letters());
    // Every box but the highlighted first one shows four seeds in grey; the
    // stores are blank.
    std::vector<ExpectedText> counts;
    for (int i = 0; i < 6; ++i) {
      if (i > 0) counts.push_back({12, 19 + 8 * i, " 4 ", '7'});
      counts.push_back({8, 19 + 8 * i, " 4 ", '7'});
    }
    for (const Cell& store : {Cell{8, 5}, Cell{12, 5}, Cell{8, 73}, Cell{12, 73}}) {
      counts.push_back({store.row, store.column, "   ", '7'});
    }
    ExpectTexts(r, counts);
  }
}

// A connected set of drawn pixels of one colour (eight neighbours) outside
// the printed text cells, and its extent.
struct Shape {
  int colour, x1, y1, x2, y2;
  auto operator<=>(const Shape&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Shape& s) {
  return os << "colour " << s.colour << " (" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
}

// A pixel of a drawing: not black, not in a cell that text was printed in.
int Drawn(const HeadlessResult& r, int x, int y) {
  if (x < 0 || x >= 640 || y < 0 || y >= 350) return 0;
  return r.ColourAt(y / 14 + 1, x / 8 + 1) == '.' ? r.Pixel(x, y) : 0;
}

std::vector<Shape> ShapesOf(const HeadlessResult& r) {
  std::vector<bool> seen(640 * 350, false);
  std::vector<Shape> shapes;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int colour = Drawn(r, x, y);
      if (seen[static_cast<std::size_t>(y * 640 + x)] || colour == 0) continue;
      Shape s{colour, x, y, x, y};
      std::deque<std::pair<int, int>> todo{{x, y}};
      seen[static_cast<std::size_t>(y * 640 + x)] = true;
      while (!todo.empty()) {
        const auto [px, py] = todo.front();
        todo.pop_front();
        s.x1 = std::min(s.x1, px), s.y1 = std::min(s.y1, py);
        s.x2 = std::max(s.x2, px), s.y2 = std::max(s.y2, py);
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = px + dx, ny = py + dy;
            if (Drawn(r, nx, ny) != colour || seen[static_cast<std::size_t>(ny * 640 + nx)]) continue;
            seen[static_cast<std::size_t>(ny * 640 + nx)] = true;
            todo.emplace_back(nx, ny);
          }
        }
      }
      shapes.push_back(s);
    }
  }
  std::sort(shapes.begin(), shapes.end());
  return shapes;
}

// Pixels of two colours side by side (sharing an edge).
int ColourContacts(const HeadlessResult& r) {
  int contacts = 0;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int here = Drawn(r, x, y);
      for (const int there : {Drawn(r, x + 1, y), Drawn(r, x, y + 1)}) {
        if (here != 0 && there != 0 && there != here) ++contacts;
      }
    }
  }
  return contacts;
}

struct Ring {
  int x, y, r, colour;
  double aspect;
  int Vertical() const { return static_cast<int>(std::lround(r * aspect)); }
};

std::vector<Ring> Rings() {
  std::vector<Ring> rings;
  for (int k = 0; k < kBoxesPerRow; ++k) {
    for (int y : {kNorthPitY, kSouthPitY}) {
      rings.push_back({PitX(k), y, 25, 11, 0.65});
      rings.push_back({PitX(k), y, 28, 9, 0.65});
    }
  }
  for (const auto& [x, y, inner] : {std::tuple{48, 102, 23}, std::tuple{48, 158, 30},
                                    std::tuple{591, 105, 30}, std::tuple{591, 161, 23}}) {
    rings.push_back({x, y, inner, 11, 0.73});
    rings.push_back({x, y, inner + 3, 9, 0.73});
  }
  return rings;
}

TEST(BoardScreen, FramesAndRingsAreSeparateShapesInTheirColours) {
  for (const EditionCase& c : Editions()) {
    SCOPED_TRACE(c.name);
    HeadlessOptions options;
    options.screenshot = true;
    const HeadlessResult r = RunHeadless(c.ed, "ENTER", options);
    ASSERT_EQ(r.pixels.size(), 640u * 350u);

    std::vector<Shape> expected = {
        {9, 95, 70, 544, 196},
        {11, 99, 73, 540, 193},
        {14, c.southClockFrame.x1, c.southClockFrame.y1, c.southClockFrame.x2, c.southClockFrame.y2},
        {14, c.northClockFrame.x1, c.northClockFrame.y1, c.northClockFrame.x2, c.northClockFrame.y2}};
    for (const Ring& ring : Rings()) {
      const int v = ring.Vertical();
      expected.push_back({ring.colour, ring.x - ring.r, ring.y - v, ring.x + ring.r, ring.y + v});
      // The four extreme points, and a black centre.
      EXPECT_EQ(r.Pixel(ring.x - ring.r, ring.y), ring.colour) << ring.x << "," << ring.y << " r " << ring.r;
      EXPECT_EQ(r.Pixel(ring.x + ring.r, ring.y), ring.colour) << ring.x << "," << ring.y << " r " << ring.r;
      EXPECT_EQ(r.Pixel(ring.x, ring.y - v), ring.colour) << ring.x << "," << ring.y << " r " << ring.r;
      EXPECT_EQ(r.Pixel(ring.x, ring.y + v), ring.colour) << ring.x << "," << ring.y << " r " << ring.r;
      EXPECT_EQ(r.Pixel(ring.x, ring.y), 0) << ring.x << "," << ring.y;
    }
    std::sort(expected.begin(), expected.end());
    // One shape per frame and ring, nothing else. The two rings of a pit or
    // store are two or three pixels apart, so where both outlines step they
    // may meet at a pixel's corner, but never side by side.
    EXPECT_EQ(ShapesOf(r), expected);
    EXPECT_EQ(ColourContacts(r), 0);
  }
}

TEST(BoardScreen, CountCells) {
  const std::vector<int> columns = {19, 27, 35, 43, 51, 59, 59, 51, 43, 35, 27, 19};
  for (int b = 1; b <= kBoxes; ++b) {
    EXPECT_EQ(CountCell(b).row, b <= 6 ? 12 : 8) << "box " << b;
    EXPECT_EQ(CountCell(b).column, columns[static_cast<std::size_t>(b - 1)]) << "box " << b;
  }
}

TEST(BoardScreen, DrawnAloneItHoldsNoCountAndResetsTheGame) {
  DirectScreen s;
  s.clocks.southClock = 1365;  // 75 s
  s.clocks.northClock = 218;
  s.io.PrintNumber(9);  // something of an earlier screen
  DrawBoardScreen(s.io, s.ed, s.clocks);

  EXPECT_EQ(s.clocks.southClock, 0);
  EXPECT_EQ(s.clocks.northClock, 0);
  EXPECT_EQ(s.io.Colour(), 7);

  // Only the letters, the names, the hint and the clocks are printed.
  std::vector<ExpectedText> texts = Letters();
  const std::vector<EditionCase> editions = Editions();
  for (const ExpectedText& e : editions[0].names) texts.push_back(e);
  ExpectTexts(s, texts);
  int printed = 0;
  for (const Frame::Cell& cell : s.io.frame().cells) printed += cell.printed ? 1 : 0;
  EXPECT_EQ(printed, 12 + 5 + 5 + 7 + 5 + 5);
}

TEST(BoardScreen, PlayAgainRedrawsTheWholeScreen) {
  // A first game with a move made and confirmed, abandoned on NORTH's turn,
  // then played again: the new game's first turn looks exactly like the
  // first game's.
  const HeadlessResult fresh = RunHeadless(EnglishEdition(), "ENTER");
  const HeadlessResult again = RunHeadless(EnglishEdition(), "ENTER ENTER y +3 ESC p");
  ASSERT_TRUE(again.Contains("SOUTH'S TURN...")) << again.Screen();
  EXPECT_EQ(again.text, fresh.text) << again.Screen();
  EXPECT_EQ(again.colours, fresh.colours);
}

}  // namespace
}  // namespace ituma::test
