// What the eye is on in the high-contrast palette: the lit menu item and the
// box on offer, rebuilt from the display calls of whole headless runs of
// both editions, stand out from the same cells unlit (the next item lit, the
// next box offered) by 3:1 or more over most of their area, as the back ends
// show them; the standard palette's picture stays the PC's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "editions/Edition.h"
#include "pc/DisplayCalls.h"
#include "pc/Palette.h"
#include "pc/Services.h"
#include "platform/FocusMark.h"
#include "platform/null/NullBackend.h"
#include "tests/support/Contrast.h"
#include "tests/support/HeadlessRun.h"

namespace ituma {
namespace {

using test::Contrast;

// The frame of a headless run after `keys`, made again from its trace.
struct Shown {
  Frame frame;
  std::vector<std::uint8_t> pixels;  // as a back end shows them, the mark in
};

Shown ShownAfter(const Edition& ed, const std::string& keys, bool highContrast) {
  test::HeadlessOptions options;
  options.trace = true;
  const test::HeadlessResult run = test::RunHeadless(ed, keys, options);
  EXPECT_EQ(run.status, 0) << run.err;
  NullBackend backend({}, 0);
  Services io(backend);
  for (const std::string& line : run.trace) ReplayDisplayCall(io, WithoutTime(line));
  Shown shown{io.frame(), {}};
  shown.pixels.assign(shown.frame.pixels.begin(), shown.frame.pixels.end());
  FocusMark mark(highContrast);
  Frame::Dirty dirty;
  dirty.All();
  mark.Apply(shown.frame, shown.pixels.data(), dirty);
  return shown;
}

std::string TextOf(const Frame& frame, const CellSpan& s) {
  std::string text;
  for (int column = s.first; column <= s.last; ++column)
    text += static_cast<char>(frame.At(s.row, column).character);
  return text;
}

// The share of the span's pixels whose colours in `lit` and in `unlit`
// differ by 3:1 or more, in `palette`.
double ShareStandingOut(const Shown& lit, const Shown& unlit, const CellSpan& s,
                        const std::array<std::uint32_t, 16>& palette) {
  int standing = 0, all = 0;
  for (int y = (s.row - 1) * Frame::kCellHeight; y < s.row * Frame::kCellHeight; ++y) {
    for (int x = (s.first - 1) * Frame::kCellWidth; x < s.last * Frame::kCellWidth; ++x) {
      const auto i = static_cast<std::size_t>(y * Frame::kWidth + x);
      ++all;
      if (Contrast(palette[lit.pixels[i] & 15], palette[unlit.pixels[i] & 15]) >= 3.0) ++standing;
    }
  }
  return static_cast<double>(standing) / all;
}

struct Case {
  const char* what;
  const char* keys;    // the keys that light it
  const char* next;    // the keys that light its neighbour instead
  std::string en, fr;  // the characters the eye is on
};

TEST(FocusMark, TheLitItemAndTheBoxOnOfferStandOutByThreeToOneInHighContrast) {
  const Case cases[] = {
      {"the menu's first item", "", "SPACE", "Play", "Jeu"},
      {"the menu's second item", "SPACE", "SPACE SPACE", "Rules",
       "R\x8A"
       "gles"},
      {"the box on offer", "ENTER", "ENTER SPACE", "4", "4"},
  };
  for (const Edition* ed : {&EnglishEdition(), &FrenchEdition()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(ed == &EnglishEdition() ? "en: " : "fr: ") + c.what);
      const Shown lit = ShownAfter(*ed, c.keys, true);
      const CellSpan span = FocusedSpan(lit.frame);
      ASSERT_FALSE(span.Empty());
      // Its characters, and a blank of theirs on either side at most.
      const std::string word = ed == &EnglishEdition() ? c.en : c.fr;
      const std::string text = TextOf(lit.frame, span);
      EXPECT_EQ(text.substr(text.find_first_not_of(' '), word.size()), word);
      EXPECT_LE(text.size(), word.size() + 2) << '"' << text << '"';
      const Shown unlit = ShownAfter(*ed, c.next, true);
      // By its colour alone it would not: white against the others' grey.
      EXPECT_LT(Contrast(kHighContrastPalette[lit.frame.At(span.row, span.first).colour],
                         kHighContrastPalette[unlit.frame.At(span.row, span.first).colour]),
                3.0);
      EXPECT_GE(ShareStandingOut(lit, unlit, span, kHighContrastPalette), 0.9);
      // The standard palette shows the frame as the PC had it.
      const Shown standard = ShownAfter(*ed, c.keys, false);
      EXPECT_TRUE(std::equal(standard.pixels.begin(), standard.pixels.end(), standard.frame.pixels.begin()));
    }
  }
}

// The eye after a question waits on a blank: nothing is reversed there, and
// the mark leaves the box it was on once the question is asked.
TEST(FocusMark, NothingIsReversedWhereTheEyeWaitsAfterAQuestion) {
  for (const Edition* ed : {&EnglishEdition(), &FrenchEdition()}) {
    const Shown asked = ShownAfter(*ed, "ENTER ENTER", true);
    EXPECT_TRUE(FocusedSpan(asked.frame).Empty());
    EXPECT_TRUE(std::equal(asked.pixels.begin(), asked.pixels.end(), asked.frame.pixels.begin()));
  }
}

}  // namespace
}  // namespace ituma
