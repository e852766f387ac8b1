// The endgame table's retrograde solution.
//
// Layer by layer, in rising seed count: a capture leaves the layer for a
// solved one, a move without one stays in it. In a layer of b seeds such
// moves join the positions whose mover has m captures with those whose mover
// has 48 - b - m, so each such pair is solved alone, with the values of the
// moves that capture known beforehand.
//
// In a pair the values are found from the largest magnitude down. At level
// t a position is worth t when one of its moves is worth t to it (a capture
// or end worth t, or a move to a position worth -t), and worth -t when every
// move is worth -t or less to it and one is worth -t; a position that no
// level reaches is worth 0, for neither side can force better than a game
// that never ends. Within a level the positions are found breadth first from
// their children, which gives the depth: one more than the child that
// decided them.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "computer/Endgame.h"
#include "rules/Primitives.h"

namespace ituma::computer {
namespace {

constexpr std::int8_t kUnknown = -128;
constexpr std::int8_t kNoExit = -127;
constexpr int kLargest = kTotalSeeds;

struct Solved {
  std::vector<std::int8_t> value;  // of every layer solved, by position number
  std::vector<std::uint8_t> hint;  // of the layer being solved, from its first position
  std::uint64_t hintStart = 0;
};

// The mover's position in a layer, from his side (his row first).
Position AsSouth(const RelativeBoard& board, int mover, int other) {
  Position p;
  p.box = board;
  p.southCaptures = static_cast<std::int8_t>(mover);
  p.northCaptures = static_cast<std::int8_t>(other);
  p.toMove = Side::South;
  return p;
}

class PairSolver {
 public:
  PairSolver(const EndgameIndex& index, Solved& solved, int seeds, int captures)
      : index_(index),
        solved_(solved),
        seeds_(seeds),
        boards_(static_cast<std::uint32_t>(index.Boards(seeds))) {
    captures_[0] = captures;
    captures_[1] = kTotalSeeds - seeds - captures;
    sides_ = captures_[0] == captures_[1] ? 1 : 2;
    const std::size_t nodes = static_cast<std::size_t>(boards_) * static_cast<std::size_t>(sides_);
    value_.assign(nodes, kUnknown);
    depth_.assign(nodes, 0);
    pending_.assign(nodes, 0);
    bestExit_.assign(nodes, kNoExit);
  }

  void Solve() {
    Prepare();
    for (int t = kLargest; t >= 1; --t) Level(t);
    Store();
  }

 private:
  std::uint32_t Node(std::uint32_t rank, int side) const {
    return rank * static_cast<std::uint32_t>(sides_) + static_cast<std::uint32_t>(side);
  }

  // The moves' known values and the count of moves within the pair.
  void Prepare() {
    RelativeBoard board = EndgameIndex::FirstBoard(seeds_);
    std::uint32_t rank = 0;
    do {
      for (int side = 0; side < sides_; ++side) {
        const int mover = captures_[side];
        const int other = kTotalSeeds - seeds_ - mover;
        const std::uint32_t node = Node(rank, side);
        int best = kNoExit;
        int within = 0;
        const Position p = AsSouth(board, mover, other);
        for (int i = 0; i < kBoxesPerRow; ++i) {
          if (board[static_cast<std::size_t>(i)] == 0) continue;
          Position after;
          const int harvest = PlayMoveInto(p, after, i + 1);
          if (harvest == 0) {
            ++within;
            continue;
          }
          const int mine = mover + harvest;
          int worth = 0;
          if (PlayIsOver(mine, other)) {
            worth = mine - other;  // a win's margin, or 0 for a tie
          } else {
            const RelativeBoard next = Turned(after.box);
            const int rest = seeds_ - harvest;
            worth = -solved_.value[index_.Of(next, rest, other)];
          }
          best = std::max(best, worth);
        }
        if (Starved(p)) best = FinalMargin(p, p.toMove);  // famine: he takes the rest, and it ends
        bestExit_[node] = static_cast<std::int8_t>(best);
        pending_[node] = static_cast<std::uint8_t>(within);
      }
      ++rank;
    } while (EndgameIndex::NextBoard(board));
  }

  void Decide(std::uint32_t node, int value, int depth) {
    if (depth > 0xffff) throw std::runtime_error("endgame table: a depth beyond 16 bits");
    value_[node] = static_cast<std::int8_t>(value);
    depth_[node] = static_cast<std::uint16_t>(depth);
    queue_.push_back(node);
  }

  void Level(int t) {
    queue_.clear();
    for (std::uint32_t node = 0; node < value_.size(); ++node) {
      if (value_[node] != kUnknown) continue;
      if (bestExit_[node] == t) {
        Decide(node, t, 0);
      } else if (bestExit_[node] == -t && pending_[node] == 0) {
        Decide(node, -t, 0);
      }
    }
    for (std::size_t head = 0; head < queue_.size(); ++head) {
      const std::uint32_t node = queue_[head];
      const int value = value_[node];
      const int depth = depth_[node] + 1;
      ForEachParent(node, [&](std::uint32_t parent) {
        if (value_[parent] != kUnknown) return;
        if (value == -t) {
          Decide(parent, t, depth);
        } else if (--pending_[parent] == 0 && bestExit_[parent] <= -t) {
          Decide(parent, -t, depth);
        }
      });
    }
  }

  // The positions of the pair with a move, capturing nothing, to `node`.
  template <typename Visit>
  void ForEachParent(std::uint32_t node, Visit visit) {
    const std::uint32_t rank = node / static_cast<std::uint32_t>(sides_);
    const int side = static_cast<int>(node % static_cast<std::uint32_t>(sides_));
    const int parentSide = sides_ == 1 ? 0 : 1 - side;
    const RelativeBoard child = index_.Unrank(rank, seeds_);
    // The board as the parent's mover left it, from his side.
    const RelativeBoard after = Turned(child);
    for (int start = 0; start < kBoxesPerRow; ++start) {
      if (after[static_cast<std::size_t>(start)] != 0) continue;
      int others = kLargest;  // the fewest seeds outside the starting box
      for (int i = 0; i < kBoxes; ++i)
        if (i != start) others = std::min<int>(others, after[static_cast<std::size_t>(i)]);
      for (int n = 1; n <= seeds_; ++n) {
        const int steps = SowingSteps(n);
        const int laps = steps / kBoxes;
        if (laps > others) break;
        const int last = (start + steps) % kBoxes;
        if (last >= kBoxesPerRow && Harvests(after[static_cast<std::size_t>(last)]))
          continue;  // that move captures
        const auto& lap =
            detail::kLastLap[static_cast<std::size_t>(start)][static_cast<std::size_t>(steps % kBoxes)];
        RelativeBoard before{};
        bool possible = true;
        for (int i = 0; i < kBoxes && possible; ++i) {
          if (i == start) continue;
          const int count = after[static_cast<std::size_t>(i)] - laps - lap[static_cast<std::size_t>(i)];
          possible = count >= 0;
          before[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(count);
        }
        if (!possible) continue;
        before[static_cast<std::size_t>(start)] = static_cast<std::int8_t>(n);
        visit(Node(index_.Rank(before, seeds_), parentSide));
      }
    }
  }

  // Which of the best moves of a won position, that neither capture nor
  // end the game, leads to the position that decided it (one half-move
  // nearer the end); 0 where a best move captures or ends the game, or
  // where there is no progress to make.
  std::uint8_t Hint(std::uint32_t rank, int side) const {
    const std::uint32_t node = Node(rank, side);
    const int value = value_[node];
    if (value == kUnknown || value <= 0 || depth_[node] == 0) return 0;
    const int mover = captures_[side];
    const int childSide = sides_ == 1 ? 0 : 1 - side;
    const RelativeBoard board = index_.Unrank(rank, seeds_);
    const Position p = AsSouth(board, mover, kTotalSeeds - seeds_ - mover);
    std::uint32_t children[kBoxesPerRow] = {};
    int stays = 0;
    for (int i = 0; i < kBoxesPerRow; ++i) {
      if (board[static_cast<std::size_t>(i)] == 0) continue;
      Position after;
      if (PlayMoveInto(p, after, i + 1) > 0) continue;  // a capture: none is worth the value
      const RelativeBoard child = Turned(after.box);
      const std::uint32_t next = Node(index_.Rank(child, seeds_), childSide);
      if (value_[next] == kUnknown || -value_[next] != value) continue;
      if (RowIsEmpty(child, 0)) return 0;  // the other side's row is empty: the move ends the game
      children[stays++] = next;
    }
    for (int k = 0; k < stays; ++k)
      if (depth_[children[k]] + 1 == depth_[node]) return static_cast<std::uint8_t>(k);
    throw std::logic_error("endgame table: a won position without progress");
  }

  void Store() {
    for (std::uint32_t rank = 0; rank < boards_; ++rank) {
      for (int side = 0; side < sides_; ++side) {
        const std::uint32_t node = Node(rank, side);
        const std::uint64_t number = index_.OfRank(rank, seeds_, captures_[side]);
        const bool known = value_[node] != kUnknown;
        // Undecided by every level: a game that never ends, or one that ends level.
        solved_.value[number] = known ? value_[node] : 0;
        solved_.hint[number - solved_.hintStart] = Hint(rank, side);
      }
    }
  }

  const EndgameIndex& index_;
  Solved& solved_;
  int seeds_;
  std::uint32_t boards_;
  int captures_[2] = {0, 0};
  int sides_ = 2;
  std::vector<std::int8_t> value_;
  std::vector<std::uint16_t> depth_;
  std::vector<std::uint8_t> pending_;
  std::vector<std::int8_t> bestExit_;
  std::vector<std::uint32_t> queue_;
};

template <typename Word>
void Put(std::vector<std::uint8_t>& bytes, std::size_t at, Word v) {
  std::memcpy(bytes.data() + at, &v, sizeof v);
}

// `work` on at most `threads` threads, this one among them (fewer where no
// more can start: a process limit, or no memory for a stack); returns how
// many worked. The first exception thrown in any is rethrown.
template <typename Work>
int OnThreads(int threads, Work work) {
  std::atomic<bool> failed{false};
  std::exception_ptr failure;
  auto guarded = [&] {
    try {
      work(failed);
    } catch (...) {
      if (!failed.exchange(true)) failure = std::current_exception();
    }
  };
  std::vector<std::thread> pool;
  try {
    for (int t = 1; t < threads; ++t) pool.emplace_back(guarded);
  } catch (const std::system_error&) {
  }
  guarded();
  for (auto& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
  return static_cast<int>(pool.size()) + 1;
}

// The blocks of one layer: its symbols and hints packed, `threads` at once.
std::vector<std::vector<std::uint8_t>> PackLayer(const EndgameIndex& index, const Solved& solved, int seeds,
                                                 int threads) {
  const std::uint64_t positions = EndgameLayerPositions(index, seeds);
  std::vector<std::vector<std::uint8_t>> blocks(EndgameLayerBlocks(index, seeds));
  std::atomic<std::size_t> next{0};
  OnThreads(std::min<int>(threads, static_cast<int>(blocks.size())), [&](const std::atomic<bool>& failed) {
    std::vector<std::uint8_t> symbols;
    for (std::size_t k = next++; k < blocks.size() && !failed; k = next++) {
      const std::uint64_t first = k * EndgameTable::kBlockPositions;
      const auto count =
          static_cast<std::size_t>(std::min<std::uint64_t>(EndgameTable::kBlockPositions, positions - first));
      symbols.resize(2 * count);
      for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t at = first + i;
        const int mover =
            static_cast<int>(at % static_cast<std::uint64_t>(seeds + 1)) + FewestCapturesInPlay(seeds);
        symbols[i] = EndgameSymbol(solved.value[index.LayerStart(seeds) + at], seeds, mover);
        symbols[count + i] = solved.hint[at];
      }
      blocks[k] = PackEndgameBlock(symbols.data(), symbols.size());
      // Unpacked again at once: a block is written only as it reads.
      std::vector<std::uint8_t> back(symbols.size());
      if (!CanUnpackEndgameBlocks()) throw std::bad_alloc();
      if (!UnpackEndgameBlock(blocks[k].data(), blocks[k].size(), back.data(), back.size()) ||
          back != symbols)
        throw std::runtime_error("endgame table: a block does not unpack as it was packed");
    }
  });
  return blocks;
}

}  // namespace

std::vector<std::uint8_t> BuildEndgameTable(int maxSeeds, int threads, int* threadsUsed,
                                            const EndgameLayerSeen& seen) {
  if (maxSeeds < 0 || maxSeeds > kEndgameMaxSeeds)
    throw std::runtime_error("endgame table: seeds out of range");
  const EndgameIndex index(maxSeeds);
  Solved solved;
  solved.value.assign(index.Count(), 0);
  std::vector<std::uint8_t> packed;  // the blocks, one after the other
  std::vector<std::uint64_t> offsets;
  int most = 1;
  for (int seeds = 0; seeds <= maxSeeds; ++seeds) {
    solved.hintStart = index.LayerStart(seeds);
    solved.hint.assign(EndgameLayerPositions(index, seeds), 0);
    if (seeds > 0) {
      // The pairs of the layer: m with kTotalSeeds - seeds - m, m from the
      // fewest captures in play up.
      std::vector<int> pairs;
      for (int m = FewestCapturesInPlay(seeds); m <= kTotalSeeds - seeds - m; ++m) pairs.push_back(m);
      std::atomic<std::size_t> next{0};
      const int count = std::clamp(threads, 1, static_cast<int>(pairs.size()));
      most = std::max(most, OnThreads(count, [&](const std::atomic<bool>& failed) {
                        for (std::size_t k = next++; k < pairs.size() && !failed; k = next++)
                          PairSolver(index, solved, seeds, pairs[k]).Solve();
                      }));
    }
    if (seen) {
      seen(seeds, solved.value.data() + index.LayerStart(seeds), solved.hint.data(),
           EndgameLayerPositions(index, seeds));
    }
    for (const auto& block : PackLayer(index, solved, seeds, threads)) {
      offsets.push_back(packed.size());
      packed.insert(packed.end(), block.begin(), block.end());
    }
  }
  if (threadsUsed != nullptr) *threadsUsed = most;
  const std::size_t start = EndgameTable::kHeaderBytes + 8 * (offsets.size() + 1);
  std::vector<std::uint8_t> bytes(start, 0);
  std::memcpy(bytes.data(), kEndgameMagic, sizeof kEndgameMagic);
  Put(bytes, 8, kEndgameFormat);
  Put(bytes, 12, static_cast<std::uint32_t>(maxSeeds));
  Put(bytes, 16, EndgameTable::kBlockPositions);
  Put(bytes, 20, static_cast<std::uint32_t>(offsets.size()));
  offsets.push_back(packed.size());
  for (std::size_t k = 0; k < offsets.size(); ++k)
    Put(bytes, EndgameTable::kHeaderBytes + 8 * k, static_cast<std::uint64_t>(start + offsets[k]));
  bytes.insert(bytes.end(), packed.begin(), packed.end());
  Put(bytes, 24,
      EndgameChecksum(bytes.data() + EndgameTable::kHeaderBytes, bytes.size() - EndgameTable::kHeaderBytes));
  return bytes;
}

}  // namespace ituma::computer
