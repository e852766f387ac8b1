// Full-screen and back, on screens of several sizes, under a real window
// manager (evilwm, a small one, which carries out the window's full-screen
// request) and on a bare X server with none (a kiosk): F11 and Alt+Enter
// switch, the window covers the screen, and the picture keeps its 4:3 shape,
// whole and centred, either way.
#include <X11/Xatom.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "XTestSupport.h"

namespace ituma::test {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

bool HaveWindowManager() { return access("/usr/bin/evilwm", X_OK) == 0; }

// Whether some client holds the root window's substructure redirection,
// which is what a running window manager does. Read from the root's event
// masks rather than tried: a try would hold the redirection for a moment,
// and a manager starting just then would be refused it and give up.
bool ScreenIsManaged(Display* d) {
  XWindowAttributes root{};
  if (!XGetWindowAttributes(d, DefaultRootWindow(d), &root)) return false;
  return (root.all_event_masks & SubstructureRedirectMask) != 0;
}

// A server of its own, with the window manager running in it or not. The
// font is named because the manager's default one comes from a font package
// that a minimal installation lacks; every X server has "fixed".
struct Desktop {
  Xvfb server;
  std::unique_ptr<Child> manager;
  std::string error;  // why there is no desktop as asked for

  Desktop(int width, int height, bool managed) : server(width, height) {
    if (!server.Ok()) {
      error = server.Error();
      return;
    }
    if (!managed) return;
    manager = std::make_unique<Child>(std::vector<std::string>{"evilwm", "-fn", "fixed"},
                                      std::map<std::string, std::string>{{"DISPLAY", server.Name()}});
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
      if (auto ended = manager->EndedEarly("the window manager (evilwm)")) {
        error = *ended;
        return;
      }
      if (ScreenIsManaged(server.X())) return;
      SleepFor(0.01);
    }
    error = "the window manager (evilwm) did not take the screen in 30 s: " + LastLines(manager->Errors(), 5);
  }
  // Why the desktop no longer is as asked for, if it is not.
  std::optional<std::string> Lost() {
    if (manager) return manager->EndedEarly("the window manager (evilwm)");
    return std::nullopt;
  }
};

struct Shown {
  int x = 0, y = 0, width = 0, height = 0;  // the window, on the screen
};

Shown Place(Xvfb& server, Window w) {
  Shown s;
  server.Geometry(w, s.x, s.y, s.width, s.height);
  return s;
}

// Waits until the window has the size `width` x `height` and shows a
// picture of `pictureWidth` x `pictureHeight` in it (a busy machine's window
// manager and program may take their time over both), or 30 s have passed;
// the window's place and the screenshot it ends at.
struct Settled {
  Shown window;
  std::vector<std::uint32_t> shot;
};
Settled WaitForSize(Xvfb& server, Window w, int width, int height, int pictureWidth, int pictureHeight) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    Settled s{Place(server, w), {}};
    if (s.window.width == width && s.window.height == height) {
      s.shot = server.Screenshot();
      const Box picture = BoundsOf(s.shot, kWhite, 0, server.Width());
      if (picture.Width() == pictureWidth && picture.Height() == pictureHeight) return s;
    }
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(30)) {
      if (s.shot.empty()) s.shot = server.Screenshot();
      return s;
    }
    SleepFor(0.05);
  }
}

struct Screen {
  int width, height;
  int windowedWidth, windowedHeight;  // the window when not full-screen
  int pictureWidth, pictureHeight;    // the picture when full-screen
};

void SwitchAndBack(const Screen& screen, bool managed) {
  Desktop desktop(screen.width, screen.height, managed);
  if (desktop.server.Missing()) GTEST_SKIP() << desktop.server.Error();
  ASSERT_TRUE(desktop.error.empty()) << desktop.error;
  Xvfb& server = desktop.server;
  struct Case {
    std::string start, key;  // how the window starts, and the key that switches it
  };
  const Case cases[] = {{"windowed", "F11"}, {"full-screen", "alt+Return"}};
  for (const auto& c : cases) {
    const std::string what = std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                             (managed ? " under evilwm, " : " without a window manager, ") + c.start +
                             " then " + c.key;
    std::vector<std::string> argv = {WINDOW_HARNESS};
    if (c.start == "full-screen") argv.push_back("--fullscreen");
    Child harness(argv, {{"DISPLAY", server.Name()}});
    ASSERT_TRUE(harness.WaitFor("shown", 30)) << what << ": " << harness.Errors();
    if (auto lost = desktop.Lost()) FAIL() << *lost;
    const auto window = server.FindWindow("window harness", 30, harness.Pid());
    ASSERT_TRUE(window.has_value()) << what;
    bool full = c.start == "full-screen";
    for (int press = 0; press < 3; ++press, full = !full) {
      if (press > 0) SendKeys(server.Name(), *window, {c.key});
      const int width = full ? screen.width : screen.windowedWidth;
      const int height = full ? screen.height : screen.windowedHeight;
      // The frame's white border, whole: 4:3, centred in the window.
      const int pictureWidth = full ? screen.pictureWidth : screen.windowedWidth;
      const int pictureHeight = full ? screen.pictureHeight : screen.windowedHeight;
      const auto [s, shot] = WaitForSize(server, *window, width, height, pictureWidth, pictureHeight);
      const std::string step = what + ", after " + std::to_string(press) + " presses";
      EXPECT_EQ(s.width, width) << step;
      EXPECT_EQ(s.height, height) << step;
      if (full) {
        EXPECT_EQ(s.x, 0) << step;
        EXPECT_EQ(s.y, 0) << step;
      }
      const Box picture = BoundsOf(shot, kWhite, 0, screen.width);
      EXPECT_EQ(picture.Width(), pictureWidth) << step;
      EXPECT_EQ(picture.Height(), pictureHeight) << step;
      EXPECT_EQ(picture.x1 - s.x, (s.width - pictureWidth) / 2) << step;
      EXPECT_EQ(picture.y1 - s.y, (s.height - pictureHeight) / 2) << step;
    }
    server.Close(*window);
    EXPECT_TRUE(harness.WaitFor("stopped", 30)) << what << ": " << harness.Errors();
    EXPECT_EQ(harness.Wait(30), 0) << what << ": " << harness.Errors();
  }
}

const Screen kScreens[] = {
    {640, 480, 640, 480, 640, 480},
    {1280, 1024, 1280, 960, 1280, 960},
    {1920, 1080, 1280, 960, 1440, 1080},
};

TEST(FullScreenWindow, F11AndAltEnterSwitchUnderAWindowManager) {
  if (!HaveWindowManager()) GTEST_SKIP() << "no evilwm here";
  for (const Screen& screen : kScreens) SwitchAndBack(screen, true);
}

TEST(FullScreenWindow, F11AndAltEnterSwitchWithoutAWindowManager) {
  for (const Screen& screen : kScreens) SwitchAndBack(screen, false);
}

}  // namespace
}  // namespace ituma::test
