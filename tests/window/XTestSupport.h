// Shared by the window tests: one Xvfb for the whole test program, and what
// the tests read from screenshots and from the disk audio driver's samples.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "XSession.h"

namespace ituma::test {

// The server every test of this program shares, started on first use.
Xvfb& Server();

// Skips the test when Xvfb is not installed here; fails it, with the
// server's own message, when Xvfb is there but does not start.
#define REQUIRE_XVFB()                                      \
  do {                                                      \
    auto& server_ = ::ituma::test::Server();                \
    if (server_.Missing()) GTEST_SKIP() << server_.Error(); \
    if (!server_.Ok()) FAIL() << server_.Error();           \
  } while (0)

struct Box {
  int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
  int Width() const { return x2 - x1 + 1; }
  int Height() const { return y2 - y1 + 1; }
  bool Empty() const { return x2 < x1; }
};
// The smallest rectangle holding every pixel of colour `rgb` from row `fromY`
// down, in a screenshot `width` pixels wide.
Box BoundsOf(const std::vector<std::uint32_t>& shot, std::uint32_t rgb, int fromY = 0,
             int width = Xvfb::kWidth);

// The smallest rectangle holding every pixel that is not black, in a
// screenshot `width` pixels wide: a picture on black, blended edges and all.
Box LitBounds(const std::vector<std::uint32_t>& shot, int width = Xvfb::kWidth);

// What the disk audio driver wrote: 16-bit mono samples at 48000 Hz.
struct Sound {
  int tones = 0;       // runs of sound with silence between them
  double firstMs = 0;  // the first run's length
  double firstHz = 0;  // its pitch, from its sign changes
};
Sound ReadSound(const std::string& path);

std::string TempFile(const std::string& what);

}  // namespace ituma::test
