// The regions of every wait of the game, and the keys a press on each stands
// for (the table in HACKING.md).
#include "screens/WaitPoint.h"

#include <algorithm>
#include <cstddef>

#include "pc/PcKeys.h"
#include "screens/BoardCells.h"
#include "screens/Geometry.h"

namespace ituma {
namespace {

// The menu's items: their rows inside its inner frame.
// The menu's press band: the outer frame and three cells of the blank on
// either side (the title's boxes below stand further off), and three rows of
// the blank above it (the first item's band 62 pixels high: 44 CSS pixels on
// a phone upright).
constexpr int kMenuBandLeft = kMenuOuterFrame.x1 - 3 * Frame::kCellWidth;
constexpr int kMenuBandRight = kMenuOuterFrame.x2 + 3 * Frame::kCellWidth;
constexpr int kMenuBandTop = kMenuOuterFrame.y1 - 3 * Frame::kCellHeight;

// The cells a finger needs across: 80 pixels, 48 CSS pixels on a phone
// upright, where the picture is 390 CSS pixels wide.
constexpr int kFingerCells = 10;

// `spaces` SPACEs, then ENTER.
std::vector<std::string> StepsThenEnter(int spaces) {
  std::vector<std::string> keys(static_cast<std::size_t>(spaces), keys::kSpace.Text());
  keys.push_back(keys::kEnter.Text());
  return keys;
}

}  // namespace

std::vector<std::string> PressRegions::KeysFor(PointerPress press) const {
  for (const Region& region : regions_) {
    if (region.area.Holds(press)) return region.keys;
  }
  return {};
}

WaitPoint WithEscapeHint(WaitPoint point, int row, int column, std::string_view hint) {
  const int last = column + static_cast<int>(hint.size());
  point.presses.Add(CellsArea(row - 2, 1, Frame::kRows, last), {keys::kEscape.Text()});
  return point;
}

PixelArea BoxArea(int box) {
  // Each pit takes half the distance to its neighbours on either side, and
  // half the distance between the rows above and below its centre.
  const PixelPoint c = PitCentre(box);
  const int across = kPitSpacing / 2, between = (kSouthPitY - kNorthPitY) / 2;
  return {c.x - across, c.y - between, c.x + across - 1, c.y + between - 1};
}

WaitPoint AnyKeyWait() {
  WaitPoint point;
  point.presses.Add({0, 0, Frame::kWidth - 1, Frame::kHeight - 1}, {keys::kEnter.Text()});
  return point;
}

WaitPoint MenuWait(int selected) {
  // Each item holds its row's band across the menu's box and the blank
  // beside it; the first item the blank above the box too, the last the
  // blank below it, down to the frame's foot.
  WaitPoint point;
  for (int item = 1; item <= kMenuItems; ++item) {
    PixelArea band = CellsArea(kMenuRow + item - 1, 1, kMenuRow + item - 1, 1);
    band.x1 = kMenuBandLeft;
    band.x2 = kMenuBandRight;
    if (item == 1) band.y1 = kMenuBandTop;
    if (item == kMenuItems) band.y2 = Frame::kHeight - 1;
    point.presses.Add(band, StepsThenEnter((item - selected + kMenuItems) % kMenuItems));
  }
  return point;
}

WaitPoint FreeChoiceWait(const GameState& g) {
  WaitPoint point;
  const int n = g.playableCount;
  for (int box = 1; box <= kBoxes; ++box) {
    int index = 0;
    for (int i = 1; i <= n; ++i) {
      if (g.playableBoxes[static_cast<std::size_t>(i)] == box) index = i;
    }
    if (index > 0) {
      point.presses.Add(BoxArea(box), StepsThenEnter((index - g.cursor + n) % n));
    } else {
      point.presses.Add(BoxArea(box), {std::string(BoxLetter(box))});
    }
  }
  return point;
}

WaitPoint QuestionWait(int row, int column, std::string_view question, std::vector<AnswerKeys> answers,
                       int triedBox) {
  WaitPoint point;
  // The letters stand in the question's last parentheses, "(Y/n)": each
  // holds its half of them, its cell and the one on either side, and past a
  // parenthesis the cell beyond it too (a finger is wider than a letter),
  // from the row above down to the frame's foot, which is empty. A letter
  // with the blank beyond its parenthesis (the last one) holds the blank on
  // as far as a finger's width; the first of two stops short of the
  // question's words ("…OR STOP? (P/s)": P never stands for STOP); a letter
  // alone, the only answer, takes a finger's width about it, the words
  // before it too.
  const std::size_t open = question.rfind('(');
  if (open != std::string_view::npos) {
    const std::size_t close = question.find(')', open);
    int letters = 0;
    for (std::size_t i = open + 1; i < question.size() && i < close; ++i) letters += question[i] != '/';
    for (std::size_t i = open + 1; i < question.size(); ++i) {
      for (const AnswerKeys& answer : answers) {
        if (question[i] != answer.upper && question[i] != answer.lower) continue;
        const int at = column + static_cast<int>(i);
        const bool first = question[i - 1] == '(';
        const bool last = i + 1 < question.size() && question[i + 1] == ')';
        int left = at - (first ? 2 : 1);
        int right = at + (last ? 2 : 1);
        if (letters == 1) {
          left = at - kFingerCells / 2;
          right = at + kFingerCells / 2 - 1;
        } else if (last) {
          right = std::max(right, at + kFingerCells - 1);
        }
        left = std::max(left, 1);
        right = std::min(right, Frame::kColumns);
        point.presses.Add(CellsArea(row - 1, left, Frame::kRows, right), {std::string(1, answer.upper)});
      }
    }
  }
  if (triedBox > 0 && !answers.empty()) {
    point.presses.Add(BoxArea(triedBox), {std::string(1, answers.front().upper)});
  }
  return point;
}

}  // namespace ituma
