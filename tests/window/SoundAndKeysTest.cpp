// The tone's samples, the PC key texts made from SDL's keyboard events,
// and the window on Xlib's keys as SDL names them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/window/Keys.h"
#include "platform/window/SquareWave.h"
#include "platform/window/XKeys.h"

// Last: Xlib's macros would stand for words of the headers above.
#include <X11/X.h>
#include <X11/keysym.h>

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

// The window on Xlib names each key press as SDL does, and so reads the
// same PC key from it (its text aside, which both take from Xlib's input
// method). Num Lock is Mod2 here, as on most servers.
TEST(SdlKeyOf, AnXKeyPressReadsAsTheSamePcKeyAsSdlsOwn) {
  using namespace std::string_literals;
  struct Case {
    unsigned long x;  // the key's first symbol
    unsigned state;
    std::string want;  // KeyPressText's
  };
  const Case cases[] = {
      {XK_Return, 0, "\r"},
      {XK_KP_Enter, Mod2Mask, "\r"},
      {XK_space, ShiftMask, " "},
      {XK_Escape, 0, "\x1b"},
      {XK_BackSpace, 0, "\b"},
      {XK_Tab, 0, "\t"},
      {XK_Tab, ShiftMask, "\0\x0f"s},
      {XK_ISO_Left_Tab, ShiftMask, "\0\x0f"s},
      {XK_Up, 0, "\0\x48"s},
      {XK_Down, 0, "\0\x50"s},
      {XK_Left, 0, "\0\x4b"s},
      {XK_Right, 0, "\0\x4d"s},
      {XK_Home, 0, "\0\x47"s},
      {XK_End, 0, "\0\x4f"s},
      {XK_Prior, 0, "\0\x49"s},
      {XK_Next, 0, "\0\x51"s},
      {XK_Insert, 0, "\0\x52"s},
      {XK_Delete, 0, "\0\x53"s},
      {XK_F1, 0, "\0\x3b"s},
      {XK_F10, 0, "\0\x44"s},
      {XK_F12, 0, ""},
      // The keypad, named alike whatever Num Lock makes it type: without
      // Num Lock its arrows, with it the digit comes as text.
      {XK_KP_Up, 0, "\0\x48"s},
      {XK_KP_8, 0, "\0\x48"s},
      {XK_KP_Next, 0, "\0\x51"s},
      {XK_KP_Begin, 0, "\0\x4c"s},
      {XK_KP_Delete, 0, "\0\x53"s},
      {XK_KP_Insert, 0, "\0\x52"s},
      {XK_KP_8, Mod2Mask, ""},
      {XK_KP_Up, Mod2Mask, ""},
      // Letters and digits come as text; Ctrl with a letter is its control
      // character, but not with Alt too.
      {XK_a, 0, ""},
      {XK_a, ShiftMask, ""},
      {XK_5, 0, ""},
      {XK_c, ControlMask, "\x03"},
      {XK_C, ControlMask | ShiftMask, "\x03"},
      {XK_c, ControlMask | Mod1Mask, ""},
      {XK_eacute, 0, ""},
      {XK_Shift_L, ShiftMask, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyPressText(SdlKeyOf(c.x, c.state, Mod2Mask)), c.want)
        << std::hex << c.x << " state " << c.state;
  }
}

TEST(SdlKeyOf, AltEnterF11AndAltF4BelongToTheWindow) {
  EXPECT_TRUE(IsFullScreenKey(SdlKeyOf(XK_F11, 0, Mod2Mask)));
  EXPECT_TRUE(IsFullScreenKey(SdlKeyOf(XK_Return, Mod1Mask, Mod2Mask)));
  EXPECT_TRUE(IsFullScreenKey(SdlKeyOf(XK_KP_Enter, Mod1Mask | Mod2Mask, Mod2Mask)));
  EXPECT_FALSE(IsFullScreenKey(SdlKeyOf(XK_Return, ControlMask, Mod2Mask)));
  EXPECT_FALSE(IsFullScreenKey(SdlKeyOf(XK_F10, 0, Mod2Mask)));
  const SDL_Keysym altF4 = SdlKeyOf(XK_F4, Mod1Mask, Mod2Mask);
  EXPECT_EQ(altF4.sym, SDLK_F4);
  EXPECT_NE(altF4.mod & KMOD_ALT, 0);
  // Num Lock counts only where the server has it.
  EXPECT_EQ(SdlKeyOf(XK_KP_8, Mod2Mask, 0).mod & KMOD_NUM, 0);
}

}  // namespace
}  // namespace ituma
