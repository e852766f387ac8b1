/*
 * Gives the tests one shared X server and turns screenshots and recorded audio into numbers they
 * can compare. The two bounds functions scan a screenshot row by row and take its height from size
 * / width, so width must be that of the screen it was taken from. ReadSound splits a sample file
 * into runs of sound and measures the first.
 */
#include "XTestSupport.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace ituma::test {

Xvfb& Server() {
  // Built on the first call and destroyed at program exit, which stops the server. A failed start
  // is kept too, not tried again.
  static Xvfb server;
  return server;
}

Box BoundsOf(const std::vector<std::uint32_t>& shot, std::uint32_t rgb, int fromY, int width) {
  // Without a match the box keeps its starting values and Empty() is true. Matches at (3,5) and
  // (7,2) give x 3 to 7 and y 2 to 5, so 5 wide and 4 high.
  Box b;
  const int height = static_cast<int>(shot.size()) / width;
  for (int y = fromY; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (shot[static_cast<std::size_t>(y * width + x)] != rgb) continue;
      b.x1 = std::min(b.x1, x);
      b.y1 = std::min(b.y1, y);
      b.x2 = std::max(b.x2, x);
      b.y2 = std::max(b.y2, y);
    }
  }
  return b;
}

Box LitBounds(const std::vector<std::uint32_t>& shot, int width) {
  Box b;
  const int height = static_cast<int>(shot.size()) / width;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (shot[static_cast<std::size_t>(y * width + x)] == 0) continue;
      b.x1 = std::min(b.x1, x);
      b.y1 = std::min(b.y1, y);
      b.x2 = std::max(b.x2, x);
      b.y2 = std::max(b.y2, y);
    }
  }
  return b;
}

Sound ReadSound(const std::string& path) {
  constexpr double kRate = 48000;
  std::ifstream in(path, std::ios::binary);
  const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> s(raw.size() / 2);
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Low byte first: 40 1F becomes 0x1F40, which is 8000.
    s[i] = static_cast<std::int16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                     (static_cast<unsigned char>(raw[2 * i + 1]) << 8));
  }
  Sound sound;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == 0) ++i;
    if (i == s.size()) break;
    const std::size_t start = i;
    long changes = 0;
    std::size_t firstChange = 0, lastChange = 0;
    // A run ends at a silence longer than one millisecond.
    std::size_t last = i, quiet = 0;
    for (; i < s.size() && quiet < 48; ++i) {
      if (s[i] == 0) {
        ++quiet;
        continue;
      }
      quiet = 0;
      // Only neighbours that both sound are compared, so a gap inside a run adds no change.
      if (i > start && s[i - 1] != 0 && (s[i] > 0) != (s[i - 1] > 0)) {
        if (changes++ == 0) firstChange = i;
        lastChange = i;
      }
      last = i;
    }
    if (++sound.tones == 1) {
      // last is the last sounding sample, so the quiet tail is left out: 2636 samples give 54.9
      // ms.
      sound.firstMs = static_cast<double>(last - start + 1) / kRate * 1000.0;
      if (changes > 1)
        sound.firstHz = (changes - 1) / 2.0 / (static_cast<double>(lastChange - firstChange) / kRate);
    }
  }
  return sound;
}

// Only builds the name and creates nothing; the same text gives the same path throughout one
// process.
std::string TempFile(const std::string& what) {
  return "/tmp/window-test-" + std::to_string(getpid()) + "-" + what;
}

}  // namespace ituma::test
