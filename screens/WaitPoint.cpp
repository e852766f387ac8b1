// The regions of every wait of the game, and the keys a press on each stands
// for (the table in HACKING.md).
#include "screens/WaitPoint.h"

#include <cstddef>

#include "pc/PcKeys.h"
#include "screens/BoardCells.h"
#include "screens/Geometry.h"

namespace ituma {
namespace {

// The menu's items: their rows inside its inner frame.
constexpr int kMenuLeft = kMenuInnerFrame.x1 + 1, kMenuRight = kMenuInnerFrame.x2 - 1;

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
  WaitPoint point;
  for (int item = 1; item <= kMenuItems; ++item) {
    const PixelArea row = CellsArea(kMenuRow + item - 1, 1, kMenuRow + item - 1, 1);
    point.presses.Add({kMenuLeft, row.y1, kMenuRight, row.y2},
                      StepsThenEnter((item - selected + kMenuItems) % kMenuItems));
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
  // holds its cell, the one before it and the one after it (a finger is
  // wider than a letter), and the rows above and below.
  const std::size_t open = question.rfind('(');
  if (open != std::string_view::npos) {
    for (std::size_t i = open + 1; i < question.size(); ++i) {
      for (const AnswerKeys& answer : answers) {
        if (question[i] != answer.upper && question[i] != answer.lower) continue;
        const int at = column + static_cast<int>(i);
        point.presses.Add(CellsArea(row - 1, at - 1, row + 1, at + 1), {std::string(1, answer.upper)});
      }
    }
  }
  if (triedBox > 0 && !answers.empty()) {
    point.presses.Add(BoxArea(triedBox), {std::string(1, answers.front().upper)});
  }
  return point;
}

}  // namespace ituma
