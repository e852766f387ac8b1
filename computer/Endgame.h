// The endgame table: for every position with at most N seeds on the board,
// the best final difference of captures for the side to move, under perfect
// play by both sides (a game that never ends is worth 0), and what makes
// progress towards it.
//
// Positions are seen from the side to move: the board is turned so that the
// mover's row comes first (boxes 1..6 for SOUTH, 7..12 for NORTH), and the
// captures are the mover's. With b seeds on the board the mover's captures
// run from FewestCapturesInPlay(b) to half the seeds (anything else has ended
// the game), b + 1 cases.
//
// Progress: the build counts, for each decided position, the half-moves to
// the capture or end that decides it (its depth): the winner of a decided
// position (value > 0) has a best move that captures or ends the game, or one
// to a position of smaller depth with the same board count; the loser's best
// moves all keep it so. The table keeps only which of the winner's best
// moves that is (its hint); the move itself is found by probing each move's
// position. Played this way a won position is won, never circled.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "computer/Position.h"

namespace ituma::computer {

inline constexpr int kEndgameMaxSeeds = 20;  // the index's own limit
inline constexpr char kEndgameMagic[8] = {'I', 'T', 'U', 'M', 'A', 'E', 'N', 'D'};
// The table's format: the number of its layout, mixed with the rules it was
// solved under (the rows, the seeds, how far a sowing reaches, the counts
// harvested, when play is over), so that a table solved under other rules
// reads as no table at all.
inline constexpr std::uint32_t kEndgameLayout = 3;
constexpr std::uint32_t EndgameFormatOf(std::uint32_t layout) {
  std::uint32_t hash = 2166136261u;  // FNV-1a, a number at a time
  const auto mix = [&hash](int number) { hash = (hash ^ static_cast<std::uint32_t>(number)) * 16777619u; };
  mix(static_cast<int>(layout));
  mix(kBoxesPerRow);
  mix(kBoxes);
  mix(kSeedsPerBox);
  mix(kTotalSeeds);
  for (int n = 0; n <= kTotalSeeds; ++n) {
    mix(SowingSteps(n));
    mix(Harvests(n));
    mix(HasWon(n));
    mix(IsTie(n, kTotalSeeds - n));
    mix(FewestCapturesInPlay(n));
  }
  return hash;
}
inline constexpr std::uint32_t kEndgameFormat = EndgameFormatOf(kEndgameLayout);

// The board seen from the side to move: [0, 6) the mover's row.
using RelativeBoard = std::array<std::int8_t, kBoxes>;

RelativeBoard RelativeTo(const Position& p);
// The board turned the other way round: the other side's view.
RelativeBoard Turned(const RelativeBoard& board);
int SeedsOn(const RelativeBoard& board);

// The numbering of the positions with at most `maxSeeds` seeds on the board.
class EndgameIndex {
 public:
  explicit EndgameIndex(int maxSeeds);

  int MaxSeeds() const { return maxSeeds_; }
  std::uint64_t Count() const { return layerStart_[static_cast<std::size_t>(maxSeeds_) + 1]; }
  // Boards with exactly `seeds` on them.
  std::uint64_t Boards(int seeds) const;
  std::uint64_t LayerStart(int seeds) const { return layerStart_[static_cast<std::size_t>(seeds)]; }
  // The rank of a board among those of its seed count, in the order of
  // FirstBoard/NextBoard.
  std::uint32_t Rank(const RelativeBoard& board, int seeds) const;
  RelativeBoard Unrank(std::uint32_t rank, int seeds) const;
  // The number of a position: its board (or the board's rank) and the
  // mover's captures.
  std::uint64_t Of(const RelativeBoard& board, int seeds, int moverCaptures) const {
    return OfRank(Rank(board, seeds), seeds, moverCaptures);
  }
  std::uint64_t OfRank(std::uint32_t rank, int seeds, int moverCaptures) const {
    return layerStart_[static_cast<std::size_t>(seeds)] +
           static_cast<std::uint64_t>(rank) * static_cast<std::uint64_t>(seeds + 1) +
           static_cast<std::uint64_t>(moverCaptures - FewestCapturesInPlay(seeds));
  }

  static RelativeBoard FirstBoard(int seeds);
  // The next board of the same count; false after the last.
  static bool NextBoard(RelativeBoard& board);

 private:
  int maxSeeds_;
  std::vector<std::uint64_t> layerStart_;
  // below_[i][rest][count]: boards whose box i holds less than `count`, with
  // `rest` seeds in boxes i..11.
  std::vector<std::uint32_t> below_;
  std::uint32_t Preceding(int i, int rest, int count) const {
    const auto n = static_cast<std::size_t>(maxSeeds_) + 1;
    return below_[(static_cast<std::size_t>(i) * n + static_cast<std::size_t>(rest)) * n +
                  static_cast<std::size_t>(count)];
  }
};

struct EndgameEntry {
  int value = 0;  // the best final difference of captures for the mover
  // For a won position without a best move that captures or ends the game:
  // which of its best moves (counted in box order) leads nearer the end.
  int hint = 0;
};

// A table over memory it does not own: a file mapped into memory, or a
// vector built in the process.
//
// The file: a header of kHeaderBytes (the magic "ITUMAEND", the format, the
// seed count, the positions a block holds, the blocks, and a checksum of
// everything after the header), the blocks' offsets from the file's start
// (one more than the blocks: the last is the file's end), then the blocks.
// Each layer of seeds is cut into blocks of kBlockPositions positions (the
// last of a layer holds the rest); a block is a zstd frame, with its own
// checksum, of a symbol per position — 0 for a value of 0, else the value
// less the difference of captures on the board, plus 64 — then a hint per
// position. Probes unpack the block (a few microseconds) and keep the last
// blocks unpacked, each thread its own. The search's probes of values alone
// read them from an array of a byte a position, indexed by the position's
// number: each block's values are written there when it is first probed and
// kept as long as the table, for every thread (memory is taken by the pages
// written: at most a byte a position, 33 MB for 12 seeds, 258 MB for 15).
//
// Whatever a file holds, a probe never answers out of range: a value that no
// position of its seeds can have reads as unknown, and so does every entry
// once a block fails to unpack or `damaged` (set when the file was cut short
// under its mapping) is set.
class EndgameTable {
 public:
  static constexpr std::size_t kHeaderBytes = 64;
  static constexpr std::uint32_t kBlockPositions = 4096;

  // Checks the header, the offsets and the size; returns nullopt for
  // anything that is not a table. The checksum is ChecksumHolds's to check.
  static std::optional<EndgameTable> Over(const std::uint8_t* bytes, std::size_t size,
                                          const std::atomic<bool>* damaged = nullptr);

  int MaxSeeds() const { return index_.MaxSeeds(); }
  const EndgameIndex& Index() const { return index_; }
  // Whether the blocks add up to the header's checksum (a pass over them).
  bool ChecksumHolds() const;
  // The entry of `p` when it has at most MaxSeeds() seeds on the board and
  // the game goes on; nullopt otherwise, or when the table cannot say.
  std::optional<EndgameEntry> Probe(const Position& p) const;
  // Its value alone, the same as Probe's, read from the kept values: at
  // the first probe of a block, the block is unpacked and its values kept
  // (4 KB); afterwards, a read of memory.
  std::optional<int> ValueOf(const Position& p) const;
  std::optional<EndgameEntry> At(std::uint64_t number) const;

  // The best box of `p` (in the table, the game going on) for the side to
  // move: a best move that captures or ends the game for the winner, else
  // the one the hint names; for the others, a best move that keeps the
  // seeds on the board where there is one. 0 when the table cannot say.
  int BestBox(const Position& p) const;
  // The value of playing `box` for the mover of `p`, whose entry is in the
  // table: exact, since every move from it stays in the table or ends.
  std::optional<int> ValueOfMove(const Position& p, int box) const;

 private:
  EndgameTable(const std::uint8_t* bytes, std::size_t size, int maxSeeds, const std::atomic<bool>* damaged);
  bool Damaged() const {
    return broken_->load(std::memory_order_relaxed) ||
           (damaged_ != nullptr && damaged_->load(std::memory_order_relaxed));
  }
  // The entry of position `offset` of the layer of `seeds`, whose mover has
  // `mover` captures.
  std::optional<EndgameEntry> Entry(int seeds, std::uint64_t offset, int mover) const;
  // The unpacked block (symbols, then hints) or null.
  const std::uint8_t* Unpacked(std::uint32_t block, std::size_t positions) const;
  // Where `p` is in the table: its seeds, its mover's captures and its
  // offset in its layer; false for a position the table does not hold.
  bool Locate(const Position& p, int& seeds, int& mover, std::uint64_t& offset) const;
  // The kept value of the position `offset` of the layer of `seeds`, its
  // block unpacked now where no thread has yet; null when it cannot be kept
  // (its block unreadable, another thread unpacking it, or no memory).
  const std::uint8_t* KeptValue(int seeds, std::uint64_t offset) const;
  // The block's number in the file, and how many positions it holds.
  std::uint32_t BlockOf(int seeds, std::uint32_t block, std::size_t& positions) const;

  const std::uint8_t* bytes_;
  std::size_t size_;
  EndgameIndex index_;
  const std::atomic<bool>* damaged_;
  std::vector<std::uint32_t> firstBlock_;      // of each layer
  std::uint64_t id_;                           // this table's, for the unpacked blocks
  std::shared_ptr<std::atomic<bool>> broken_;  // a block failed to unpack
  // The values of every position, by its number, written a block at a time
  // as blocks are first probed; shared by the table's copies.
  struct Kept;
  std::shared_ptr<Kept> kept_;
};

// The symbols of a value, and back (nullopt for a symbol no position of
// `seeds` seeds whose mover has `mover` captures can have).
std::uint8_t EndgameSymbol(int value, int seeds, int mover);
std::optional<int> EndgameValueOf(std::uint8_t symbol, int seeds, int mover);
// The positions of the layer of `seeds` in the table `index`, and its blocks.
std::uint64_t EndgameLayerPositions(const EndgameIndex& index, int seeds);
std::uint32_t EndgameLayerBlocks(const EndgameIndex& index, int seeds);

// A block packed (a zstd frame with its checksum), and unpacked into exactly
// `size` bytes (false for anything else). A build without files unpacks
// nothing.
std::vector<std::uint8_t> PackEndgameBlock(const std::uint8_t* bytes, std::size_t size);
bool UnpackEndgameBlock(const std::uint8_t* frame, std::size_t frameSize, std::uint8_t* out,
                        std::size_t size);
// Whether this thread can unpack at all (it cannot when memory ran out).
bool CanUnpackEndgameBlocks();

// The checksum of a table's entries: 64 bits, a few gigabytes a second.
std::uint64_t EndgameChecksum(const std::uint8_t* bytes, std::size_t size);

// What a build hands over of each layer before packing it, for the tests:
// the values and the hints of its positions, in the index's order.
using EndgameLayerSeen =
    std::function<void(int seeds, const std::int8_t* values, const std::uint8_t* hints, std::uint64_t count)>;

// The whole table file for positions of at most `maxSeeds` seeds, solved on
// at most `threads` threads (fewer where no more can start; the most used in
// `threadsUsed`). Throws std::runtime_error when a count overflows,
// std::bad_alloc when memory runs out.
std::vector<std::uint8_t> BuildEndgameTable(int maxSeeds, int threads, int* threadsUsed = nullptr,
                                            const EndgameLayerSeen& seen = nullptr);

// The seed count of the table the program builds and uses.
inline constexpr int kPlayersEndgameSeeds = 12;

// Where the program keeps its table: $XDG_CACHE_HOME/ituma, else
// ~/.cache/ituma; empty where there is neither.
std::string EndgameCacheFolder();
// "endgame-N.tbl": the file of the table of N seeds.
std::string EndgameFileName(int maxSeeds);

class MappedFile;

inline constexpr int kAnySeeds = -1;

// A table file mapped into memory and checked: a regular file (never a
// FIFO or a device, which are not even read), its header that of a table of
// `maxSeeds` seeds and of the file's size, its checksum whole. A file cut
// short later leaves the table unable to say, never a fault.
class EndgameFile {
 public:
  // Null, with the reason in `why`, for anything else. kAnySeeds takes the
  // table of any seed count.
  static std::unique_ptr<EndgameFile> Open(const std::string& path, int maxSeeds, std::string& why);
  ~EndgameFile();
  EndgameFile(const EndgameFile&) = delete;
  EndgameFile& operator=(const EndgameFile&) = delete;

  const EndgameTable& Table() const { return table_; }
  // Whether the file was cut short under the program since it was checked.
  bool Damaged() const;

 private:
  EndgameFile(std::unique_ptr<MappedFile> file, EndgameTable table);
  std::unique_ptr<MappedFile> file_;
  EndgameTable table_;
};

// The largest table found whole in the cache folder (endgame-N.tbl, N from
// kLargestLookedFor down), opened once for the whole run at its first use;
// null when there is none (or in a build without files).
inline constexpr int kLargestLookedFor = 15;
const EndgameTable* InstalledEndgameTable();

}  // namespace ituma::computer
