// The files a player names, on the terminal: a FIFO as the record or the
// trace (a program reading it as it comes) is opened before the terminal is
// taken, so the wait for its reader leaves the screen alone and every signal
// ends it; and a start short of file descriptors says so.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <string>

#include "ProgramInTmux.h"
#include "tests/support/SystemCall.h"

namespace ituma::test {
namespace {

// The program's process in the pane (the child of the pane's shell) once it
// waits in the open of a FIFO, or "".
std::string WaitingInOpen(Tmux& tmux) {
  const std::string shell = tmux.Query("#{pane_pid}");
  for (int i = 0; i < 1000; ++i) {
    std::string pid = Output("pgrep -P " + shell);
    while (!pid.empty() && pid.back() == '\n') pid.pop_back();
    if (!pid.empty() && pid.find('\n') == std::string::npos && WaitsInAFifosOpen(pid)) return pid;
    usleep(10000);
  }
  return "";
}

class OutputFiles : public ProgramInTmux {
 protected:
  void SetUp() override {
    ProgramInTmux::SetUp();
    if (IsSkipped()) return;
    folder_ = Output("mktemp -d /tmp/ituma-fifo-XXXXXX");
    while (!folder_.empty() && folder_.back() == '\n') folder_.pop_back();
    ASSERT_FALSE(folder_.empty());
    fifo_ = folder_ + "/live";
    ASSERT_EQ(mkfifo(fifo_.c_str(), 0600), 0);
  }
  void TearDown() override {
    if (!folder_.empty()) Output("rm -rf " + Quoted(folder_));
  }
  // The program writing `option` to the FIFO, its status shown after it.
  void StartOnTheFifo(const std::string& option) {
    Start(80, 25,
          "bash -c " + Quoted("trap : INT QUIT; " + Command() + " " + option + " " + Quoted(fifo_) +
                              "; echo \"STATUS $?\"; sleep 60"));
  }
  std::string folder_, fifo_;
};

TEST_F(OutputFiles, FifoWithoutReaderWaitsUntilASignal) {
  const struct {
    const char* option;
    const char* key;  // typed in the pane, or else
    int signal;       // sent with kill(1)
  } cases[] = {
      {"--record", "C-c", SIGINT}, {"--record", nullptr, SIGTERM}, {"--record", nullptr, SIGHUP},
      {"--trace", "C-c", SIGINT},  {"--trace", nullptr, SIGTERM},  {"--trace", nullptr, SIGHUP},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.option) + ", signal " + std::to_string(c.signal);
    StartOnTheFifo(c.option);
    const std::string pid = WaitingInOpen(*tmux_);
    ASSERT_FALSE(pid.empty()) << what << ": the program never waited in an open";
    EXPECT_EQ(tmux_->Query("#{alternate_on}"), "0") << what << ": the screen was taken before the wait";
    if (c.key)
      tmux_->Keys(c.key);
    else
      Output("kill -" + std::to_string(c.signal) + " " + pid);
    ASSERT_TRUE(tmux_->WaitForText("STATUS ", 10)) << what;
    EXPECT_TRUE(tmux_->Capture().Contains("STATUS " + std::to_string(128 + c.signal))) << what;
    EXPECT_EQ(tmux_->Query("#{alternate_on}"), "0") << what;
  }
}

TEST_F(OutputFiles, AFifosReaderGetsTheRecordAsThePlayerPlays) {
  StartOnTheFifo("--record");
  ASSERT_FALSE(WaitingInOpen(*tmux_).empty());
  const std::string copy = folder_ + "/copy";
  Output("cat " + Quoted(fifo_) + " > " + Quoted(copy) + " 2>/dev/null & echo");
  ASSERT_TRUE(Shows(""));
  tmux_->Keys("Enter");
  ASSERT_TRUE(Shows("ENTER"));
  tmux_->Keys("C-c");
  ASSERT_TRUE(tmux_->WaitForText("STATUS ", 10));
  EXPECT_TRUE(tmux_->Capture().Contains("STATUS " + std::to_string(128 + SIGINT)));
  // The reader ends with the writer: the record is whole.
  std::string text;
  for (int i = 0; i < 500 && text.find("ENTER\n") == std::string::npos; ++i) {
    usleep(10000);
    std::ifstream in(copy);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  EXPECT_EQ(text.rfind("# ituma_en --headless --start-time ", 0), 0u) << text;
  EXPECT_NE(text.find(" ENTER\n"), std::string::npos) << text;
}

// A reader that goes away makes the next write fail: the game plays on,
// and at its end the terminal is given back and the loss said, instead of
// a SIGPIPE that would end the program with the screen still taken.
TEST_F(OutputFiles, AFifosReaderLeavingIsAFailedWriteSaidAtTheEnd) {
  StartOnTheFifo("--record");
  ASSERT_FALSE(WaitingInOpen(*tmux_).empty());
  const std::string first = folder_ + "/first";
  Output("(head -n 1 " + Quoted(fifo_) + " > " + Quoted(first) + "; touch " + Quoted(first + ".done") +
         ") >/dev/null 2>&1 & echo");
  ASSERT_TRUE(Shows(""));
  for (int i = 0; i < 1000 && access((first + ".done").c_str(), F_OK) != 0; ++i) usleep(10000);
  ASSERT_EQ(access((first + ".done").c_str(), F_OK), 0) << "the reader never ended";
  tmux_->Keys("Enter");
  ASSERT_TRUE(Shows("ENTER"));
  tmux_->Keys("C-c");
  ASSERT_TRUE(tmux_->WaitForText("STATUS ", 10));
  const Pane pane = tmux_->Capture();
  EXPECT_TRUE(pane.Contains("cannot write the record file")) << pane.Row(1);
  EXPECT_TRUE(pane.Contains("Broken pip")) << pane.Row(1);  // the line wraps at 80
  EXPECT_TRUE(pane.Contains("STATUS 1")) << pane.Row(2);
  EXPECT_EQ(tmux_->Query("#{alternate_on}"), "0");
}

// A FIFO whose reader reads nothing holds the program up once the FIFO is
// full, but never past a signal: whatever it was writing (the board's
// drawing in the trace, a key's line in the record, the last of the trace at
// the end), a signal ends it with its status and the terminal given back.
TEST_F(OutputFiles, ASignalEndsTheRunHeldUpByAFullFifo) {
  const struct {
    const char* option;
    bool filled;      // the FIFO full from the start, else filled by the program
    const char* key;  // pressed at the menu, or none
    int signal;
  } cases[] = {
      {"--trace", false, "Enter", SIGTERM},  // held up drawing the board
      {"--record", true, "Enter", SIGHUP},   // held up writing the key's line
      {"--trace", true, nullptr, SIGTERM},   // at the menu: the end's flush
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.option) + ", signal " + std::to_string(c.signal);
    StartOnTheFifo(c.option);
    const std::string pid = WaitingInOpen(*tmux_);
    ASSERT_FALSE(pid.empty()) << what;
    // A reader that never reads, of the smallest FIFO there is.
    const int reader = open(fifo_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0) << what;
    const int capacity = fcntl(reader, F_SETPIPE_SZ, 4096) >= 0 ? fcntl(reader, F_GETPIPE_SZ) : -1;
    ASSERT_GT(capacity, 0) << what;
    if (c.filled) {
      const int writer = open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      ASSERT_GE(writer, 0) << what;
      // Byte by byte after what the program writes at once (the record's
      // first line, once the front end is up), until it is full.
      int waiting = 0;
      const bool firstLine = std::string(c.option) == "--record";
      for (int i = 0; firstLine && i < 1000 && (ioctl(reader, FIONREAD, &waiting) != 0 || waiting == 0); ++i)
        usleep(10000);
      ASSERT_TRUE(!firstLine || waiting > 0) << what << ": the record's first line never came";
      while (write(writer, "#", 1) == 1) {
      }
      close(writer);
      ASSERT_TRUE(ioctl(reader, FIONREAD, &waiting) == 0 && waiting == capacity) << what << ": " << waiting;
    }
    ASSERT_TRUE(Shows("")) << what << ": the menu";
    if (c.key) {
      tmux_->Keys(c.key);
      int waiting = 0;
      bool held = false;
      for (int i = 0; i < 1000 && !held; ++i) {
        held = ioctl(reader, FIONREAD, &waiting) == 0 && waiting == capacity && WaitsInPoll(pid);
        if (!held) usleep(10000);
      }
      ASSERT_TRUE(held) << what << ": the program was never held up (" << waiting << " bytes waiting)";
    }
    Output("kill -" + std::to_string(c.signal) + " " + pid);
    ASSERT_TRUE(tmux_->WaitForText("STATUS ", 20)) << what;
    const Pane pane = tmux_->Capture();
    EXPECT_TRUE(pane.Contains("STATUS " + std::to_string(128 + c.signal))) << what << ": " << pane.Row(2);
    EXPECT_TRUE(pane.Contains("lacks its end")) << what << ": " << pane.Row(1);
    EXPECT_EQ(tmux_->Query("#{alternate_on}"), "0") << what;
    close(reader);
  }
}

// A reader of the smallest FIFO there is that never reads, opened once the
// program waits for it; -1 if not to be had.
int SmallReader(const std::string& fifo) {
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (reader < 0) return -1;
  if (fcntl(reader, F_SETPIPE_SZ, 4096) < 0 || fcntl(reader, F_GETPIPE_SZ) <= 0) {
    close(reader);
    return -1;
  }
  return reader;
}

// Fills the FIFO to the brim, after what the program writes at once (the
// record's first line, once the front end is up) if `firstLine`.
::testing::AssertionResult Fill(const std::string& fifo, int reader, bool firstLine) {
  int waiting = 0;
  for (int i = 0; firstLine && i < 1000 && (ioctl(reader, FIONREAD, &waiting) != 0 || waiting == 0); ++i)
    usleep(10000);
  if (firstLine && waiting == 0) return ::testing::AssertionFailure() << "the record's first line never came";
  const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (writer < 0) return ::testing::AssertionFailure() << "no writer: " << std::strerror(errno);
  while (write(writer, "#", 1) == 1) {
  }
  close(writer);
  if (ioctl(reader, FIONREAD, &waiting) != 0 || waiting != fcntl(reader, F_GETPIPE_SZ))
    return ::testing::AssertionFailure() << "not full: " << waiting;
  return ::testing::AssertionSuccess();
}

// Whether the program waits for the full FIFO to take more: its own wait,
// in poll(2) (the waits for keys are in ppoll(2)), once the FIFO is full.
bool HeldUp(const std::string& pid, int reader) {
  for (int i = 0; i < 1000; ++i) {
    int waiting = 0;
    if (ioctl(reader, FIONREAD, &waiting) == 0 && waiting == fcntl(reader, F_GETPIPE_SZ) &&
        WaitsInPollItself(pid))
      return true;
    usleep(10000);
  }
  return false;
}

// The pane's first rows as one line, as the messages wrapped at 80 columns
// were written.
std::string FirstRows(const Pane& pane) { return pane.Row(1) + pane.Row(2) + pane.Row(3); }

// The player ends a run held up by a full FIFO with ESC, pressed while it
// waits (not one the game took before): a write given up, status 1, said
// once the terminal is given back, whatever it was writing — a key's line
// in the record, the board's drawing in the trace, or the last of the trace
// once the game has ended (which waits with the terminal still up, so that
// ESC is still seen).
TEST_F(OutputFiles, EscEndsTheRunHeldUpByAFullFifo) {
#ifndef SYS_poll
  GTEST_SKIP() << "no poll(2) call to tell the wait to write by";
#endif
  const struct {
    const char* option;
    bool filled;      // the FIFO full from the start, else filled by the program
    const char* key;  // pressed at the menu
    bool atTheEnd;    // read until the farewell page, then filled: held at the end
  } cases[] = {
      {"--record", true, "Space", false},  // held writing the key's line
      {"--trace", false, "Enter", false},  // held drawing the board
      {"--trace", false, nullptr, true},   // held writing the last of the trace
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.option) + (c.key ? std::string(", ") + c.key : ", at the end");
    StartOnTheFifo(c.option);
    const std::string pid = WaitingInOpen(*tmux_);
    ASSERT_FALSE(pid.empty()) << what;
    const int reader = SmallReader(fifo_);
    ASSERT_GE(reader, 0) << what;
    if (c.filled) {
      ASSERT_TRUE(Fill(fifo_, reader, std::string(c.option) == "--record")) << what;
    }
    ASSERT_TRUE(Shows("")) << what << ": the menu";
    if (c.atTheEnd) {
      // The End item, its farewell page: what the program writes meanwhile
      // is read, then the FIFO is filled and the page's key ends the game.
      tmux_->Keys("Space");
      tmux_->Keys("Space");
      tmux_->Keys("Enter");
      const Dump farewell = Headless(program_, "SPACE SPACE ENTER");
      std::string difference;
      const bool shown = tmux_->WaitFor([&](const Pane& pane) {
        char bytes[4096];
        while (read(reader, bytes, sizeof bytes) > 0) {
        }
        return (difference = Difference(pane, farewell)).empty();
      });
      ASSERT_TRUE(shown) << what << ": the farewell page: " << difference;
      char bytes[4096];
      while (read(reader, bytes, sizeof bytes) > 0) {
      }
      ASSERT_TRUE(Fill(fifo_, reader, false)) << what;
      tmux_->Keys("Enter");
    } else {
      tmux_->Keys(c.key);
    }
    ASSERT_TRUE(HeldUp(pid, reader)) << what << ": the program was never held up";
    tmux_->Keys("Escape");
    ASSERT_TRUE(tmux_->WaitForText("STATUS ", 20)) << what;
    const Pane pane = tmux_->Capture();
    EXPECT_TRUE(pane.Contains("STATUS 1")) << what << ": " << FirstRows(pane);
    EXPECT_NE(FirstRows(pane).find("lacks its end: it took no more when the player ended the run"),
              std::string::npos)
        << what << ": " << FirstRows(pane);
    EXPECT_EQ(tmux_->Query("#{alternate_on}"), "0") << what;
    close(reader);
  }
}

// Keys other than ESC pressed while a full FIFO holds the program up are
// kept: once the FIFO takes more, the game takes them as typed ahead.
TEST_F(OutputFiles, KeysPressedWhileHeldUpAreKeptForTheGame) {
#ifndef SYS_poll
  GTEST_SKIP() << "no poll(2) call to tell the wait to write by";
#endif
  StartOnTheFifo("--record");
  const std::string pid = WaitingInOpen(*tmux_);
  ASSERT_FALSE(pid.empty());
  const int reader = SmallReader(fifo_);
  ASSERT_GE(reader, 0);
  ASSERT_TRUE(Fill(fifo_, reader, true));
  ASSERT_TRUE(Shows(""));
  tmux_->Keys("Space");
  ASSERT_TRUE(HeldUp(pid, reader));
  tmux_->Keys("Space");
  tmux_->Keys("Enter");
  // The FIFO read from now on: the game takes the two keys pressed
  // meanwhile as keys typed ahead while it read the first (the menu moves
  // to End, and leaves the ENTER typed ahead).
  Output("cat " + Quoted(fifo_) + " > /dev/null 2>&1 & echo");
  char bytes[4096];
  while (read(reader, bytes, sizeof bytes) > 0) {
  }
  EXPECT_TRUE(Shows("SPACE ~SPACE ~ENTER"));
  tmux_->Keys("C-c");
  ASSERT_TRUE(tmux_->WaitForText("STATUS ", 20));
  EXPECT_TRUE(tmux_->Capture().Contains("STATUS " + std::to_string(128 + SIGINT)));
  close(reader);
}

// Short of file descriptors (ulimit -n), the terminal says so, not that it
// cannot drive the terminal, and leaves the screen alone.
TEST_F(ProgramInTmux, ShortOfFileDescriptorsTheTerminalSaysSo) {
  for (const char* limit : {"4", "5"}) {
    Start(80, 25,
          "bash -c " + Quoted(std::string("ulimit -n ") + limit + "; " + Command() +
                              "; echo \"STATUS $?\"; sleep 60"));
    ASSERT_TRUE(tmux_->WaitForText("STATUS ", 10)) << limit;
    const Pane pane = tmux_->Capture();
    EXPECT_TRUE(pane.Contains("Too many open files")) << limit << ": " << pane.Row(1) << pane.Row(2);
    EXPECT_TRUE(pane.Contains("STATUS 2")) << limit;
    EXPECT_EQ(tmux_->Query("#{alternate_on}"), "0") << limit;
  }
}

}  // namespace
}  // namespace ituma::test
