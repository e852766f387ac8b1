// The 640 x 350 frame as a picture of any size, for the window and the
// browser alike. By default the picture takes the largest 4:3 rectangle that
// fits, the shape of the monitors of the time; the sharp scale takes the
// largest whole-number multiple of the frame itself instead (square pixels).
// Each picture pixel is the area average of the frame pixels it covers, so a
// whole-number widening repeats each frame pixel exactly and any other size
// blends the columns and rows that straddle two (or, shrunk, more) frame
// pixels: no column or row of the frame is ever dropped. The picture is
// centred; what is left around it is black.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "pc/Frame.h"
#include "pc/Presses.h"

namespace ituma {

enum class PictureScale {
  kFourThree,  // the largest 4:3 rectangle, blended where it is not a whole multiple
  kSharp,      // the largest whole-number multiple of 640 x 350 (blended only below 1)
};

struct PictureRect {
  int x = 0, y = 0, w = 0, h = 0;  // in target pixels
  bool Empty() const { return w <= 0 || h <= 0; }
};

class Picture {
 public:
  // Where the picture goes in a target of width x height pixels.
  static PictureRect Place(int width, int height, PictureScale scale = PictureScale::kFourThree);

  // `palette` holds the 16 colours as the target's 32-bit pixel values: the
  // colour channels in the three low bytes, in any order, and the top byte
  // the same for all (it is kept as it is).
  Picture(int width, int height, const std::array<std::uint32_t, 16>& palette,
          PictureScale scale = PictureScale::kFourThree);

  const PictureRect& Rect() const { return rect_; }

  // The frame pixel that target pixel x, y shows (the middle of those it
  // mixes), or nothing for a pixel of the black border around the picture.
  std::optional<PointerPress> FramePixelAt(int x, int y) const;

  // The target pixels that show frame pixels x1..x2, y1..y2 (inclusive).
  PictureRect Covering(int x1, int y1, int x2, int y2) const;

  // Paints `area` (a part of Rect(), in target pixels) from the frame's
  // palette indices into 32-bit pixels laid out with `pitch` bytes a row.
  void Paint(const std::uint8_t* frame, const PictureRect& area, std::uint32_t* pixels, int pitch) const;

 private:
  // How the pixels of one axis of the picture are made from the frame's:
  // picture pixel i mixes frame pixels first[i] .. first[i] + count(i) - 1,
  // with weights (of 256 in all) from weights[start[i]] on.
  struct Axis {
    std::vector<std::uint16_t> first;
    std::vector<std::uint32_t> start;  // one more than there are pixels
    std::vector<std::uint16_t> weights;
    Axis(int from, int to);
    int Count(int i) const { return static_cast<int>(start[i + 1] - start[i]); }
    int Last(int i) const { return first[i] + Count(i) - 1; }
    // Whether picture pixels i and j are made alike.
    bool Same(int i, int j) const;
  };

  PictureRect rect_;
  std::array<std::uint32_t, 16> palette_;
  Axis columns_, rows_;
  bool columnsWhole_;  // every picture column shows one frame column alone
};

}  // namespace ituma
