// A write that fails is never a success: the trace, the dump on standard
// output, --help and --version, and the screenshot, each to a full device, a
// file too large for its limit, a closed standard output or a path that
// cannot be written. Each failure gets one line naming what was lost and why,
// and exit status 1; an older screenshot survives a failed one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/program/ProgramRuns.h"

namespace ituma {
namespace {

// The file size limit of the shell that runs the program: 2 blocks of 512
// bytes, less than any dump, trace or picture. The program ignores SIGXFSZ
// itself, so the writes fail with EFBIG as they would on a full disk, whether
// the shell ignores the signal too or leaves it to kill.
const std::string kSmallDisk = "ulimit -f 2; ";
const std::string kSmallDiskIgnored = "ulimit -f 2; trap '' XFSZ; ";

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

TEST(WriteFailureTest, LostWriteIsStatusOneAndOneLine) {
  const std::string trace = TempPath("failing-trace.txt");
  const struct {
    std::vector<std::string> args;
    std::string prefix, output;      // the shell's limit, standard output's redirection
    std::vector<std::string> lines;  // each must appear, one per line of standard error
  } cases[] = {
      {{"--headless", "--keys", "", "--trace", "/dev/full"},
       "",
       "",
       {"'/dev/full': No space left on device"}},
      {{"--headless", "--keys", "ENTER", "--trace", trace},
       kSmallDisk,
       ">/dev/null",
       {"trace file '" + trace + "': File too large"}},
      {{"--headless", "--keys", "", "--trace", "/proc/version"}, "", "", {"trace file '/proc/version'"}},
      {{"--headless", "--keys", "ENTER", "--record", "/dev/full"},
       "",
       ">/dev/null",
       {"record file '/dev/full': No space left on device"}},
      {{"--headless", "--keys", "ENTER" + Repeated(" z", 100), "--record", trace},
       kSmallDisk,
       ">/dev/null",
       {"record file '" + trace + "': File too large"}},
      {{"--headless", "--keys", ""}, "", ">/dev/full", {"write error: No space left on device"}},
      {{"--headless", "--keys", ""}, kSmallDisk, "", {"write error: File too large"}},
      {{"--headless", "--keys", ""}, "", ">&-", {"write error: Bad file descriptor"}},
      {{"--help"}, "", ">/dev/full", {"write error: No space left on device"}},
      {{"--help"}, "", ">&-", {"write error: Bad file descriptor"}},
      {{"--version"}, "", ">/dev/full", {"write error: No space left on device"}},
      {{"--version"}, "", ">&-", {"write error: Bad file descriptor"}},
      {{"--headless", "--keys", "", "--screenshot", "/dev/full"},
       "",
       ">/dev/null",
       {"'/dev/full': No space left on device"}},
      // Everything at once: each loss has its own line.
      {{"--headless", "--keys", "", "--trace", "/dev/full", "--screenshot", "/dev/full"},
       "",
       ">/dev/full",
       {"trace file '/dev/full'", "cannot write '/dev/full'", "write error"}},
  };
  for (const auto& c : cases) {
    for (const std::string& prefix : c.prefix == kSmallDisk
                                         ? std::vector<std::string>{kSmallDisk, kSmallDiskIgnored}
                                         : std::vector<std::string>{c.prefix}) {
      std::string what = prefix + c.output;
      for (const auto& a : c.args) what += " " + a;
      const Outcome o = Execute(ITUMA_EN_PROGRAM, c.args, prefix, c.output);
      EXPECT_EQ(o.status, 1) << what << ": " << o.err;
      const auto lines = LinesOf(o.err);
      ASSERT_EQ(lines.size(), c.lines.size()) << what << ": " << o.err;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        bool found = false;
        for (const auto& line : lines) found = found || line.find(c.lines[i]) != std::string::npos;
        EXPECT_TRUE(found) << what << ": no line with \"" << c.lines[i] << "\" in\n" << o.err;
        EXPECT_EQ(lines[i].rfind("ituma_en: ", 0), 0u) << what << ": " << lines[i];
        EXPECT_EQ(lines[i].find("libpng"), std::string::npos) << what << ": " << lines[i];
      }
    }
  }
  std::remove(trace.c_str());
}

// A FIFO whose reader reads one byte and goes: the rest, more than a pipe
// holds, finds no reader, which is a failed write like any other.
TEST(WriteFailureTest, AFifosReaderLeavingIsAFailedWrite) {
  const std::string fifo = TempPath("leaving-fifo");
  const std::string reader =
      "mkfifo " + Quote(fifo) + " && { head -c 1 " + Quote(fifo) + " >/dev/null & } && ";
  const struct {
    const char* option;
    std::string keys;  // each makes more than 64 KiB of its file
    const char* line;
  } cases[] = {
      {"--trace", "ENTER +4000 ENTER", "trace file"},
      {"--record", "ENTER" + Repeated(" z", 6000), "record file"},
  };
  for (const auto& c : cases) {
    const Outcome o =
        Execute(ITUMA_EN_PROGRAM, {"--headless", "--keys", c.keys, c.option, fifo}, reader, ">/dev/null");
    EXPECT_EQ(o.status, 1) << c.option << ": " << o.err;
    EXPECT_NE(o.err.find(std::string(c.line) + " '" + fifo + "': Broken pipe"), std::string::npos)
        << c.option << ": " << o.err;
    // A reader still waiting for a writer (the run refused before opening
    // its file) sees the end of the file and goes.
    const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) close(writer);
    std::remove(fifo.c_str());
  }
}

// The screenshot's folder is looked at before the run, where the new picture
// is made before it replaces the old: a missing one, or one that cannot be
// written (the picture itself may be), is said before anything is written.
TEST(WriteFailureTest, AScreenshotsFolderIsLookedAtFirst) {
  const std::string folder = TempPath("kept-shots"), trace = TempPath("unwritten-trace");
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  const std::string png = folder + "/board.png";
  std::ofstream(png) << "the older picture";
  ASSERT_EQ(chmod(png.c_str(), 0666), 0);
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  // Not as root, whom no folder's permissions stop.
  const std::string user = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const struct {
    std::string screenshot;
    std::string line;
  } cases[] = {
      {"/nonexistent/dir/s.png", "cannot write '/nonexistent/dir/s.png': No such file or directory"},
      {png, "cannot write '" + png + "': its folder '" + folder + "' cannot be written (Permission denied)"},
  };
  for (const auto& c : cases) {
    const Outcome o = Execute(
        ITUMA_EN_PROGRAM, {"--headless", "--keys", "ENTER", "--trace", trace, "--screenshot", c.screenshot},
        user, ">/dev/null");
    EXPECT_EQ(o.status, 1) << c.screenshot << ": " << o.err;
    EXPECT_EQ(LinesOf(o.err).size(), 1u) << o.err;
    EXPECT_NE(o.err.find(c.line), std::string::npos) << o.err;
    EXPECT_FALSE(Exists(trace)) << c.screenshot << ": nothing is written before the refusal";
    std::remove(trace.c_str());
  }
  EXPECT_EQ(ReadAll(png), "the older picture");
  chmod(folder.c_str(), 0755);
  std::remove(png.c_str());
  // The longest name a file may have is a picture's name too.
  const std::string longest = folder + "/" + std::string(251, 'p') + ".png";
  const Outcome o =
      Execute(ITUMA_EN_PROGRAM, {"--headless", "--keys", "", "--screenshot", longest}, "", ">/dev/null");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(ReadAll(longest).substr(1, 3), "PNG");
  const Outcome listing = Execute("/bin/ls", {"-A", folder});
  EXPECT_EQ(listing.out, std::string(251, 'p') + ".png\n") << "no temporary file is left";
  std::remove(longest.c_str());
  rmdir(folder.c_str());
}

TEST(WriteFailureTest, FailedScreenshotKeepsTheOldPicture) {
  const std::string folder = TempPath("shots");
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  const std::string png = folder + "/board.png";
  std::ofstream(png) << "the older picture";
  const Outcome o =
      Execute(ITUMA_EN_PROGRAM, {"--headless", "--keys", "", "--screenshot", png}, kSmallDisk, ">/dev/null");
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_NE(o.err.find("'" + png + "': File too large"), std::string::npos) << o.err;
  EXPECT_EQ(ReadAll(png), "the older picture");
  // Written in full, the new picture replaces it, keeping its permissions.
  ASSERT_EQ(chmod(png.c_str(), 0640), 0);
  const Outcome again =
      Execute(ITUMA_EN_PROGRAM, {"--headless", "--keys", "", "--screenshot", png}, "", ">/dev/null");
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(ReadAll(png).substr(1, 3), "PNG");
  struct stat st {};
  ASSERT_EQ(stat(png.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // A link is followed: the picture it points to is replaced, the link stays.
  const std::string link = folder + "/link.png";
  ASSERT_EQ(symlink("board.png", link.c_str()), 0);
  std::ofstream(png) << "replaced through the link";
  EXPECT_EQ(
      Execute(ITUMA_EN_PROGRAM, {"--headless", "--keys", "", "--screenshot", link}, "", ">/dev/null").status,
      0);
  struct stat lst {};
  ASSERT_EQ(lstat(link.c_str(), &lst), 0);
  EXPECT_TRUE(S_ISLNK(lst.st_mode));
  EXPECT_EQ(ReadAll(png).substr(1, 3), "PNG");
  const Outcome listing = Execute("/bin/ls", {"-A", folder});
  EXPECT_EQ(listing.out, "board.png\nlink.png\n") << "no temporary file is left";
  std::remove(link.c_str());
  std::remove(png.c_str());
  rmdir(folder.c_str());
}

// A screenshot that a signal ends after its new picture was made and before
// it replaced the old leaves no temporary file, and the run ends as the
// signal ends it. strace(1) sends the signal exactly there: at the rename
// that would replace the picture, which it makes fail instead.
TEST(WriteFailureTest, ASignalBeforeTheScreenshotsRenameLeavesNoTemporaryFile) {
  if (Execute("/bin/sh", {"-c", "strace -o /dev/null true"}).status != 0)
    GTEST_SKIP() << "strace cannot trace here";
  const std::string folder = TempPath("signalled-shots"), log = TempPath("signalled-shots.log");
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  const std::string png = folder + "/board.png";
  // Signals whose default ends the program, the real-time ones among them;
  // SIGPIPE is not one here, which a headless run ignores.
  const struct {
    const char* name;
    int number;
  } signals[] = {{"TERM", SIGTERM}, {"INT", SIGINT},   {"HUP", SIGHUP}, {"USR1", SIGUSR1},
                 {"ALRM", SIGALRM}, {"XCPU", SIGXCPU}, {"40", 40}};
  for (const auto& sig : signals) {
    const std::string renames = "rename,renameat,renameat2";
    const Outcome o = Execute(ITUMA_EN_PROGRAM, {"--headless", "--keys", "ENTER", "--screenshot", png},
                              "strace -qq -o " + log + " -e trace=" + renames + " -e inject=" + renames +
                                  ":error=EINTR:signal=" + sig.name + " ",
                              ">/dev/null");
    const std::string traced = ReadAll(log);
    EXPECT_EQ(o.status, 128 + sig.number) << sig.name << ": " << o.err << traced;
    EXPECT_NE(traced.find("/.board.png."), std::string::npos)
        << sig.name << ": not stopped at the rename: " << traced;
    EXPECT_NE(traced.find("+++ killed by SIG"), std::string::npos) << sig.name << ": " << traced;
    const Outcome listing = Execute("/bin/ls", {"-A", folder});
    EXPECT_EQ(listing.out, "") << sig.name << ": the temporary file is left";
    std::remove(log.c_str());
  }
  rmdir(folder.c_str());
}

TEST(WriteFailureTest, ARunRefusedBeforeItBeginsMakesNoTraceOrRecordFile) {
  const std::string trace = TempPath("never-made.txt");
  const struct {
    std::vector<std::string> args;
    std::string prefix;
    int status;
  } cases[] = {
      {{"--headless", "--keys", "WHAT", "--trace", trace}, "", 2},
      {{"--headless", "--keys", "WHAT", "--record", trace}, "", 2},
      {{"--terminal", "--record", trace}, "", 2},
      {{"--terminal", "--trace", trace}, "", 2},  // standard input is no terminal
      {{"--trace", trace}, "env -u DISPLAY -u WAYLAND_DISPLAY ", 2},
  };
  for (const auto& c : cases) {
    const Outcome o = Execute(ITUMA_EN_PROGRAM, c.args, c.prefix);
    EXPECT_EQ(o.status, c.status) << c.args[0] << ": " << o.err;
    EXPECT_FALSE(Exists(trace)) << c.args[0];
    std::remove(trace.c_str());
  }
}

}  // namespace
}  // namespace ituma
