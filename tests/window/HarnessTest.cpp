// The window back end under Xvfb, through the harness program: the keys it
// reads, the picture's shape in every window shape, full-screen, the tone,
// and how the program ends.
#include <X11/Xatom.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "XTestSupport.h"

namespace ituma::test {
namespace {

constexpr const char* kTitle = "window harness";
constexpr std::uint32_t kWhite = 0xFFFFFF, kYellow = 0xFFFF55, kBlue = 0x0000AA;

struct Harness {
  Child child;
  Window window = 0;
  explicit Harness(std::map<std::string, std::string> env = {}, std::vector<std::string> args = {})
      : child(Argv(args), With(std::move(env))) {}
  static std::vector<std::string> Argv(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {WINDOW_HARNESS};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
  }
  static std::map<std::string, std::string> With(std::map<std::string, std::string> env) {
    env["DISPLAY"] = Server().Name();
    return env;
  }
  // The harness has shown its test card and its window is found.
  bool Up() {
    if (!child.WaitFor("shown", 10)) return false;
    const auto w = Server().FindWindow(kTitle, 5, child.Pid());
    if (w) {
      window = *w;
    }
    return w.has_value();
  }
  void Keys(const std::vector<std::string>& keys) { SendKeys(Server().Name(), window, keys); }
};

TEST(HarnessWindow, KeysArriveAsPcKeyTextsOneEachAndTheWindowKeepsItsOwn) {
  REQUIRE_XVFB();
  // xdotool's key name, and what the program reads ("" for nothing).
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a", "61"},         {"A", "41"},         {"shift+b", "42"}, {"space", "20"},    {"Return", "0d"},
      {"KP_Enter", "0d"},  {"Escape", "1b"},    {"Up", "00 48"},   {"Down", "00 50"},  {"Left", "00 4b"},
      {"Right", "00 4d"},  {"Home", "00 47"},   {"End", "00 4f"},  {"Prior", "00 49"}, {"Next", "00 51"},
      {"Insert", "00 52"}, {"Delete", "00 53"}, {"F1", "00 3b"},   {"F10", "00 44"},   {"y", "79"},
      {"N", "4e"},         {"asterisk", "2a"},  {"7", "37"},       {"eacute", "82"},   {"F11", ""},
      {"alt+Return", ""},  {"BackSpace", "08"}, {"ctrl+c", "03"},
  };
  Harness h;
  ASSERT_TRUE(h.Up()) << h.child.Errors();
  std::vector<std::string> names, want;
  for (const auto& [name, text] : cases) {
    names.push_back(name);
    if (!text.empty()) want.push_back("key " + text);
  }
  names.push_back("q");
  want.push_back("key 71");
  h.Keys(names);
  std::vector<std::string> got;
  for (std::size_t i = 0; i < want.size(); ++i) {
    const auto line = h.child.ReadLine(5);
    if (!line) break;
    got.push_back(*line);
  }
  EXPECT_EQ(got, want);
  EXPECT_EQ(h.child.Wait(5), 0);
}

TEST(HarnessWindow, CloseOrSignalEndsAtOnceAndCleanly) {
  REQUIRE_XVFB();
  for (const std::string way : {"close", "SIGTERM", "SIGINT"}) {
    Harness h;
    ASSERT_TRUE(h.Up()) << h.child.Errors();
    if (way == "close") Server().Close(h.window);
    if (way == "SIGTERM") h.child.Signal(SIGTERM);
    if (way == "SIGINT") h.child.Signal(SIGINT);
    // The wait in progress ends by throwing, and the program returns normally.
    EXPECT_TRUE(h.child.WaitFor("stopped", 5)) << way;
    EXPECT_EQ(h.child.Wait(5), 0) << way;
    EXPECT_FALSE(Server().WindowExists(kTitle)) << way;
    EXPECT_EQ(h.child.Errors(), "") << way;
  }
}

// A wait with no deadline and no key ends when another thread wakes it, each
// time; keys are read as before afterwards.
TEST(HarnessWindow, AnotherThreadWakesAWaitWithoutAKey) {
  REQUIRE_XVFB();
  Harness h;
  ASSERT_TRUE(h.Up()) << h.child.Errors();
  for (int i = 0; i < 3; ++i) {
    h.Keys({"w"});
    EXPECT_TRUE(h.child.WaitFor("woken", 10)) << i;
  }
  h.Keys({"q"});
  EXPECT_EQ(h.child.Wait(5), 0);
}

// The window carries the package's icon (what task switchers and docks
// show), pixel for pixel the 64-pixel hicolor icon.
TEST(HarnessWindow, TheWindowCarriesThePackagesIcon) {
  REQUIRE_XVFB();
  const std::string raw = TempFile("icon.rgba");
  ASSERT_EQ(RunCommand({"convert", PACKAGE_ICON_64, "-depth", "8", "rgba:" + raw}, {}), 0);
  std::ifstream in(raw, std::ios::binary);
  const std::string want((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(raw.c_str());
  ASSERT_EQ(want.size(), 64u * 64u * 4u);
  Harness h;
  ASSERT_TRUE(h.Up()) << h.child.Errors();
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  ASSERT_EQ(XGetWindowProperty(Server().X(), h.window, XInternAtom(Server().X(), "_NET_WM_ICON", False), 0,
                               1 << 20, False, XA_CARDINAL, &type, &format, &count, &after, &data),
            Success);
  ASSERT_NE(data, nullptr) << "no icon";
  const auto* cardinals = reinterpret_cast<const unsigned long*>(data);
  ASSERT_GE(count, 2u);
  EXPECT_EQ(cardinals[0], 64u);
  EXPECT_EQ(cardinals[1], 64u);
  ASSERT_EQ(count, 2u + 64u * 64u);
  int differences = 0;
  for (std::size_t i = 0; i < 64u * 64u; ++i) {
    const auto* p = reinterpret_cast<const unsigned char*>(want.data() + 4 * i);
    const unsigned long argb = static_cast<unsigned long>(p[3]) << 24 |
                               static_cast<unsigned long>(p[0]) << 16 |
                               static_cast<unsigned long>(p[1]) << 8 | p[2];
    // A transparent pixel's colour does not count.
    if (p[3] == 0 ? (cardinals[2 + i] >> 24) != 0 : (cardinals[2 + i] & 0xFFFFFFFFu) != argb) ++differences;
  }
  XFree(data);
  EXPECT_EQ(differences, 0);
  h.child.Signal(SIGTERM);
  EXPECT_EQ(h.child.Wait(5), 0);
}

// Waits until the disk audio driver has written a tone's first sample and
// the next fifth of a second, the whole tick and silence after it (it
// writes as the sound plays, which a busy machine may let fall behind), or
// 30 s have passed.
void WaitForTheTone(const std::string& samples) {
  constexpr std::size_t kFifth = 48000 / 5;  // 16-bit samples at 48000 Hz
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
    std::ifstream in(samples, std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto first = raw.find_first_not_of('\0');
    if (first != std::string::npos && raw.size() / 2 > first / 2 + kFifth) return;
    SleepFor(0.05);
  }
}

TEST(HarnessWindow, TheToneIsASquareWaveOfItsPitchForOneTick) {
  REQUIRE_XVFB();
  const std::string samples = TempFile("tone.raw");
  {
    Harness h(
        std::map<std::string, std::string>{{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", samples}});
    ASSERT_TRUE(h.Up()) << h.child.Errors();
    SleepFor(0.3);
    h.Keys({"t"});
    EXPECT_TRUE(h.child.WaitFor("key 74", 30));
    WaitForTheTone(samples);
    // Ended by a signal, the tone having been heard.
    h.child.Signal(SIGTERM);
    EXPECT_EQ(h.child.Wait(5), 0);
  }
  const Sound sound = ReadSound(samples);
  std::remove(samples.c_str());
  EXPECT_EQ(sound.tones, 1);
  EXPECT_NEAR(sound.firstMs, 1000 / 18.2065, 1.0);
  EXPECT_NEAR(sound.firstHz, 330, 2);
}

// The sound system is stopped when quiet and started again for the next
// tone: the disk driver writes a new file for it.
TEST(HarnessWindow, AToneAfterAQuietSpellIsHeardToo) {
  REQUIRE_XVFB();
  const std::string samples = TempFile("second-tone.raw");
  {
    Harness h(
        std::map<std::string, std::string>{{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", samples}});
    ASSERT_TRUE(h.Up()) << h.child.Errors();
    h.Keys({"t"});
    EXPECT_TRUE(h.child.WaitFor("key 74", 5));
    SleepFor(3.0);  // the tone, then more than two quiet seconds
    std::remove(samples.c_str());
    h.Keys({"t"});
    EXPECT_TRUE(h.child.WaitFor("key 74", 30));
    WaitForTheTone(samples);
    h.child.Signal(SIGTERM);
    EXPECT_EQ(h.child.Wait(5), 0);
  }
  const Sound sound = ReadSound(samples);
  std::remove(samples.c_str());
  EXPECT_EQ(sound.tones, 1);
  EXPECT_NEAR(sound.firstHz, 330, 2);
}

TEST(HarnessWindow, WithoutASoundDeviceTheToneIsSilentAndSaysNothing) {
  REQUIRE_XVFB();
  Harness h(std::map<std::string, std::string>{{"SDL_AUDIODRIVER", "no-such-driver"}});
  ASSERT_TRUE(h.Up()) << h.child.Errors();
  h.Keys({"t"});
  EXPECT_TRUE(h.child.WaitFor("key 74", 5));
  SleepFor(0.3);
  h.child.Signal(SIGTERM);
  EXPECT_TRUE(h.child.WaitFor("stopped", 5));
  EXPECT_EQ(h.child.Wait(5), 0);
  EXPECT_EQ(h.child.Errors(), "");
}

// The names of the program's threads that SDL started.
std::vector<std::string> SdlThreads(pid_t pid) {
  std::vector<std::string> names;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && name.rfind("SDL", 0) == 0) names.push_back(name);
  }
  return names;
}

// The sound system watches for devices with a thread that wakes ten times
// a second; it must not outlive the tone, or the waiting program is never
// still.
TEST(HarnessWindow, OnceQuietAfterAToneTheSoundSystemLeavesNoThreadBehind) {
  REQUIRE_XVFB();
  Harness h(std::map<std::string, std::string>{{"SDL_AUDIODRIVER", "alsa"}});
  ASSERT_TRUE(h.Up()) << h.child.Errors();
  EXPECT_EQ(SdlThreads(h.child.Pid()), std::vector<std::string>{}) << "before any tone";
  h.Keys({"t"});
  EXPECT_TRUE(h.child.WaitFor("key 74", 5));
  // The tone's tick, two quiet seconds, and the watch's own 0.1 s nap.
  std::vector<std::string> left;
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    SleepFor(0.1);
    left = SdlThreads(h.child.Pid());
    const auto waited = std::chrono::steady_clock::now() - start;
    if ((waited >= std::chrono::milliseconds(2500) && left.empty()) || waited > std::chrono::seconds(30))
      break;
  }
  EXPECT_EQ(left, std::vector<std::string>{});
  h.child.Signal(SIGTERM);
  EXPECT_EQ(h.child.Wait(5), 0);
  EXPECT_EQ(h.child.Errors(), "");
}

// The picture's edges, its square and a colour band, against where they
// belong for a picture of `width` x `height` centred in the window.
void ExpectPicture(Window window, int width, int height, const std::string& what) {
  int wx = 0, wy = 0, ww = 0, wh = 0;
  Server().Geometry(window, wx, wy, ww, wh);
  const auto shot = Server().Screenshot();
  ASSERT_FALSE(shot.empty()) << "import failed";
  // The white border round the frame is the picture's edge, blended with
  // the black beside it where the scale is not whole: centred.
  const Box border = LitBounds(shot);
  EXPECT_EQ(border.Width(), width) << what;
  EXPECT_EQ(border.Height(), height) << what;
  EXPECT_EQ(border.x1 - wx, (ww - width) / 2) << what;
  EXPECT_EQ(border.y1 - wy, (wh - height) / 2) << what;
  // A square of 100 x 100 frame pixels is 1.37 times as tall as wide.
  const double scale = width / 640.0;
  const Box square = BoundsOf(shot, kYellow, border.y1 + static_cast<int>(100 * scale));
  // (Its pure yellow: a blended edge pixel at each side is not.)
  EXPECT_NEAR(square.Width(), 100 * scale, 2) << what;
  EXPECT_NEAR(square.Height(), 100 * scale * 480 / 350, 2) << what;
  // The band of colour 1 is at frame pixels 40..79 across.
  const Box band = BoundsOf(shot, kBlue);
  EXPECT_NEAR(band.x1 - border.x1, 40 * scale, 2) << what;
  EXPECT_NEAR(band.Width(), 40 * scale, 2) << what;
}

TEST(HarnessWindow, ShowsTheFrameAt43AndKeepsTheShapeWhenResized) {
  REQUIRE_XVFB();
  Harness h;
  ASSERT_TRUE(h.Up()) << h.child.Errors();
  struct Step {
    int windowWidth, windowHeight, pictureWidth, pictureHeight;
  };
  const Step steps[] = {
      {1280, 960, 1280, 960}, {1200, 500, 666, 500}, {500, 600, 500, 375}, {1279, 1000, 1279, 959}};
  for (const auto& step : steps) {
    const std::string what = std::to_string(step.windowWidth) + "x" + std::to_string(step.windowHeight);
    Server().Resize(h.window, step.windowWidth, step.windowHeight);
    SleepFor(0.4);
    int wx = 0, wy = 0, ww = 0, wh = 0;
    Server().Geometry(h.window, wx, wy, ww, wh);
    EXPECT_EQ(ww, step.windowWidth) << what;
    EXPECT_EQ(wh, step.windowHeight) << what;
    ExpectPicture(h.window, step.pictureWidth, step.pictureHeight, what);
  }
  h.Keys({"q"});
  EXPECT_EQ(h.child.Wait(5), 0);
}

}  // namespace
}  // namespace ituma::test
