// The endgame table as data from outside: whatever lies where the program
// looks for it, the program neither trusts it nor waits on it, and plays on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "computer/Endgame.h"

namespace ituma::computer {
namespace {

namespace fs = std::filesystem;

// Creates the file or replaces what it held. The stream closes on return, so the bytes are on disk
// before a later command reads them.
void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as an empty string.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Built on the first call and shared by the tests of this process, so a case that alters the table
// works on its own copy.
const std::vector<std::uint8_t>& SmallTable() {
  static const std::vector<std::uint8_t> bytes = BuildEndgameTable(6, 2);
  return bytes;
}

// The header's checksum made to agree with whatever the entries hold.
void Reseal(std::vector<std::uint8_t>& bytes) {
  // The sum covers all bytes after the header, so this must run after the last change to the
  // entries.
  const std::uint64_t sum =
      EndgameChecksum(bytes.data() + EndgameTable::kHeaderBytes, bytes.size() - EndgameTable::kHeaderBytes);
  std::memcpy(bytes.data() + 16, &sum, sizeof sum);
}

struct OddFile {
  const char* what;
  std::function<void(const fs::path& folder)> make;  // puts it in the cache's ituma/ folder
};

// Each case puts one thing under a name the program may look for. Some break the size, some the
// checksum or the contents, and some are not regular files at all.
const OddFile kOddFiles[] = {
    {"a table cut short",
     [](const fs::path& f) {
       std::vector<std::uint8_t> bytes = SmallTable();
       bytes.resize(bytes.size() / 2);
       Write(f / EndgameFileName(6), bytes);
     }},
    {"every entry +63, checksum wrong",
     [](const fs::path& f) {
       std::vector<std::uint8_t> bytes = SmallTable();
       // Entries are two bytes each and only the first byte changes: +63 is stored as 63 + 64 =
       // 127.
       for (std::size_t at = EndgameTable::kHeaderBytes; at < bytes.size(); at += 2) bytes[at] = 63 + 64;
       Write(f / EndgameFileName(6), bytes);
     }},
    {"every entry +63, checksum made right",
     [](const fs::path& f) {
       std::vector<std::uint8_t> bytes = SmallTable();
       for (std::size_t at = EndgameTable::kHeaderBytes; at < bytes.size(); at += 2) bytes[at] = 63 + 64;
       // With the sum agreeing again, a checksum comparison alone cannot turn this table down.
       Reseal(bytes);
       Write(f / EndgameFileName(6), bytes);
     }},
    {"random bytes after the header",
     [](const fs::path& f) {
       std::vector<std::uint8_t> bytes = SmallTable();
       std::mt19937 rng(27);
       for (std::size_t at = EndgameTable::kHeaderBytes; at < bytes.size(); ++at)
         bytes[at] = static_cast<std::uint8_t>(rng());
       Write(f / EndgameFileName(6), bytes);
     }},
    {"random bytes",
     [](const fs::path& f) {
       std::vector<std::uint8_t> bytes(SmallTable().size());
       std::mt19937 rng(28);
       for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
       Write(f / EndgameFileName(6), bytes);
     }},
    {"a header of 15 seeds in a sparse file of that size named for 6",
     [](const fs::path& f) {
       std::vector<std::uint8_t> bytes(SmallTable().begin(),
                                       SmallTable().begin() + EndgameTable::kHeaderBytes);
       bytes[12] = 15;
       Write(f / EndgameFileName(6), bytes);
       const EndgameIndex index(15);
       // Growing the file after the header is written gives it the full length for 15 seeds, two
       // bytes a position, so header and size agree and only the name differs.
       fs::resize_file(f / EndgameFileName(6), EndgameTable::kHeaderBytes + 2 * index.Count());
     }},
    {"a table of 6 seeds named for 12",
     [](const fs::path& f) { Write(f / EndgameFileName(12), SmallTable()); }},
    {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo((f / EndgameFileName(6)).c_str(), 0644), 0); }},
    {"a folder", [](const fs::path& f) { fs::create_directory(f / EndgameFileName(6)); }},
    {"a link to /dev/zero",
     [](const fs::path& f) { fs::create_symlink("/dev/zero", f / EndgameFileName(12)); }},
    {"an empty file", [](const fs::path& f) { Write(f / EndgameFileName(6), {}); }},
};

// The process id in the folder's name keeps test processes running at the same time apart.
class TableFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("ituma-table-file-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "ituma");
  }
  void TearDown() override { fs::remove_all(folder_); }

  // ituma_analyse's answer to one position of 4 seeds, bounded in time in
  // case the program waits on the file (status 124 then).
  std::string Analyse(int& status) {
    // The temporary stream closes at the end of this statement, before the command reads the file.
    // The seeds add up: 1 + 2 + 1 on the board and 22 + 22 captured make 48.
    std::ofstream(folder_ / "in") << "S 0 1 0 0 0 2 1 0 0 0 0 0 22 22\n";
    const std::string command = "XDG_CACHE_HOME='" + folder_.string() +
                                "' timeout 60 '" ITUMA_ANALYSE "' --positions 20000 < '" +
                                (folder_ / "in").string() + "' > '" + (folder_ / "out").string() + "' 2> '" +
                                (folder_ / "err").string() + "'";
    const int raw = std::system(command.c_str());
    // A command ended by a signal gives -1, which no test takes for success.
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return Slurp(folder_ / "out");
  }

  fs::path folder_;
};

// Four seeds lie within a table of 6, so the answer is exact. This also shows that the program
// looks in this folder, without which the refusals below would prove nothing.
TEST_F(TableFile, AWholeTableIsUsed) {
  Write(folder_ / "ituma" / EndgameFileName(6), SmallTable());
  int status = 0;
  EXPECT_NE(Analyse(status).find(" exact\n"), std::string::npos);
  EXPECT_EQ(status, 0);
}

TEST_F(TableFile, AnythingElseIsRefusedAndTheComputerSearches) {
  for (const OddFile& odd : kOddFiles) {
    SCOPED_TRACE(odd.what);
    // Cases use different names and kinds, so each starts from an empty folder: a leftover FIFO
    // would block the next write to its name. Removing the link leaves its target alone.
    fs::remove_all(folder_ / "ituma");
    fs::create_directories(folder_ / "ituma");
    odd.make(folder_ / "ituma");
    int status = 0;
    const std::string out = Analyse(status);
    // Zero also rules out the 124 of a run that hung until the time limit.
    EXPECT_EQ(status, 0) << Slurp(folder_ / "err");
    EXPECT_NE(out.find(" searched\n"), std::string::npos) << out;
    EXPECT_EQ(Slurp(folder_ / "err"), "");
  }
}

}  // namespace
}  // namespace ituma::computer
