// How the program in its window ends: closed, it ends with status 0; ended
// by a signal, it first takes its window off the desktop and then ends with
// 128 + the signal's number, as the shell reports a command that a signal
// stopped.
#include <gtest/gtest.h>

#include <csignal>

#include "XTestSupport.h"

namespace ituma::test {
namespace {

TEST(ProgramWindow, EndsWithTheStatusOfItsWayOut) {
  REQUIRE_XVFB();
  const struct Case {
    const char* what;
    int signal;  // 0: the window is closed
    int status;
  } cases[] = {
      {"closed", 0, 0},
      {"SIGINT", SIGINT, 128 + SIGINT},
      {"SIGTERM", SIGTERM, 128 + SIGTERM},
      {"SIGHUP", SIGHUP, 128 + SIGHUP},
      {"SIGQUIT", SIGQUIT, 128 + SIGQUIT},
  };
  for (const Case& c : cases) {
    Child program({ITUMA_EN, "--window", "--windowed"},
                  {{"DISPLAY", Server().Name()}, {"SDL_AUDIODRIVER", "dummy"}});
    const auto window = Server().FindWindow("ITUMA", 10, program.Pid());
    ASSERT_TRUE(window) << c.what << ": no window: " << program.Errors();
    if (c.signal) {
      program.Signal(c.signal);
    } else {
      Server().Close(*window);
    }
    EXPECT_EQ(program.Wait(5), c.status) << c.what << ": " << program.Errors();
    EXPECT_FALSE(Server().WindowExists("ITUMA")) << c.what;
    EXPECT_EQ(program.Errors(), "") << c.what;
  }
}

}  // namespace
}  // namespace ituma::test
