// The tone's samples and the PC key texts made from SDL's keyboard events.
#include <gtest/gtest.h>

#include <vector>

#include "platform/window/Keys.h"
#include "platform/window/SquareWave.h"

namespace ituma {
namespace {

struct Measured {
  long length = 0;  // samples up to the last one that is not silent
  double hz = 0;    // from the sign changes
};

// Fills the run through consecutive Fill calls, so a wave that loses its phase or its remaining
// count between two calls shows in the result. Pure silence gives length 0 and hz 0.
Measured Play(SquareWave& wave, long samples) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(samples));
  // In uneven pieces, as an audio device asks for them.
  long done = 0;
  // The sizes go 1, 8, 57, 400, 801 and so on. The remainder plus 1 stays within 1 to 1000, so
  // done grows on each pass, and the min below trims the last piece to the buffer.
  for (int piece = 1; done < samples; piece = piece * 7 % 1000 + 1) {
    const long n = std::min<long>(piece, samples - done);
    wave.Fill(out.data() + done, static_cast<int>(n));
    done += n;
  }
  Measured m;
  long changes = 0, firstChange = -1, lastChange = -1;
  for (long i = 0; i < samples; ++i) {
    if (out[static_cast<std::size_t>(i)] != 0) m.length = i + 1;
    // A change needs sound on both sides, so the step into the closing silence does not count as
    // one.
    if (i > 0 && out[static_cast<std::size_t>(i)] != out[static_cast<std::size_t>(i - 1)] &&
        out[static_cast<std::size_t>(i)] != 0 && out[static_cast<std::size_t>(i - 1)] != 0) {
      ++changes;
      if (firstChange < 0) firstChange = i;
      lastChange = i;
    }
  }
  // Two changes make a period, and n changes enclose n - 1 half periods: 3 changes over 145
  // samples give 1 / (145 / 48000), about 331 Hz. With fewer than two changes there is no span to
  // divide by.
  if (changes > 1) m.hz = (changes - 1) / 2.0 / (static_cast<double>(lastChange - firstChange) / 48000.0);
  return m;
}

TEST(SquareWave, PlaysThePitchForTheTicksThenSilence) {
  struct Case {
    int hz, ticks;
    long samples;  // ticks * 48000 / 18.2065, rounded
  };
  // The total is rounded, not each tick: one tick is 2636.42 samples, giving 2636, but two are
  // 5272.84, giving 5273. No ticks or no pitch means no sound.
  const Case cases[] = {{330, 1, 2636},  {330, 2, 5273}, {1000, 1, 2636},
                        {37, 18, 47456}, {440, 0, 0},    {0, 5, 0}};
  for (const auto& c : cases) {
    SquareWave wave(48000, 8000);
    wave.Start(c.hz, c.ticks);
    // Longer than the longest case, 47456 samples, so each tone ends inside the run and Playing()
    // must be false afterwards.
    const Measured m = Play(wave, 60000);
    EXPECT_EQ(m.length, c.samples) << c.hz << " Hz, " << c.ticks << " ticks";
    if (c.samples > 0 && c.hz >= 100) {
      EXPECT_NEAR(m.hz, c.hz, c.hz * 0.01) << c.hz << " Hz";
    }
    EXPECT_FALSE(wave.Playing());
  }
}

TEST(SquareWave, ANewToneReplacesTheOnePlaying) {
  SquareWave wave(48000, 8000);
  wave.Start(330, 18);
  std::vector<std::int16_t> first(1000);
  wave.Fill(first.data(), 1000);
  EXPECT_TRUE(wave.Playing());
  // Some 46456 samples of the first tone are still due here; a length of exactly 2636 shows that
  // they were dropped.
  wave.Start(330, 1);
  const Measured m = Play(wave, 10000);
  EXPECT_EQ(m.length, 2636);
}

// The other fields stay zero, the scancode among them, so the functions under test must decide by
// sym and mod.
SDL_Keysym Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym k{};
  k.sym = sym;
  k.mod = mod;
  return k;
}

TEST(KeyPressText, GivesThePcKeyTexts) {
  using namespace std::string_literals;
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    // Cases with a leading NUL carry the s suffix: from a plain literal the string would stop at
    // the NUL and be empty, which here means that the press gives no text.
    std::string want;
  };
  const Case cases[] = {
      {SDLK_RETURN, KMOD_NONE, "\r"},
      {SDLK_KP_ENTER, KMOD_NUM, "\r"},
      {SDLK_SPACE, KMOD_SHIFT, " "},
      {SDLK_ESCAPE, KMOD_NONE, "\x1b"},
      {SDLK_UP, KMOD_NONE, "\0\x48"s},
      {SDLK_DOWN, KMOD_NONE, "\0\x50"s},
      {SDLK_LEFT, KMOD_NONE, "\0\x4b"s},
      {SDLK_RIGHT, KMOD_NONE, "\0\x4d"s},
      {SDLK_HOME, KMOD_NONE, "\0\x47"s},
      {SDLK_END, KMOD_NONE, "\0\x4f"s},
      {SDLK_PAGEUP, KMOD_NONE, "\0\x49"s},
      {SDLK_PAGEDOWN, KMOD_NONE, "\0\x51"s},
      {SDLK_INSERT, KMOD_NONE, "\0\x52"s},
      {SDLK_DELETE, KMOD_NONE, "\0\x53"s},
      {SDLK_F1, KMOD_NONE, "\0\x3b"s},
      {SDLK_F10, KMOD_NONE, "\0\x44"s},
      {SDLK_KP_8, KMOD_NONE, "\0\x48"s},  // Num Lock off: the keypad's arrows
      {SDLK_KP_3, KMOD_NONE, "\0\x51"s},
      {SDLK_KP_8, KMOD_NUM, ""},  // Num Lock on: the digit comes as text
      {SDLK_a, KMOD_NONE, ""},    // typed characters come as text
      {SDLK_a, KMOD_SHIFT, ""},
      {SDLK_5, KMOD_NONE, ""},
      {SDLK_c, KMOD_LCTRL, "\x03"},
      {SDLK_TAB, KMOD_NONE, "\t"},
      {SDLK_TAB, KMOD_SHIFT, "\0\x0f"s},
      {SDLK_BACKSPACE, KMOD_NONE, "\b"},
      {SDLK_F12, KMOD_NONE, ""},
      {SDLK_LSHIFT, KMOD_SHIFT, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyPressText(Key(c.sym, c.mod)), c.want) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
  }
}

TEST(KeyPressText, AltEnterAndF11BelongToTheWindow) {
  EXPECT_TRUE(IsFullScreenKey(Key(SDLK_F11)));
  EXPECT_TRUE(IsFullScreenKey(Key(SDLK_RETURN, KMOD_LALT)));
  EXPECT_TRUE(IsFullScreenKey(Key(SDLK_KP_ENTER, KMOD_RALT)));
  EXPECT_FALSE(IsFullScreenKey(Key(SDLK_RETURN)));
  EXPECT_FALSE(IsFullScreenKey(Key(SDLK_RETURN, KMOD_CTRL)));
  EXPECT_FALSE(IsFullScreenKey(Key(SDLK_F10)));
  EXPECT_FALSE(IsFullScreenKey(Key(SDLK_x, KMOD_LALT)));
}

TEST(TextInputKeys, GivesOneKeyPerCharacterInCodePage437) {
  struct Case {
    const char* utf8;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"y", {"y"}},
      {"N", {"N"}},
      {"*", {"*"}},
      {" ", {}},  // SPACE comes from the key press
      {"ab", {"a", "b"}},
      {"\xc3\xa9", {"\x82"}},                  // é
      {"\xc3\xa0\xc3\xb4", {"\x85", "\x93"}},  // à ô
      {"\xe2\x82\xac", {}},                    // € has no PC character
      {"\xff", {}},                            // not UTF-8
      {"", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> keys;
    TextInputKeys(c.utf8, keys);
    EXPECT_EQ(keys, c.want) << c.utf8;
  }
}

}  // namespace
}  // namespace ituma
