// The endgame table: for every position with at most N seeds on the board,
// the best final difference of captures for the side to move, under perfect
// play by both sides (a game that never ends is worth 0), and what makes
// progress towards it.
//
// Positions are seen from the side to move: the board is turned so that the
// mover's row comes first (boxes 1..6 for SOUTH, 7..12 for NORTH), and the
// captures are the mover's. With b seeds on the board the mover's captures
// run from 24 - b to 24 (anything else has ended the game), b + 1 cases.
//
// The progress is a count of half-moves, `depth`: the winner of a decided
// position (value > 0) has a best move that captures or ends the game, or one
// to a position of smaller depth with the same board count; the loser's best
// moves all keep it so. Played this way a won position is won, never circled.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "computer/Position.h"

namespace ituma::computer {

inline constexpr int kEndgameMaxSeeds = 20;  // the index's own limit
inline constexpr std::uint32_t kEndgameFormat = 1;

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
  // The number of a position: its board and the mover's captures.
  std::uint64_t Of(const RelativeBoard& board, int seeds, int moverCaptures) const {
    return layerStart_[static_cast<std::size_t>(seeds)] +
           static_cast<std::uint64_t>(Rank(board, seeds)) * static_cast<std::uint64_t>(seeds + 1) +
           static_cast<std::uint64_t>(moverCaptures - (24 - seeds));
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
  int depth = 0;  // half-moves of progress, see above
};

// A table over memory it does not own: a file mapped into memory, or a
// vector built in the process. Entries are 16 bits: the value + 64 in the
// low 7 bits, the depth in the high 9 (saturated at kMaxStoredDepth, which a
// build refuses to reach).
class EndgameTable {
 public:
  static constexpr int kMaxStoredDepth = 511;
  static constexpr std::size_t kHeaderBytes = 32;

  // Checks the header; returns nullopt for anything that is not a table.
  static std::optional<EndgameTable> Over(const std::uint8_t* bytes, std::size_t size);

  int MaxSeeds() const { return index_.MaxSeeds(); }
  const EndgameIndex& Index() const { return index_; }
  // The entry of `p` when it has at most MaxSeeds() seeds on the board and
  // the game goes on; nullopt otherwise.
  std::optional<EndgameEntry> Probe(const Position& p) const;
  EndgameEntry At(std::uint64_t number) const;

  // The best box of `p` (in the table, the game going on) for the side to
  // move, with the progress rule above; its value is the entry's.
  int BestBox(const Position& p) const;
  // The value of playing `box` for the mover of `p`, whose entry is in the
  // table: exact, since every move from it stays in the table or ends.
  int ValueOfMove(const Position& p, int box) const;

 private:
  EndgameTable(const std::uint8_t* entries, int maxSeeds) : entries_(entries), index_(maxSeeds) {}
  const std::uint8_t* entries_;
  EndgameIndex index_;
};

// The whole table file for positions of at most `maxSeeds` seeds, solved on
// `threads` threads. Throws std::runtime_error when a count overflows.
std::vector<std::uint8_t> BuildEndgameTable(int maxSeeds, int threads);

// The seed count of the table the program builds and uses.
inline constexpr int kPlayersEndgameSeeds = 12;

// Where the program keeps its table: $XDG_CACHE_HOME/ituma, else
// ~/.cache/ituma; empty where there is neither.
std::string EndgameCacheFolder();
std::string EndgameFileName(int maxSeeds);
// The table found in the cache folder, mapped once for the whole run; null
// when there is none (or in a build without files).
const EndgameTable* InstalledEndgameTable();

}  // namespace ituma::computer
