// The temporary file that replaces another once whole: made beside it under
// a name that fits, and never left behind, whichever signal ends the program
// while it exists.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/posix/TemporaryFile.h"

namespace ituma::posix {
namespace {

namespace fs = std::filesystem;

class TemporaryFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("ituma-temporary-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::vector<std::string> Left() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename());
    return names;
  }

  fs::path folder_;
};

TEST_F(TemporaryFileTest, MadeBesideItsTargetAndRenamedOntoIt) {
  // Names up to the longest a name may be: the temporary's is cut to fit.
  for (const std::size_t length : {1, 40, 247, 248, 255}) {
    const std::string target = (folder_ / std::string(length, 'p')).string();
    TemporaryFile temporary;
    const int fd = temporary.Make(target);
    ASSERT_GE(fd, 0) << length << ": " << std::strerror(errno);
    EXPECT_EQ(fs::path(temporary.Name()).parent_path(), folder_) << length;
    EXPECT_EQ(std::string(fs::path(temporary.Name()).filename()).rfind(".p", 0), 0u) << length;
    ASSERT_EQ(write(fd, "whole", 5), 5);
    close(fd);
    ASSERT_TRUE(temporary.RenameOnto(target)) << length << ": " << std::strerror(errno);
    EXPECT_EQ(Left(), std::vector<std::string>{std::string(length, 'p')}) << length;
    fs::remove(target);
  }
  // Given up, or dropped, it is removed.
  {
    TemporaryFile dropped;
    ASSERT_GE(dropped.Make((folder_ / "t").string()), 0);
  }
  EXPECT_TRUE(Left().empty());
}

// A child makes the file, says so, and waits; the signal ends it.
TEST_F(TemporaryFileTest, EveryEndingSignalRemovesIt) {
  const int cases[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGPIPE, SIGUSR1,  SIGUSR2,
                       SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF, SIGABRT, SIGRTMIN, SIGRTMAX};
  for (const int number : cases) {
    for (const bool renamed : {false, true}) {
      int ready[2], hold[2];
      ASSERT_EQ(pipe(ready), 0);
      ASSERT_EQ(pipe(hold), 0);
      const std::string target = (folder_ / "t.tbl").string();
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        const struct rlimit noCore { 0, 0 };
        setrlimit(RLIMIT_CORE, &noCore);
        signal(number, SIG_DFL);
        TemporaryFile temporary;
        const int fd = temporary.Make(target);
        if (fd < 0 || (renamed && !temporary.RenameOnto(target))) _exit(2);
        [[maybe_unused]] const ssize_t said = write(ready[1], "r", 1);
        char byte;
        [[maybe_unused]] const ssize_t held = read(hold[0], &byte, 1);  // until the signal
        _exit(3);
      }
      close(ready[1]);
      char byte = 0;
      ASSERT_EQ(read(ready[0], &byte, 1), 1) << number;
      kill(child, number);
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == number) << number << " status " << status;
      // Before its rename the file is removed; after it, the target stays.
      EXPECT_EQ(Left(), renamed ? std::vector<std::string>{"t.tbl"} : std::vector<std::string>{})
          << number << (renamed ? " after the rename" : "");
      for (int fd : {ready[0], hold[0], hold[1]}) close(fd);
      fs::remove(target);
    }
  }
}

}  // namespace
}  // namespace ituma::posix
