// The POSIX pieces that the window and the terminal share.
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <thread>
#include <vector>

#include "platform/posix/LocalClock.h"
#include "platform/posix/SignalPipe.h"
#include "platform/posix/WakeEvent.h"

namespace ituma::posix {
namespace {

// The whole second of the same clock the program reads: time() may read a
// coarser one, which can still show the second before.
std::time_t WholeSecondNow() {
  using namespace std::chrono;
  return system_clock::to_time_t(floor<seconds>(system_clock::now()));
}

TEST(LocalClock, CountsTheSecondsOfTheLocalDay) {
  for (int i = 0; i < 1000; ++i) {
    const std::time_t before = WholeSecondNow();
    const double seconds = SecondsSinceMidnight();
    const std::time_t after = WholeSecondNow();
    ASSERT_GE(seconds, 0.0);
    ASSERT_LT(seconds, 86400.0);
    std::tm local{};
    localtime_r(&before, &local);
    const int first = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    localtime_r(&after, &local);
    const int last = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    if (last < first) continue;  // midnight came in between
    ASSERT_GE(seconds, first);
    ASSERT_LT(seconds, last + 1.0);
  }
}

bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) == 1;
}

// Each stop signal wakes the pipe and is reported from then on; the first
// one is the one told; a terminal also hears size changes and resumptions.
TEST(SignalPipe, WakesForEachSignalAndTellsTheFirstStop) {
  for (const int stop : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SignalPipe pipe(SignalPipe::Listen::kTerminalSignals);
    std::string error;
    ASSERT_TRUE(pipe.Ready(error)) << error;
    EXPECT_FALSE(Readable(pipe.Fd()));
    raise(SIGWINCH);
    ASSERT_TRUE(Readable(pipe.Fd()));
    SignalsSeen seen = pipe.Take();
    EXPECT_TRUE(seen.resized);
    EXPECT_FALSE(seen.resumed);
    EXPECT_EQ(seen.stop, 0);
    EXPECT_FALSE(Readable(pipe.Fd()));
    raise(stop);
    raise(stop == SIGINT ? SIGTERM : SIGINT);
    raise(SIGCONT);
    ASSERT_TRUE(Readable(pipe.Fd()));
    EXPECT_EQ(pipe.Stop(), stop);
    seen = pipe.Take();
    EXPECT_EQ(seen.stop, stop);
    EXPECT_TRUE(seen.resumed);
    EXPECT_FALSE(seen.resized);
    EXPECT_EQ(pipe.Take().stop, stop) << "a stop stays told";
    EXPECT_EQ(ExitStatusAfterSignal(stop), 128 + stop);
  }
}

// The window listens to the stop signals only, and each pipe puts back the
// handlers it found.
TEST(SignalPipe, PutsBackTheHandlersItFound) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before[3];
  const int numbers[3] = {SIGHUP, SIGWINCH, SIGCONT};
  for (int i = 0; i < 3; ++i) sigaction(numbers[i], &ignore, &before[i]);
  {
    SignalPipe pipe(SignalPipe::Listen::kStopSignals);
    struct sigaction now {};
    sigaction(SIGHUP, nullptr, &now);
    EXPECT_NE(now.sa_handler, SIG_IGN);
    sigaction(SIGWINCH, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN) << "not the window's";
  }
  for (int i = 0; i < 3; ++i) {
    struct sigaction now {};
    sigaction(numbers[i], &before[i], &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN) << numbers[i];
  }
}

// Wake-ups from other threads make the descriptor readable for a wait that
// has no deadline; however many came, one Take empties it, and the next
// wait sleeps again.
TEST(WakeEvent, WakesAWaitFromOtherThreadsOnceForManyWakeUps) {
  WakeEvent wake;
  std::string error;
  ASSERT_TRUE(wake.Ready(error)) << error;
  EXPECT_FALSE(Readable(wake.Fd()));
  EXPECT_FALSE(wake.Take());
  for (const int threads : {1, 2, 8}) {
    std::vector<std::thread> wakers;
    for (int i = 0; i < threads; ++i) wakers.emplace_back([&wake] { wake.Wake(); });
    pollfd p{wake.Fd(), POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, -1), 1) << threads;
    for (auto& waker : wakers) waker.join();
    EXPECT_TRUE(wake.Take()) << threads;
    EXPECT_FALSE(Readable(wake.Fd())) << threads;
    EXPECT_FALSE(wake.Take()) << threads;
  }
}

}  // namespace
}  // namespace ituma::posix
