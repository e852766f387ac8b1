// Full-screen and back under a real window manager (evilwm, a small one),
// which is what carries out the window's full-screen request: F11 and
// Alt+Enter switch, and the picture keeps its 4:3 shape either way.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "XTestSupport.h"

namespace ituma::test {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

bool HaveWindowManager() { return access("/usr/bin/evilwm", X_OK) == 0; }

// Whether some client holds the root window's substructure redirection,
// which is what a running window manager does.
bool ScreenIsManaged(Display* d) {
  static bool refused;
  refused = false;
  XSync(d, False);
  auto* const previous = XSetErrorHandler([](Display*, XErrorEvent* e) {
    if (e->error_code == BadAccess) refused = true;
    return 0;
  });
  XSelectInput(d, DefaultRootWindow(d), SubstructureRedirectMask);
  XSync(d, False);
  if (!refused) XSelectInput(d, DefaultRootWindow(d), NoEventMask);  // nobody held it: let it go
  XSync(d, False);
  XSetErrorHandler(previous);
  return refused;
}

// A server of its own with the window manager running in it. The font is
// named because the manager's default one comes from a font package that a
// minimal installation lacks; every X server has "fixed".
struct Desktop {
  Xvfb server;
  std::unique_ptr<Child> manager;
  std::string error;  // why there is no managed desktop
  Desktop() {
    if (!server.Ok()) {
      error = server.Error();
      return;
    }
    manager = std::make_unique<Child>(std::vector<std::string>{"evilwm", "-fn", "fixed"},
                                      std::map<std::string, std::string>{{"DISPLAY", server.Name()}});
    for (int wait = 0; wait < 500; ++wait) {
      if (auto ended = manager->EndedEarly("the window manager (evilwm)")) {
        error = *ended;
        return;
      }
      if (ScreenIsManaged(server.X())) return;
      SleepFor(0.01);
    }
    error = "the window manager (evilwm) did not take the screen in 5 s: " + LastLines(manager->Errors(), 5);
  }
};

struct Shown {
  int x = 0, y = 0, width = 0, height = 0;  // the window, on the screen
  Box picture;                              // the frame's white border, on the screen
};

Shown Look(Xvfb& server, Window w) {
  Shown s;
  server.Geometry(w, s.x, s.y, s.width, s.height);
  s.picture = BoundsOf(server.Screenshot(), kWhite);
  return s;
}

TEST(FullScreenWindow, F11AndAltEnterSwitchAndThePictureStaysAt43) {
  if (!HaveWindowManager()) GTEST_SKIP() << "no evilwm here";
  Desktop desktop;
  if (desktop.server.Missing()) GTEST_SKIP() << desktop.server.Error();
  ASSERT_TRUE(desktop.error.empty()) << desktop.error;
  struct Case {
    std::string start, key;  // how the window starts, and the key that switches it
  };
  const Case cases[] = {{"windowed", "F11"}, {"windowed", "alt+Return"}, {"full-screen", "F11"}};
  for (const auto& c : cases) {
    const std::string what = c.start + " then " + c.key;
    std::vector<std::string> argv = {WINDOW_HARNESS};
    if (c.start == "full-screen") argv.push_back("--fullscreen");
    Child harness(argv, {{"DISPLAY", desktop.server.Name()}});
    ASSERT_TRUE(harness.WaitFor("shown", 10)) << harness.Errors();
    if (auto ended = desktop.manager->EndedEarly("the window manager (evilwm)")) FAIL() << *ended;
    const auto window = desktop.server.FindWindow("window harness", 5, harness.Pid());
    ASSERT_TRUE(window.has_value()) << what;
    bool full = c.start == "full-screen";
    for (int press = 0; press < 3; ++press, full = !full) {
      if (press > 0) {
        SendKeys(desktop.server.Name(), *window, {c.key});
        SleepFor(0.8);
      }
      const Shown s = Look(desktop.server, *window);
      const std::string step = what + ", after " + std::to_string(press) + " presses";
      if (full) {
        EXPECT_EQ(s.x, 0) << step;
        EXPECT_EQ(s.y, 0) << step;
        EXPECT_EQ(s.width, Xvfb::kWidth) << step;
        EXPECT_EQ(s.height, Xvfb::kHeight) << step;
      } else {
        EXPECT_EQ(s.width, 1280) << step;
        EXPECT_EQ(s.height, 960) << step;
      }
      // 4:3 at twice the size in both, centred in the window.
      EXPECT_EQ(s.picture.Width(), 1280) << step;
      EXPECT_EQ(s.picture.Height(), 960) << step;
      EXPECT_EQ(s.picture.x1 - s.x, (s.width - 1280) / 2) << step;
      EXPECT_EQ(s.picture.y1 - s.y, (s.height - 960) / 2) << step;
    }
    SendKeys(desktop.server.Name(), *window, {"q"});
    EXPECT_EQ(harness.Wait(5), 0) << what;
  }
}

}  // namespace
}  // namespace ituma::test
