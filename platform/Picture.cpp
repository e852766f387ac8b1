#include "platform/Picture.h"

#include <algorithm>
#include <cstring>

namespace ituma {

namespace {

constexpr int kFrameW = Frame::kWidth;
constexpr int kFrameH = Frame::kHeight;
constexpr int kWhole = 256;  // the weights of one picture pixel add up to this

// Pixels are mixed two channels at a time: the first and third bytes in one
// word, the second in another, each lane wide enough for 255 x 256. The top
// byte is left out and put back afterwards.
constexpr std::uint32_t kOuter = 0x00FF00FF;
constexpr std::uint32_t kMiddle = 0x0000FF00;

struct Mix {
  std::uint32_t outer = 0, middle = 0;
  void Add(std::uint32_t pixel, std::uint32_t weight) {
    outer += (pixel & kOuter) * weight;
    middle += (pixel & kMiddle) * weight;
  }
  std::uint32_t Result(std::uint32_t top) const {
    return (((outer + 0x00800080) >> 8) & kOuter) | (((middle + 0x00008000) >> 8) & kMiddle) | top;
  }
};

}  // namespace

// Picture pixel i of `to` covers [i * from, (i + 1) * from) and frame pixel s
// covers [s * to, (s + 1) * to), in units of 1 / to of a frame pixel. Each
// frame pixel's weight is its share of the cover, rounded so that the
// weights of one picture pixel add up to exactly kWhole; a frame pixel whose
// share rounds to nothing is left out.
Picture::Axis::Axis(int from, int to) {
  first.reserve(static_cast<std::size_t>(to));
  start.reserve(static_cast<std::size_t>(to) + 1);
  start.push_back(0);
  std::vector<std::uint16_t> share;
  for (int i = 0; i < to; ++i) {
    const long long begin = static_cast<long long>(i) * from;
    const long long end = begin + from;
    const int s1 = static_cast<int>(begin / to);
    const int s2 = static_cast<int>((end - 1) / to);
    share.clear();
    long long covered = 0;
    int given = 0;
    for (int s = s1; s <= s2; ++s) {
      covered +=
          std::min(end, static_cast<long long>(s + 1) * to) - std::max(begin, static_cast<long long>(s) * to);
      const int upTo = static_cast<int>((covered * kWhole + from / 2) / from);
      share.push_back(static_cast<std::uint16_t>(upTo - given));
      given = upTo;
    }
    // The ends' shares are the smallest and may round to nothing.
    std::size_t a = 0, b = share.size();
    while (a + 1 < b && share[a] == 0) ++a;
    while (b > a + 1 && share[b - 1] == 0) --b;
    first.push_back(static_cast<std::uint16_t>(s1 + static_cast<int>(a)));
    weights.insert(weights.end(), share.begin() + static_cast<std::ptrdiff_t>(a),
                   share.begin() + static_cast<std::ptrdiff_t>(b));
    start.push_back(static_cast<std::uint32_t>(weights.size()));
  }
}

bool Picture::Axis::Same(int i, int j) const {
  if (first[i] != first[j] || Count(i) != Count(j)) return false;
  return std::equal(weights.begin() + start[i], weights.begin() + start[i + 1], weights.begin() + start[j]);
}

PictureRect Picture::Place(int width, int height, PictureScale scale) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  PictureRect r;
  // The shape: 4:3, or the frame's own 640:350.
  const int across = scale == PictureScale::kSharp ? kFrameW : 4;
  const int down = scale == PictureScale::kSharp ? kFrameH : 3;
  const int k = std::min(width / kFrameW, height / kFrameH);
  if (scale == PictureScale::kSharp && k >= 1) {
    r.w = kFrameW * k;
    r.h = kFrameH * k;
  } else if (static_cast<long long>(width) * down <= static_cast<long long>(height) * across) {
    r.w = width;
    r.h = std::max(static_cast<int>(static_cast<long long>(width) * down / across), 1);
  } else {
    r.h = height;
    r.w = std::max(static_cast<int>(static_cast<long long>(height) * across / down), 1);
  }
  r.x = (width - r.w) / 2;
  r.y = (height - r.h) / 2;
  return r;
}

Picture::Picture(int width, int height, const std::array<std::uint32_t, 16>& palette, PictureScale scale)
    : rect_(Place(width, height, scale)),
      palette_(palette),
      columns_(kFrameW, rect_.w),
      rows_(kFrameH, rect_.h),
      columnsWhole_(columns_.weights.size() == columns_.first.size()) {}

std::optional<PointerPress> Picture::FramePixelAt(int x, int y) const {
  const long long i = static_cast<long long>(x) - rect_.x, j = static_cast<long long>(y) - rect_.y;
  if (i < 0 || j < 0 || i >= rect_.w || j >= rect_.h) return std::nullopt;
  // Picture pixel i covers [i * 640, (i + 1) * 640) in units of 1 / w of a
  // frame pixel: its middle is frame pixel (2i + 1) * 640 / 2w.
  return PointerPress{static_cast<int>((2 * i + 1) * kFrameW / (2LL * rect_.w)),
                      static_cast<int>((2 * j + 1) * kFrameH / (2LL * rect_.h))};
}

PictureRect Picture::Covering(int x1, int y1, int x2, int y2) const {
  x1 = std::clamp(x1, 0, kFrameW - 1);
  x2 = std::clamp(x2, 0, kFrameW - 1);
  y1 = std::clamp(y1, 0, kFrameH - 1);
  y2 = std::clamp(y2, 0, kFrameH - 1);
  PictureRect r;
  if (x2 < x1 || y2 < y1) return r;
  // The picture pixels whose frame pixels meet a..b: the axes run in order.
  const auto span = [](const Axis& axis, int count, int a, int b, int& from, int& to) {
    int lo = 0, hi = count;  // the first pixel whose last frame pixel reaches a
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      if (axis.Last(mid) < a)
        lo = mid + 1;
      else
        hi = mid;
    }
    from = lo;
    lo = from;
    hi = count;  // the first pixel that starts after b
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      if (axis.first[static_cast<std::size_t>(mid)] <= b)
        lo = mid + 1;
      else
        hi = mid;
    }
    to = lo;
  };
  int i1 = 0, i2 = 0, j1 = 0, j2 = 0;
  span(columns_, rect_.w, x1, x2, i1, i2);
  span(rows_, rect_.h, y1, y2, j1, j2);
  if (i2 <= i1 || j2 <= j1) return r;
  r.x = rect_.x + i1;
  r.w = i2 - i1;
  r.y = rect_.y + j1;
  r.h = j2 - j1;
  return r;
}

void Picture::Paint(const std::uint8_t* frame, const PictureRect& area, std::uint32_t* pixels,
                    int pitch) const {
  const int i1 = std::max(area.x, rect_.x) - rect_.x;
  const int i2 = std::min(area.x + area.w, rect_.x + rect_.w) - rect_.x;
  const int j1 = std::max(area.y, rect_.y) - rect_.y;
  const int j2 = std::min(area.y + area.h, rect_.y + rect_.h) - rect_.y;
  if (i2 <= i1 || j2 <= j1) return;
  const std::uint32_t top = palette_[0] & ~(kOuter | kMiddle);
  // The frame columns these picture columns use.
  const int x1 = columns_.first[static_cast<std::size_t>(i1)];
  const int x2 = columns_.Last(i2 - 1);
  // One frame row's worth of colours, mixed from the frame rows of the
  // picture row being painted; kept while the next row mixes the same.
  std::array<std::uint32_t, kFrameW> line;
  const auto rowAt = [&](int j) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) +
                                            static_cast<std::ptrdiff_t>(rect_.y + j) * pitch) +
           rect_.x;
  };
  for (int j = j1; j < j2; ++j) {
    std::uint32_t* out = rowAt(j);
    if (j > j1 && rows_.Same(j, j - 1)) {
      std::memcpy(out + i1, rowAt(j - 1) + i1, static_cast<std::size_t>(i2 - i1) * sizeof(std::uint32_t));
      continue;
    }
    const int taps = rows_.Count(j);
    const std::uint8_t* source =
        frame + static_cast<std::ptrdiff_t>(rows_.first[static_cast<std::size_t>(j)]) * kFrameW;
    const std::uint16_t* rowWeights = rows_.weights.data() + rows_.start[static_cast<std::size_t>(j)];
    if (taps == 1) {
      for (int x = x1; x <= x2; ++x) line[static_cast<std::size_t>(x)] = palette_[source[x] & 15];
    } else {
      for (int x = x1; x <= x2; ++x) {
        // Most of a screen is one colour over several rows: nothing to mix.
        const std::uint8_t colour = source[x] & 15;
        int t = 1;
        while (t < taps && (source[static_cast<std::ptrdiff_t>(t) * kFrameW + x] & 15) == colour) ++t;
        if (t == taps) {
          line[static_cast<std::size_t>(x)] = palette_[colour];
          continue;
        }
        Mix mix;
        for (t = 0; t < taps; ++t)
          mix.Add(palette_[source[static_cast<std::ptrdiff_t>(t) * kFrameW + x] & 15], rowWeights[t]);
        line[static_cast<std::size_t>(x)] = mix.Result(top);
      }
    }
    if (columnsWhole_) {  // a whole-number widening: each column a frame column's colour
      for (int i = i1; i < i2; ++i) out[i] = line[columns_.first[static_cast<std::size_t>(i)]];
      continue;
    }
    for (int i = i1; i < i2; ++i) {
      const auto n = static_cast<std::size_t>(i);
      const std::uint32_t from = columns_.start[n];
      const int count = static_cast<int>(columns_.start[n + 1] - from);
      const std::uint32_t* colours = line.data() + columns_.first[n];
      // A mix of one colour is that colour (the weights add up to kWhole).
      int same = 1;
      while (same < count && colours[same] == colours[0]) ++same;
      if (same == count) {
        out[i] = colours[0];
        continue;
      }
      Mix mix;
      for (int t = 0; t < count; ++t)
        mix.Add(colours[t], columns_.weights[from + static_cast<std::uint32_t>(t)]);
      out[i] = mix.Result(top);
    }
  }
}

}  // namespace ituma
