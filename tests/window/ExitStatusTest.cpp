// How the program in its window ends: closed, it ends with status 0; ended
// by a signal, it first takes its window off the desktop and then ends with
// 128 + the signal's number, as the shell reports a command that a signal
// stopped.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "XTestSupport.h"
#include "tests/support/SystemCall.h"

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

// A FIFO named as the record is opened before the window: while it waits
// for its reader there is no window, and a signal ends the wait.
TEST(ProgramWindow, AFifoWithNoReaderYetWaitsBeforeTheWindow) {
  REQUIRE_XVFB();
  char folder[] = "/tmp/ituma-window-fifo-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string fifo = std::string(folder) + "/live";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    Child program({ITUMA_EN, "--window", "--windowed", "--record", fifo},
                  {{"DISPLAY", Server().Name()}, {"SDL_AUDIODRIVER", "dummy"}});
    const std::string pid = std::to_string(program.Pid());
    for (int i = 0; i < 1000 && !WaitsInAFifosOpen(pid); ++i) SleepFor(0.01);
    ASSERT_TRUE(WaitsInAFifosOpen(pid)) << signal << ": the program never waited in an open";
    EXPECT_FALSE(Server().WindowExists("ITUMA")) << signal;
    program.Signal(signal);
    EXPECT_EQ(program.Wait(5), -signal) << signal << ": " << program.Errors();
    EXPECT_EQ(program.Errors(), "") << signal;
  }
  unlink(fifo.c_str());
  rmdir(folder);
}

}  // namespace
}  // namespace ituma::test
