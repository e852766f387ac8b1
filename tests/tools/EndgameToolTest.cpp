// ituma_endgame as a careful tool: what it refuses, how it fails, and that
// no temporary file outlives it, whatever ends it.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "computer/Endgame.h"

namespace ituma::computer {
namespace {

namespace fs = std::filesystem;

// Runs the endgame table builder as a separate process and checks its exit status, its messages
// and the names it leaves behind. The fixture gives each test a folder with a subfolder "out"; Run
// starts the tool there through the shell and returns an Answer, and Left lists "out" afterwards.
// The captured streams lie beside "out", not in it, so they do not count among the names left. Two
// tests go round Run: one needs two builds in one shell command, the other needs the child's
// process id to signal it.
struct Answer {
  int status = 0;
  std::string out, err;
};

// A file that cannot be opened gives an empty string, not an error, so a comparison with "" also
// holds for a file that is not there.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class EndgameTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folders; a
    // folder left under a reused id is cleared first.
    folder_ = fs::temp_directory_path() / ("ituma-endgame-tool-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "out");
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The tool run by the shell in the folder "out", after `before` (limits).
  Answer Run(const std::string& options, const std::string& before = "", const std::string& stdoutTo = "") {
    const std::string out = stdoutTo.empty() ? (folder_ / "stdout").string() : stdoutTo;
    // The parentheses make a subshell, so a limit set in `before` binds the tool and not the test
    // program, and `exec` puts the tool in that subshell's place. The options are parsed by the
    // shell: '' in them reaches the tool as an empty argument.
    const std::string command = "cd '" + (folder_ / "out").string() + "' && (" + before +
                                " exec '" ITUMA_ENDGAME "' " + options + ") > '" + out + "' 2> '" +
                                (folder_ / "stderr").string() + "'";
    Answer r;
    const int raw = std::system(command.c_str());
    // -1 stands for a shell that did not exit normally; it equals none of the statuses the tests
    // expect.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // This reads the usual capture file even when `stdoutTo` sent the output elsewhere, so `out`
    // says nothing about such a run.
    r.out = Slurp(folder_ / "stdout");
    r.err = Slurp(folder_ / "stderr");
    return r;
  }

  // The names in "out", the table's or a temporary one's.
  std::vector<std::string> Left() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_ / "out"))
      names.push_back(entry.path().filename());
    return names;
  }

  fs::path folder_;
};

TEST_F(EndgameTool, WrongOptionsAreRefused) {
  for (const char* options :
       {"--output ''", "--seeds 3x", "--seeds 0", "--seeds 21", "--seeds ''", "--threads x", "--threads -1",
        "--threads 100000", "--seeds", "--fast",
        // Each option once, a flag without a value, as the games take them.
        "--seeds 5 --seeds 6", "--output a.tbl --output b.tbl", "--seeds=0", "--threads=1 --threads 2",
        "--if-missing=yes", "--if-missing --if-missing", "--help --help", "stray"}) {
    // Status 2 is for a command line that is refused, 1 in the tests below for a run that fails.
    // The empty folder shows that the refusal comes before any file is made.
    const Answer r = Run(options);
    EXPECT_EQ(r.status, 2) << options;
    EXPECT_NE(r.err.find("ituma_endgame: "), std::string::npos) << options;
    EXPECT_TRUE(Left().empty()) << options;
  }
}

// A value after `=` is the value after a blank.
TEST_F(EndgameTool, AValueFollowsItsOptionAfterABlankOrAfterEquals) {
  for (const char* options :
       {"--seeds=4 --output=t.tbl --threads=1", "--seeds 4 --output t.tbl --threads 1"}) {
    const Answer r = Run(options);
    EXPECT_EQ(r.status, 0) << options << ": " << r.err;
    std::string why;
    EXPECT_NE(EndgameFile::Open((folder_ / "out" / "t.tbl").string(), 4, why), nullptr)
        << options << ": " << why;
    EXPECT_EQ(Left(), std::vector<std::string>{"t.tbl"}) << options;
    // Without this the second spelling could pass on the table that the first one built.
    fs::remove(folder_ / "out" / "t.tbl");
  }
}

// The longest name a file may have is a name for the table too, and its
// size is said in units that show it.
TEST_F(EndgameTool, ALongestNameAndASmallTableAreSaidAsTheyAre) {
  // With 255 the name is 251 times 't' and ".tbl", the most a file name holds on the usual Linux
  // file systems. A temporary name made by adding to it would be too long to create.
  const struct {
    int seeds;
    std::size_t name;
    const char* size;
  } cases[] = {{1, 255, " bytes, "}, {4, 255, " kB, "}};
  for (const auto& c : cases) {
    const std::string name = std::string(c.name - 4, 't') + ".tbl";
    const Answer r = Run("--threads 1 --seeds " + std::to_string(c.seeds) + " --output " + name);
    EXPECT_EQ(r.status, 0) << c.seeds << ": " << r.err;
    EXPECT_NE(r.out.find(c.size), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("0.0 MB"), std::string::npos) << r.out;
    EXPECT_EQ(Left(), std::vector<std::string>{name}) << c.seeds;
    fs::remove(folder_ / "out" / name);
  }
}

TEST_F(EndgameTool, HelpAndVersionOnStandardOutput) {
  Answer r = Run("--help");
  EXPECT_EQ(r.status, 0);
  // rfind with position 0 looks at the start alone, so this asks whether the text begins with the
  // usage line.
  EXPECT_EQ(r.out.rfind("Usage: ituma_endgame ", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("--threads T"), std::string::npos);
  EXPECT_EQ(r.err, "");
  r = Run("--version");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "ituma_endgame V.1.9\n");
}

TEST_F(EndgameTool, AFailedWriteToStandardOutputIsAFailure) {
  for (const char* options : {"--help", "--version", "--seeds 4 --output t.tbl"}) {
    // Writes to /dev/full fail with ENOSPC, which is where the expected message gets its last
    // words.
    const Answer r = Run(options, "", "/dev/full");
    EXPECT_EQ(r.status, 1) << options;
    EXPECT_NE(r.err.find("cannot write to standard output: No space left on device"), std::string::npos)
        << r.err;
  }
}

TEST_F(EndgameTool, WritesOnlyARegularFileOrANewName) {
  // Opening a FIFO to write normally blocks until there is a reader, and there is none here: the
  // tool has to look at what the name is before it opens it.
  ASSERT_EQ(::mkfifo((folder_ / "out" / "fifo").c_str(), 0644), 0);
  fs::create_directory(folder_ / "out" / "folder");
  std::ofstream(folder_ / "out" / "file") << "x";
  fs::create_symlink("file", folder_ / "out" / "link");
  const struct {
    const char* output;
    const char* what;
  } cases[] = {{"/dev/null", "a device"},
               {"/dev/zero", "a device"},
               {"fifo", "a FIFO"},
               {"folder", "a folder"},
               {"link", "a symbolic link"}};
  for (const auto& c : cases) {
    for (const char* more : {"", " --if-missing"}) {
      const Answer r = Run(std::string("--seeds 4 --output ") + c.output + more);
      EXPECT_EQ(r.status, 1) << c.output << more;
      EXPECT_EQ(r.err, std::string("ituma_endgame: ") + c.output + ": " + c.what +
                           "; the table is written only to a regular file or a new name\n");
    }
  }
  // The link was neither followed, which would have changed "file", nor replaced by a table. The
  // four names counted below are the ones made above: fifo, folder, file and link.
  EXPECT_EQ(Slurp(folder_ / "out" / "file"), "x");
  EXPECT_EQ(fs::read_symlink(folder_ / "out" / "link"), "file");
  EXPECT_EQ(Left().size(), 4u);
}

// A table written under other rules (its format another number: here the
// layout's alone, as a build wrote it before the format followed the
// rules) is no table: --if-missing builds this build's in its place, and
// leaves this build's own alone.
TEST_F(EndgameTool, IfMissingBuildsAgainATableOfOtherRules) {
  ASSERT_EQ(Run("--seeds 4 --threads 1 --output table").status, 0);
  const std::string whole = Slurp(folder_ / "out" / "table");
  ASSERT_GT(whole.size(), 12u);
  std::string other = whole;
  const std::uint32_t format = kEndgameLayout;
  // Were the two numbers equal, the altered copy would be a valid table and the rebuild below
  // would prove nothing.
  ASSERT_NE(format, kEndgameFormat);
  // The format is the four bytes from byte 8, hence the size check above (8 + 4 = 12). It lies in
  // the header, which the checksum does not cover, so the copy differs from a good table in its
  // format alone.
  std::memcpy(other.data() + 8, &format, sizeof format);
  std::ofstream(folder_ / "out" / "table", std::ios::binary) << other;
  const Answer rebuilt = Run("--seeds 4 --threads 1 --output table --if-missing");
  EXPECT_EQ(rebuilt.status, 0) << rebuilt.err;
  EXPECT_NE(rebuilt.out, "");  // it says that it builds
  // Equal byte for byte: the same options must build the same table each time.
  EXPECT_EQ(Slurp(folder_ / "out" / "table"), whole);
  const Answer kept = Run("--seeds 4 --threads 1 --output table --if-missing");
  EXPECT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(kept.out, "");
  EXPECT_EQ(Left().size(), 1u);
}

TEST_F(EndgameTool, ACacheFolderThatCannotBeMadeIsNamed) {
  // A regular file stands where the cache folder should be, so making a folder there fails with
  // ENOTDIR, whoever runs the test.
  std::ofstream(folder_ / "file") << "x";
  const Answer r = Run("--seeds 4", "XDG_CACHE_HOME='" + (folder_ / "file").string() + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot make the folder " + (folder_ / "file").string() + ": Not a directory"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("from XDG_CACHE_HOME"), std::string::npos) << r.err;
}

TEST_F(EndgameTool, AFileTooLargeIsSaidAndLeavesNothing) {
  // Going over this limit raises SIGXFSZ, which by default kills the process. The status 1 and the
  // message can come only from a tool that outlives the signal and sees the write fail with EFBIG.
  const Answer r = Run("--seeds 8 --output t.tbl", "ulimit -f 8;");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ituma_endgame: cannot write t.tbl: File too large\n");
  EXPECT_TRUE(Left().empty());
}

TEST_F(EndgameTool, OutOfMemoryIsOneLine) {
#if ITUMA_SANITIZED
  GTEST_SKIP() << "the sanitizers reserve more address space than any limit here allows";
#endif
  // The limit is in KiB and counts address space, not memory in use: 120000 KiB is about 117 MiB.
  const Answer r = Run("--seeds 12 --threads 4 --output t.tbl", "ulimit -v 120000;");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ituma_endgame: out of memory building the table of 12 seeds\n");
  EXPECT_TRUE(Left().empty());
}

TEST_F(EndgameTool, TwoBuildsAtOnceBothMakeAWholeTable) {
  const std::string table = (folder_ / "out" / "t.tbl").string();
  const std::string command =
      "'" ITUMA_ENDGAME "' --seeds 8 --threads 1 --output '" + table + "' > /dev/null";
  // The first build runs in the background while the second runs in front; `wait $!` fetches the
  // status of the first. The sum is 0 when both succeed.
  const std::string both = "(" + command + " & " + command + "; a=$?; wait $!; b=$?; exit $((a + b)))";
  EXPECT_EQ(std::system(both.c_str()), 0);
  std::string why;
  EXPECT_NE(EndgameFile::Open(table, 8, why), nullptr) << why;
  EXPECT_EQ(Left(), std::vector<std::string>{"t.tbl"});
}

TEST_F(EndgameTool, ASignalDuringTheBuildLeavesNothing) {
  // The default action of each of these signals ends the process, so each could leave a temporary
  // file behind.
  for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU}) {
    // The temporary file is made before the build: the signal comes once
    // it is there.
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // The watch is set before the fork, so the file's creation cannot slip by unseen. The build
    // must still be running when the signal comes: one that had ended would leave t.tbl and exit
    // with 0.
    ASSERT_GE(::inotify_add_watch(watch, (folder_ / "out").c_str(), IN_CREATE), 0);
    const std::string table = (folder_ / "out" / "t.tbl").string();
    const pid_t child = ::fork();
    if (child == 0) {
      // As from an interactive shell, whatever this test inherited.
      std::signal(number, SIG_DFL);
      // SIGQUIT and SIGXCPU would otherwise dump core.
      const struct rlimit noCore { 0, 0 };
      ::setrlimit(RLIMIT_CORE, &noCore);
      ::execl(ITUMA_ENDGAME, ITUMA_ENDGAME, "--seeds", "11", "--threads", "1", "--output", table.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // An event carries a name of up to 255 bytes and its closing zero; read fails if the buffer
    // cannot hold the next event.
    char event[sizeof(inotify_event) + 256];
    ASSERT_GT(::read(watch, event, sizeof event), 0);
    ::close(watch);
    ::kill(child, number);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The process must die of the signal itself. A tool that cleaned up and then exited with 130
    // after SIGINT would fail here, as WIFSIGNALED is false for an exit.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == number) << number;
    EXPECT_TRUE(Left().empty()) << number;
  }
}

}  // namespace
}  // namespace ituma::computer
