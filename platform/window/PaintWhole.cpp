#include "platform/window/PaintWhole.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace ituma {

namespace {

// Brings in the pages of a new surface's rows in one call: as the first
// writes fault them in one by one, they cost a third more. Where the system
// cannot (before Linux 5.14), the writes bring them in as before.
void BringInPages(std::uint32_t* first, std::uint32_t* end) {
#ifdef MADV_POPULATE_WRITE
  static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto from = reinterpret_cast<std::uintptr_t>(first) & ~(page - 1);
  madvise(reinterpret_cast<void*>(from), reinterpret_cast<std::uintptr_t>(end) - from, MADV_POPULATE_WRITE);
#else
  (void)first;
  (void)end;
#endif
}

}  // namespace

void PaintWhole(const Picture& picture, const std::uint8_t* frame, std::uint32_t* pixels, int pitch,
                int width, int height, std::uint32_t black) {
  const PictureRect whole = picture.Rect();
  const int bands = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
  const auto row = [&](int y) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(pixels) +
                                            static_cast<std::ptrdiff_t>(y) * pitch);
  };
  const auto paint = [&](int i) {
    const int y1 = height * i / bands, y2 = height * (i + 1) / bands;
    if (y2 <= y1) return;
    BringInPages(row(y1), row(y2 - 1) + width);
    // Black around the picture only: the picture covers the rest.
    for (int y = y1; y < y2; ++y) {
      std::uint32_t* line = row(y);
      if (y < whole.y || y >= whole.y + whole.h) {
        std::fill_n(line, width, black);
      } else {
        std::fill_n(line, whole.x, black);
        std::fill_n(line + whole.x + whole.w, width - whole.x - whole.w, black);
      }
    }
    PictureRect band = whole;
    band.y = std::max(whole.y, y1);
    band.h = std::min(whole.y + whole.h, y2) - band.y;
    if (band.h > 0) picture.Paint(frame, band, pixels, pitch);
  };
  std::vector<std::thread> helpers;
  for (int i = 1; i < bands; ++i) {
    try {
      helpers.emplace_back(paint, i);
    } catch (const std::system_error&) {
      paint(i);  // no thread to be had: painted here
    }
  }
  paint(0);
  for (auto& helper : helpers) helper.join();
}

}  // namespace ituma
