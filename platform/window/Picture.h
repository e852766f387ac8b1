// The 640 x 350 frame as a 4:3 picture in a window of any size: each frame
// pixel is widened by a whole number and its rows stretched by 480/350, the
// rows that straddle two frame rows blended from both. The picture is
// centred; what is left around it is black.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Frame.h"

namespace ituma {

struct PictureRect {
  int x = 0, y = 0, w = 0, h = 0;  // in window pixels
  bool Empty() const { return w <= 0 || h <= 0; }
};

class Picture {
 public:
  // Levels of blending between two frame rows: weight 0..kLevels.
  static constexpr int kLevels = 32;

  // Where the picture goes in a window of width x height pixels: the
  // largest whole-number multiple of 640 x 480 that fits, or for a window
  // smaller than 640 x 480, the largest 4:3 rectangle that fits.
  static PictureRect Place(int width, int height);

  // `mapRgb` turns 0xRRGGBB into the window surface's pixel value.
  Picture(int width, int height, const std::function<std::uint32_t(std::uint32_t)>& mapRgb);

  const PictureRect& Rect() const { return rect_; }

  // The window pixels that show frame pixels x1..x2, y1..y2 (inclusive).
  PictureRect Covering(int x1, int y1, int x2, int y2) const;

  // Paints `area` (a part of Rect(), in window pixels) from the frame's
  // palette indices into 32-bit pixels laid out with `pitch` bytes a row.
  void Paint(const std::uint8_t* frame, const PictureRect& area, std::uint32_t* pixels, int pitch) const;

 private:
  struct Row {
    std::uint16_t upper = 0, lower = 0;  // frame rows mixed into this row
    std::uint8_t weight = 0;             // share of the lower row, 0..kLevels
  };

  PictureRect rect_;
  std::vector<std::uint16_t> columns_;  // frame column of each picture column
  std::vector<Row> rows_;
  std::array<std::array<std::uint32_t, 256>, kLevels + 1> blends_{};  // [weight][upper*16+lower]
};

}  // namespace ituma
