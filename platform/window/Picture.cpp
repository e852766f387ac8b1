/*
 * Scales the frame's palette indices into a window's pixels through tables made once. Place
 * chooses the rectangle, and the constructor works out the frame column of each picture column,
 * the frame rows of each picture row and the blended colours, so that Paint only looks things up.
 * Covering goes the other way, from changed frame pixels to the window area to paint again. The
 * tables hold for one window size and pixel format; another needs a new Picture.
 */
#include "platform/window/Picture.h"

#include <algorithm>

namespace ituma {

namespace {

constexpr int kFrameW = Frame::kWidth;
constexpr int kFrameH = Frame::kHeight;
// The picture's height for a width of 640: the 4:3 shape of the monitor.
constexpr int kShownH = 480;

// Mixes each 8-bit channel by itself; weight 0 gives a, kLevels gives b. Half of kLevels is added
// to round to the nearest: 170 and 0 at weight 8 make (170 * 24 + 16) / 32 = 128.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, int weight) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int ca = static_cast<int>((a >> shift) & 0xFF);
    const int cb = static_cast<int>((b >> shift) & 0xFF);
    const int c = (ca * (Picture::kLevels - weight) + cb * weight + Picture::kLevels / 2) / Picture::kLevels;
    out |= static_cast<std::uint32_t>(c) << shift;
  }
  return out;
}

}  // namespace

PictureRect Picture::Place(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  PictureRect r;
  // A 1920 x 1080 window gives min(3, 2) = 2: a picture of 1280 x 960 at (320, 60).
  const int k = std::min(width / kFrameW, height / kShownH);
  if (k >= 1) {
    r.w = kFrameW * k;
    r.h = kShownH * k;
  } else if (width * 3 <= height * 4) {
    r.w = width;
    // At least 1, as the constructor divides by both sides.
    r.h = std::max(width * 3 / 4, 1);
  } else {
    r.h = height;
    r.w = std::max(height * 4 / 3, 1);
  }
  r.x = (width - r.w) / 2;
  r.y = (height - r.h) / 2;
  return r;
}

Picture::Picture(int width, int height, const std::function<std::uint32_t(std::uint32_t)>& mapRgb)
    : rect_(Place(width, height)) {
  // The columns never decrease from left to right, which the binary searches in Covering need.
  columns_.resize(static_cast<std::size_t>(rect_.w));
  for (int i = 0; i < rect_.w; ++i)
    columns_[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i * kFrameW / rect_.w);

  // Picture row j covers frame rows [j*350/h, (j+1)*350/h). Stretched, that
  // span lies in one frame row or straddles two; shrunk, the nearest is taken.
  rows_.resize(static_cast<std::size_t>(rect_.h));
  for (int j = 0; j < rect_.h; ++j) {
    const int top = j * kFrameH;
    const int bottom = (j + 1) * kFrameH;  // in 1/h of a frame row
    Row& row = rows_[static_cast<std::size_t>(j)];
    const int upper = top / rect_.h;
    // The span's end is exclusive, hence the - 1. For h = 480 and j = 2 it runs from 700 to 1050:
    // upper is 1, lower is 1049 / 480 = 2, the lower row's share is 1050 - 960 = 90, and the
    // weight (90 * 32 + 175) / 350 = 8.
    const int lower = (bottom - 1) / rect_.h;
    if (rect_.h < kFrameH) {
      row.upper = row.lower = static_cast<std::uint16_t>(std::min((top + bottom) / 2 / rect_.h, kFrameH - 1));
    } else if (upper == lower) {
      row.upper = row.lower = static_cast<std::uint16_t>(upper);
    } else {
      const int share = bottom - lower * rect_.h;  // of kFrameH
      const int weight = (share * kLevels + kFrameH / 2) / kFrameH;
      if (weight == 0) {
        // A share that rounds to nothing names one row only, so Covering does not count a frame
        // row that adds no colour.
        row.upper = row.lower = static_cast<std::uint16_t>(upper);
      } else if (weight == kLevels) {
        row.upper = row.lower = static_cast<std::uint16_t>(lower);
      } else {
        row.upper = static_cast<std::uint16_t>(upper);
        row.lower = static_cast<std::uint16_t>(lower);
        row.weight = static_cast<std::uint8_t>(weight);
      }
    }
  }

  for (int w = 0; w <= kLevels; ++w) {
    for (int a = 0; a < 16; ++a) {
      for (int b = 0; b < 16; ++b) {
        blends_[static_cast<std::size_t>(w)][static_cast<std::size_t>(a * 16 + b)] =
            mapRgb(Mix(kPalette[static_cast<std::size_t>(a)], kPalette[static_cast<std::size_t>(b)], w));
      }
    }
  }
}

PictureRect Picture::Covering(int x1, int y1, int x2, int y2) const {
  x1 = std::clamp(x1, 0, kFrameW - 1);
  x2 = std::clamp(x2, 0, kFrameW - 1);
  y1 = std::clamp(y1, 0, kFrameH - 1);
  y2 = std::clamp(y2, 0, kFrameH - 1);
  PictureRect r;
  if (x2 < x1 || y2 < y1) return r;
  // At double width, frame column 3 is found at picture columns 6 and 7: first is 6, last is 8.
  const auto first = std::lower_bound(columns_.begin(), columns_.end(), x1);
  const auto last = std::upper_bound(columns_.begin(), columns_.end(), x2);
  int top = -1, bottom = -1;
  for (int j = 0; j < rect_.h; ++j) {
    const Row& row = rows_[static_cast<std::size_t>(j)];
    // A blended row counts when either of its frame rows changed. The rows shown form one run, so
    // the first miss after a hit ends the search.
    if (row.upper <= y2 && row.lower >= y1) {
      if (top < 0) top = j;
      bottom = j;
    } else if (top >= 0) {
      break;
    }
  }
  // In a shrunk picture some frame rows and columns are not shown at all; a change there leaves
  // nothing to paint.
  if (top < 0 || first == last) return r;
  r.x = rect_.x + static_cast<int>(first - columns_.begin());
  r.w = static_cast<int>(last - first);
  r.y = rect_.y + top;
  r.h = bottom - top + 1;
  return r;
}

void Picture::Paint(const std::uint8_t* frame, const PictureRect& area, std::uint32_t* pixels,
                    int pitch) const {
  // The area is cut to the picture, and the indices count from its corner, as the tables do.
  const int i1 = std::max(area.x, rect_.x) - rect_.x;
  const int i2 = std::min(area.x + area.w, rect_.x + rect_.w) - rect_.x;
  const int j1 = std::max(area.y, rect_.y) - rect_.y;
  const int j2 = std::min(area.y + area.h, rect_.y + rect_.h) - rect_.y;
  for (int j = j1; j < j2; ++j) {
    const Row& row = rows_[static_cast<std::size_t>(j)];
    const std::uint8_t* upper = frame + static_cast<std::ptrdiff_t>(row.upper) * kFrameW;
    const std::uint8_t* lower = frame + static_cast<std::ptrdiff_t>(row.lower) * kFrameW;
    const auto& blend = blends_[row.weight];
    // The pitch is in bytes, so the row is found through a byte pointer.
    auto* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) +
                                                 static_cast<std::ptrdiff_t>(rect_.y + j) * pitch) +
                rect_.x;
    for (int i = i1; i < i2; ++i) {
      const std::uint16_t x = columns_[static_cast<std::size_t>(i)];
      out[i] = blend[static_cast<std::size_t>((upper[x] & 15) * 16 + (lower[x] & 15))];
    }
  }
}

}  // namespace ituma
