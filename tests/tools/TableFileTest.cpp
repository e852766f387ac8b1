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

// Puts good, damaged and forged endgame tables into a cache folder and checks how the reader and
// the analysis program take them. SmallTable supplies one real table; Forged and the entries of
// kOddFiles alter copies of it, and Write stores them. Analyse then runs ituma_analyse with that
// folder as its cache and returns its answer, which ends in "exact" when the table was used and in
// "searched" when it was not. One test opens a forged table directly, to show that passing the
// checks on opening does not make its values believed.
void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Built once, on the first call, and shared by the tests of this process; whoever wants to alter
// it takes a copy.
const std::vector<std::uint8_t>& SmallTable() {
  static const std::vector<std::uint8_t> bytes = BuildEndgameTable(6, 2);
  return bytes;
}

// The header's checksum made to agree with whatever the rest holds.
void Reseal(std::vector<std::uint8_t>& bytes) {
  // The sum covers what follows the header, the offsets included, and is kept in the header from
  // byte 24. So this comes last, after every change to offsets or blocks.
  const std::uint64_t sum =
      EndgameChecksum(bytes.data() + EndgameTable::kHeaderBytes, bytes.size() - EndgameTable::kHeaderBytes);
  std::memcpy(bytes.data() + 24, &sum, sizeof sum);
}

// Offsets count from the start of the file. Block k runs from offset k to offset k + 1, so the
// list has one entry more than there are blocks.
std::uint64_t Offset(const std::vector<std::uint8_t>& bytes, std::size_t block) {
  std::uint64_t at = 0;
  std::memcpy(&at, bytes.data() + EndgameTable::kHeaderBytes + 8 * block, sizeof at);
  return at;
}

// The small table with every block's values set to `symbol`, each block
// packed again and the offsets and checksum made right: a table in form,
// wrong in content.
std::vector<std::uint8_t> Forged(std::uint8_t symbol) {
  const std::vector<std::uint8_t>& table = SmallTable();
  std::uint32_t blocks = 0;
  std::memcpy(&blocks, table.data() + 20, sizeof blocks);
  // With 3 blocks there are 4 offsets, and the first block starts 32 bytes after the header. The
  // old offsets are copied along to hold the room and are overwritten below.
  const std::size_t start = EndgameTable::kHeaderBytes + 8 * (blocks + 1);
  std::vector<std::uint8_t> bytes(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(start));
  for (std::uint32_t k = 0; k < blocks; ++k) {
    const std::uint64_t from = Offset(table, k), to = Offset(table, k + 1);
    std::vector<std::uint8_t> symbols(2 * EndgameTable::kBlockPositions);
    // The unpacked size is not read from the table: even sizes are tried from 2 upwards until the
    // block unpacks. It is even because each position takes two bytes.
    std::size_t size = 2;
    while (size <= symbols.size() &&
           !UnpackEndgameBlock(table.data() + from, to - from, symbols.data(), size))
      size += 2;
    symbols.resize(size);
    // The values fill the first half of a block. Of 10 bytes, 0 to 4 are set and 5 to 9 stay as
    // they were.
    for (std::size_t i = 0; i < size / 2; ++i) symbols[i] = symbol;
    const std::vector<std::uint8_t> frame = PackEndgameBlock(symbols.data(), symbols.size());
    // A block packed again may have another length, so its offset is taken from where the new file
    // has grown to.
    const std::uint64_t at = bytes.size();
    std::memcpy(bytes.data() + EndgameTable::kHeaderBytes + 8 * k, &at, sizeof at);
    bytes.insert(bytes.end(), frame.begin(), frame.end());
  }
  // The closing offset is the end of the file and gives the last block its length.
  const std::uint64_t end = bytes.size();
  std::memcpy(bytes.data() + EndgameTable::kHeaderBytes + 8 * blocks, &end, sizeof end);
  Reseal(bytes);
  return bytes;
}

struct OddFile {
  const char* what;
  std::function<void(const fs::path& folder)> make;  // puts it in the cache's ituma/ folder
};

// Each entry makes one file under the name of a table for 6 or 12 seeds. The test that runs them
// empties the folder before each one.
const OddFile kOddFiles[] = {
    {"a table cut short",
     [](const fs::path& f) {
       std::vector<std::uint8_t> bytes = SmallTable();
       // The header and offsets still describe the whole table, so offsets now point past the end
       // of the file.
       bytes.resize(bytes.size() / 2);
       Write(f / EndgameFileName(6), bytes);
     }},
    {"a byte of a block changed",
     [](const fs::path& f) {
       std::vector<std::uint8_t> bytes = SmallTable();
       // The flipped bit is near the end of the packed data, and the checksum is left as it was,
       // so the two disagree.
       bytes[bytes.size() - 5] ^= 0x40;
       Write(f / EndgameFileName(6), bytes);
     }},
    {"every value +63, the blocks and the checksum made right",
     [](const fs::path& f) { Write(f / EndgameFileName(6), Forged(63 + 64)); }},
    {"every value 0, the blocks and the checksum made right, but the file's checksum",
     [](const fs::path& f) {
       std::vector<std::uint8_t> bytes = Forged(0);
       // Byte 24 is the first of the stored checksum; flipping a bit of it makes it wrong whatever
       // it was.
       bytes[24] ^= 1;
       Write(f / EndgameFileName(6), bytes);
     }},
    {"random bytes after the header",
     [](const fs::path& f) {
       std::vector<std::uint8_t> bytes = SmallTable();
       // A fixed seed gives the same bytes on each run, so a failure can be repeated.
       std::mt19937 rng(27);
       for (std::size_t at = EndgameTable::kHeaderBytes; at < bytes.size(); ++at)
         bytes[at] = static_cast<std::uint8_t>(rng());
       Write(f / EndgameFileName(6), bytes);
     }},
    {"random bytes",
     [](const fs::path& f) {
       // The size is that of the real table, so the length alone does not give the file away.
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
       // 1 << 33 is 8 GiB, nearly all of it a hole that takes no room on disk. A program that read
       // it through before looking at the header would spend its time on zeros.
       fs::resize_file(f / EndgameFileName(6), std::uintmax_t{1} << 33);
     }},
    {"a table of 6 seeds named for 12",
     [](const fs::path& f) { Write(f / EndgameFileName(12), SmallTable()); }},
    {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo((f / EndgameFileName(6)).c_str(), 0644), 0); }},
    {"a folder", [](const fs::path& f) { fs::create_directory(f / EndgameFileName(6)); }},
    {"a link to /dev/zero",
     [](const fs::path& f) { fs::create_symlink("/dev/zero", f / EndgameFileName(12)); }},
    {"an empty file", [](const fs::path& f) { Write(f / EndgameFileName(6), {}); }},
};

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
    // The boxes hold 1 + 2 + 1 = 4 seeds and the captures 22 + 22, 48 in all. Four seeds are
    // within the reach of a table for 6.
    std::ofstream(folder_ / "in") << "S 0 1 0 0 0 2 1 0 0 0 0 0 22 22\n";
    const std::string command = "XDG_CACHE_HOME='" + folder_.string() +
                                "' timeout 60 '" ITUMA_ANALYSE "' --positions 20000 < '" +
                                (folder_ / "in").string() + "' > '" + (folder_ / "out").string() + "' 2> '" +
                                (folder_ / "err").string() + "'";
    const int raw = std::system(command.c_str());
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return Slurp(folder_ / "out");
  }

  fs::path folder_;
};

TEST_F(TableFile, AWholeTableIsUsed) {
  Write(folder_ / "ituma" / EndgameFileName(6), SmallTable());
  int status = 0;
  // This is the control for the refusals below: it shows that the program does look in this folder
  // and use what it finds.
  EXPECT_NE(Analyse(status).find(" exact\n"), std::string::npos);
  EXPECT_EQ(status, 0);
}

TEST_F(TableFile, AForgedTableInFormAnswersNothing) {
  const auto path = folder_ / "ituma" / EndgameFileName(6);
  Write(path, Forged(63 + 64));
  std::string why;
  const auto file = EndgameFile::Open(path.string(), 6, why);
  ASSERT_NE(file, nullptr) << why;  // header, offsets and checksum hold
  Position p;
  // The same position as Analyse asks about. With four seeds left, no play can be worth the +63
  // that the forged table claims, so Probe must give no value and BestBox 0.
  p.box = {0, 1, 0, 0, 0, 2, 1, 0, 0, 0, 0, 0};
  p.southCaptures = 22;
  p.northCaptures = 22;
  EXPECT_FALSE(file->Table().Probe(p).has_value());
  EXPECT_EQ(file->Table().BestBox(p), 0);
}

TEST_F(TableFile, AnythingElseIsRefusedAndTheComputerSearches) {
  for (const OddFile& odd : kOddFiles) {
    SCOPED_TRACE(odd.what);
    // A file left from the entry before could answer in place of this one, and mkfifo fails on a
    // name already taken.
    fs::remove_all(folder_ / "ituma");
    fs::create_directories(folder_ / "ituma");
    odd.make(folder_ / "ituma");
    int status = 0;
    const std::string out = Analyse(status);
    EXPECT_EQ(status, 0) << Slurp(folder_ / "err");
    EXPECT_NE(out.find(" searched\n"), std::string::npos) << out;
    // The refusal is silent: a bad cache file costs the exact answer and brings no message.
    EXPECT_EQ(Slurp(folder_ / "err"), "");
  }
}

}  // namespace
}  // namespace ituma::computer
