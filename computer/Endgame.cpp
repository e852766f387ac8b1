// The endgame table's numbering of positions, and its reading.
#include "computer/Endgame.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "rules/Primitives.h"

namespace ituma::computer {
namespace {

std::uint64_t Binomial(int n, int k) {
  if (k < 0 || k > n) return 0;
  std::uint64_t c = 1;
  for (int i = 1; i <= k; ++i) c = c * static_cast<std::uint64_t>(n - k + i) / static_cast<std::uint64_t>(i);
  return c;
}

// Boards of `seeds` seeds in `boxes` boxes.
std::uint64_t Compositions(int seeds, int boxes) { return Binomial(seeds + boxes - 1, boxes - 1); }

#ifndef __EMSCRIPTEN__
std::uint32_t Read32(const std::uint8_t* p) {
  std::uint32_t v = 0;
  std::memcpy(&v, p, sizeof v);
  return v;
}
#endif

std::uint64_t Read64(const std::uint8_t* p) {
  std::uint64_t v = 0;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Whether `value` is a final difference that a position of `seeds` seeds,
// whose mover has `mover` captures, can come to (or 0, a game that never
// ends): each side ends with its captures and at most the seeds left.
bool Possible(int value, int seeds, int mover) {
  const int now = mover - (kTotalSeeds - seeds - mover);
  return value == 0 || (value >= now - seeds && value <= now + seeds);
}

}  // namespace

std::string EndgameFileName(int maxSeeds) { return "endgame-" + std::to_string(maxSeeds) + ".tbl"; }

std::uint64_t EndgameChecksum(const std::uint8_t* bytes, std::size_t size) {
  // Four lanes of multiply and rotate over 8-byte words, then the tail.
  constexpr std::uint64_t kOdd1 = 0x9E3779B185EBCA87u;
  constexpr std::uint64_t kOdd2 = 0xC2B2AE3D27D4EB4Fu;
  const auto mix = [](std::uint64_t acc, std::uint64_t word) {
    return std::rotl(acc + word * kOdd2, 31) * kOdd1;
  };
  std::uint64_t lane[4] = {kOdd1, kOdd2, ~kOdd1, ~kOdd2};
  std::size_t at = 0;
  for (; at + 32 <= size; at += 32)
    for (std::size_t k = 0; k < 4; ++k) lane[k] = mix(lane[k], Read64(bytes + at + 8 * k));
  std::uint64_t hash = size;
  for (const std::uint64_t l : lane) hash = mix(hash ^ l, l);
  for (; at < size; ++at) hash = mix(hash, bytes[at]);
  hash ^= hash >> 29;
  hash *= kOdd2;
  return hash ^ (hash >> 32);
}

RelativeBoard RelativeTo(const Position& p) {
  if (p.toMove == Side::South) return p.box;
  return Turned(p.box);
}

RelativeBoard Turned(const RelativeBoard& board) {
  RelativeBoard t{};
  for (std::size_t i = 0; i < t.size(); ++i) t[i] = board[(i + kBoxesPerRow) % t.size()];
  return t;
}

int SeedsOn(const RelativeBoard& board) {
  int seeds = 0;
  for (const auto count : board) seeds += count;
  return seeds;
}

EndgameIndex::EndgameIndex(int maxSeeds) : maxSeeds_(maxSeeds) {
  layerStart_.assign(static_cast<std::size_t>(maxSeeds) + 2, 0);
  for (int b = 0; b <= maxSeeds; ++b)
    layerStart_[static_cast<std::size_t>(b) + 1] =
        layerStart_[static_cast<std::size_t>(b)] + Boards(b) * static_cast<std::uint64_t>(b + 1);
  const auto n = static_cast<std::size_t>(maxSeeds) + 1;
  below_.assign(static_cast<std::size_t>(kBoxes) * n * n, 0);
  for (int i = 0; i < kBoxes; ++i) {
    for (int rest = 0; rest <= maxSeeds; ++rest) {
      std::uint64_t sum = 0;
      for (int count = 0; count <= rest; ++count) {
        below_[(static_cast<std::size_t>(i) * n + static_cast<std::size_t>(rest)) * n +
               static_cast<std::size_t>(count)] = static_cast<std::uint32_t>(sum);
        // Box i holds `count`: the boxes after it share the rest.
        sum += i == kBoxes - 1 ? (count == rest ? 1 : 0) : Compositions(rest - count, kBoxes - 1 - i);
      }
    }
  }
}

std::uint64_t EndgameIndex::Boards(int seeds) const { return Compositions(seeds, kBoxes); }

std::uint32_t EndgameIndex::Rank(const RelativeBoard& board, int seeds) const {
  std::uint32_t rank = 0;
  int rest = seeds;
  for (int i = 0; i < kBoxes - 1; ++i) {
    const int count = board[static_cast<std::size_t>(i)];
    rank += Preceding(i, rest, count);
    rest -= count;
  }
  return rank;
}

RelativeBoard EndgameIndex::Unrank(std::uint32_t rank, int seeds) const {
  RelativeBoard board{};
  int rest = seeds;
  for (int i = 0; i < kBoxes - 1; ++i) {
    int count = 0;
    while (count < rest && Preceding(i, rest, count + 1) <= rank) ++count;
    rank -= Preceding(i, rest, count);
    board[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(count);
    rest -= count;
  }
  board[kBoxes - 1] = static_cast<std::int8_t>(rest);
  return board;
}

RelativeBoard EndgameIndex::FirstBoard(int seeds) {
  RelativeBoard board{};
  board[kBoxes - 1] = static_cast<std::int8_t>(seeds);
  return board;
}

bool EndgameIndex::NextBoard(RelativeBoard& board) {
  // The last box holds what the others leave; the rightmost box before a
  // non-empty tail takes one more seed and the tail starts again at the end.
  int tail = board[kBoxes - 1];
  for (int j = kBoxes - 2; j >= 0; --j) {
    if (tail > 0) {
      ++board[static_cast<std::size_t>(j)];
      for (int k = j + 1; k < kBoxes; ++k) board[static_cast<std::size_t>(k)] = 0;
      board[kBoxes - 1] = static_cast<std::int8_t>(tail - 1);
      return true;
    }
    tail += board[static_cast<std::size_t>(j)];
  }
  return false;
}

std::uint8_t EndgameSymbol(int value, int seeds, int mover) {
  const int now = mover - (kTotalSeeds - seeds - mover);
  return static_cast<std::uint8_t>(value == 0 ? 0 : value - now + 64);
}

std::optional<int> EndgameValueOf(std::uint8_t symbol, int seeds, int mover) {
  if (symbol == 0) return 0;
  const int now = mover - (kTotalSeeds - seeds - mover);
  const int value = symbol - 64 + now;
  if (!Possible(value, seeds, mover)) return std::nullopt;
  return value;
}

std::uint64_t EndgameLayerPositions(const EndgameIndex& index, int seeds) {
  return index.Boards(seeds) * static_cast<std::uint64_t>(seeds + 1);
}

std::uint32_t EndgameLayerBlocks(const EndgameIndex& index, int seeds) {
  const std::uint64_t k = EndgameTable::kBlockPositions;
  return static_cast<std::uint32_t>((EndgameLayerPositions(index, seeds) + k - 1) / k);
}

namespace {

std::atomic<std::uint64_t> gTables{0};

// The blocks a thread unpacked last, by their table and number.
struct UnpackedBlocks {
  static constexpr std::size_t kSlots = 1024;  // 8 MB a thread
  std::array<std::uint64_t, kSlots> key{};     // 0: empty
  std::array<std::vector<std::uint8_t>, kSlots> bytes;
};

}  // namespace

// The block states of the kept values.
enum : std::uint8_t { kNotKept, kKeeping, kKept };

struct EndgameTable::Kept {
  Kept(std::uint64_t positions, std::size_t blocks)
      // Left unwritten: the system gives an untouched page no memory.
      : values(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(positions)]),
        state(new (std::nothrow) std::atomic<std::uint8_t>[blocks]) {
    if (state == nullptr) values.reset();
    for (std::size_t b = 0; values != nullptr && b < blocks; ++b) state[b].store(kNotKept);
  }
  std::unique_ptr<std::uint8_t[]> values;  // null where the memory could not be had
  std::unique_ptr<std::atomic<std::uint8_t>[]> state;
};

EndgameTable::EndgameTable(const std::uint8_t* bytes, std::size_t size, int maxSeeds,
                           const std::atomic<bool>* damaged)
    : bytes_(bytes),
      size_(size),
      index_(maxSeeds),
      damaged_(damaged),
      id_(++gTables),
      broken_(std::make_shared<std::atomic<bool>>(false)) {
  std::uint32_t blocks = 0;
  for (int b = 0; b <= maxSeeds; ++b) {
    firstBlock_.push_back(blocks);
    blocks += EndgameLayerBlocks(index_, b);
  }
  kept_ = std::make_shared<Kept>(index_.Count(), blocks);
}

// The reading of a table, which the browser build (no files, so no table)
// leaves out: its searches are never given one.
#ifndef __EMSCRIPTEN__
std::optional<EndgameTable> EndgameTable::Over(const std::uint8_t* bytes, std::size_t size,
                                               const std::atomic<bool>* damaged) {
  if (bytes == nullptr || size < kHeaderBytes || std::memcmp(bytes, kEndgameMagic, sizeof kEndgameMagic) != 0)
    return std::nullopt;
  if (Read32(bytes + 8) != kEndgameFormat || Read32(bytes + 16) != kBlockPositions) return std::nullopt;
  const auto maxSeeds = static_cast<int>(Read32(bytes + 12));
  if (maxSeeds < 0 || maxSeeds > kEndgameMaxSeeds) return std::nullopt;
  // The blocks of the header's table, worked out before any index is made.
  std::uint64_t blocks = 0;
  for (int b = 0; b <= maxSeeds; ++b) {
    const std::uint64_t positions = Compositions(b, kBoxes) * static_cast<std::uint64_t>(b + 1);
    blocks += (positions + kBlockPositions - 1) / kBlockPositions;
  }
  if (Read32(bytes + 20) != blocks) return std::nullopt;
  const std::uint64_t offsets = kHeaderBytes + 8 * (blocks + 1);
  if (size < offsets) return std::nullopt;
  // Each block begins where the one before it ends, the first after the
  // offsets, the last ending with the file, none larger than a block can be.
  std::uint64_t at = offsets;
  for (std::uint64_t k = 0; k <= blocks; ++k) {
    const std::uint64_t next = Read64(bytes + kHeaderBytes + 8 * k);
    if (k == 0 ? next != offsets : (next < at || next - at > 4 * kBlockPositions + 1024)) return std::nullopt;
    at = next;
  }
  if (at != size) return std::nullopt;
  return EndgameTable(bytes, size, maxSeeds, damaged);
}

bool EndgameTable::ChecksumHolds() const {
  const bool holds = EndgameChecksum(bytes_ + kHeaderBytes, size_ - kHeaderBytes) == Read64(bytes_ + 24);
  return holds && !Damaged();
}

const std::uint8_t* EndgameTable::Unpacked(std::uint32_t block, std::size_t positions) const {
  thread_local UnpackedBlocks cache;
  const std::uint64_t key = (id_ << 32) | (static_cast<std::uint64_t>(block) + 1);
  const std::size_t slot = block % UnpackedBlocks::kSlots;
  std::vector<std::uint8_t>& bytes = cache.bytes[slot];
  if (cache.key[slot] == key) return Damaged() ? nullptr : bytes.data();
  cache.key[slot] = 0;
  bytes.resize(2 * positions);
  const std::uint64_t from = Read64(bytes_ + kHeaderBytes + 8 * static_cast<std::uint64_t>(block));
  const std::uint64_t to = Read64(bytes_ + kHeaderBytes + 8 * (static_cast<std::uint64_t>(block) + 1));
  const bool unpacked =
      to >= from && to <= size_ &&
      UnpackEndgameBlock(bytes_ + from, static_cast<std::size_t>(to - from), bytes.data(), bytes.size());
  if (Damaged()) return nullptr;
  if (!unpacked) {
    if (!CanUnpackEndgameBlocks()) return nullptr;  // no memory now: the table is not to blame
    broken_->store(true);
    return nullptr;
  }
  cache.key[slot] = key;
  return bytes.data();
}

std::uint32_t EndgameTable::BlockOf(int seeds, std::uint32_t block, std::size_t& positions) const {
  const std::uint64_t layer = EndgameLayerPositions(index_, seeds);
  const std::uint64_t first = static_cast<std::uint64_t>(block) * kBlockPositions;
  positions = static_cast<std::size_t>(std::min<std::uint64_t>(kBlockPositions, layer - first));
  return firstBlock_[static_cast<std::size_t>(seeds)] + block;
}

std::optional<EndgameEntry> EndgameTable::Entry(int seeds, std::uint64_t offset, int mover) const {
  const auto block = static_cast<std::uint32_t>(offset / kBlockPositions);
  std::size_t positions = 0;
  const std::uint32_t number = BlockOf(seeds, block, positions);
  const std::uint8_t* bytes = Unpacked(number, positions);
  if (bytes == nullptr) return std::nullopt;
  const auto at = static_cast<std::size_t>(offset % kBlockPositions);
  const auto value = EndgameValueOf(bytes[at], seeds, mover);
  const int hint = bytes[positions + at];
  if (!value || hint >= kBoxesPerRow) {
    broken_->store(true);
    return std::nullopt;
  }
  return EndgameEntry{*value, hint};
}

const std::uint8_t* EndgameTable::KeptValue(int seeds, std::uint64_t offset) const {
  Kept& kept = *kept_;
  if (kept.values == nullptr) return nullptr;
  std::size_t positions = 0;
  const std::uint32_t block = BlockOf(seeds, static_cast<std::uint32_t>(offset / kBlockPositions), positions);
  std::uint8_t* value = kept.values.get() + index_.LayerStart(seeds) + offset;
  std::atomic<std::uint8_t>& state = kept.state[block];
  if (state.load(std::memory_order_acquire) == kKept) return value;
  std::uint8_t was = kNotKept;
  if (!state.compare_exchange_strong(was, kKeeping, std::memory_order_acquire)) return nullptr;
  const std::uint8_t* bytes = Unpacked(block, positions);
  if (bytes == nullptr) {
    state.store(kNotKept, std::memory_order_release);
    return nullptr;
  }
  std::memcpy(value - offset % kBlockPositions, bytes, positions);
  state.store(kKept, std::memory_order_release);
  return value;
}

std::optional<EndgameEntry> EndgameTable::At(std::uint64_t number) const {
  for (int b = MaxSeeds(); b >= 0; --b) {
    if (number < index_.LayerStart(b)) continue;
    const std::uint64_t offset = number - index_.LayerStart(b);
    return Entry(b, offset,
                 static_cast<int>(offset % static_cast<std::uint64_t>(b + 1)) + FewestCapturesInPlay(b));
  }
  return std::nullopt;
}

bool EndgameTable::Locate(const Position& p, int& seeds, int& mover, std::uint64_t& offset) const {
  const RelativeBoard board = RelativeTo(p);
  seeds = SeedsOn(board);
  if (seeds > MaxSeeds() || seeds == 0) return false;
  mover = p.Captures(p.toMove);
  if (HasWon(mover) || mover < FewestCapturesInPlay(seeds)) return false;  // the game is over
  offset = index_.Of(board, seeds, mover) - index_.LayerStart(seeds);
  return true;
}

std::optional<EndgameEntry> EndgameTable::Probe(const Position& p) const {
  int seeds = 0, mover = 0;
  std::uint64_t offset = 0;
  if (!Locate(p, seeds, mover, offset)) return std::nullopt;
  return Entry(seeds, offset, mover);
}

std::optional<int> EndgameTable::ValueOf(const Position& p) const {
  int seeds = 0, mover = 0;
  std::uint64_t offset = 0;
  if (!Locate(p, seeds, mover, offset)) return std::nullopt;
  const std::uint8_t* kept = KeptValue(seeds, offset);
  if (kept == nullptr) {  // read through this thread's own blocks
    const auto entry = Entry(seeds, offset, mover);
    if (!entry) return std::nullopt;
    return entry->value;
  }
  if (Damaged()) return std::nullopt;
  const auto value = EndgameValueOf(*kept, seeds, mover);
  if (!value) broken_->store(true);
  return value;
}

namespace {

// The end of the game for the mover of `before`, when `after` (his move
// played) ends it: the final difference of captures; nullopt while it goes on.
std::optional<int> EndAfter(const Position& before, const Position& after) {
  if (TurnStatus(after) == GameStatus::Playing) return std::nullopt;
  return FinalMargin(after, before.toMove);
}

}  // namespace

std::optional<int> EndgameTable::ValueOfMove(const Position& p, int box) const {
  Position after;
  PlayMoveInto(p, after, box);
  if (const auto end = EndAfter(p, after)) return *end;
  const auto value = ValueOf(after);
  if (!value) return std::nullopt;
  return -*value;
}

int EndgameTable::BestBox(const Position& p) const {
  const auto entry = Probe(p);
  if (!entry) return 0;
  int firstExit = 0;  // the first best move that captures or ends the game
  int firstStay = 0;  // the first best move that keeps the seeds on the board
  int hinted = 0;
  int stays = 0;
  const int first = FirstOwnIndex(p.toMove);
  for (int i = first; i < first + kBoxesPerRow; ++i) {
    if (p.box[static_cast<std::size_t>(i)] == 0) continue;
    const int box = i + 1;
    Position after;
    const int harvest = PlayMoveInto(p, after, box);
    const auto end = EndAfter(p, after);
    int value = 0;
    if (end) {
      value = *end;
    } else {
      const auto v = ValueOf(after);
      if (!v) return 0;
      value = -*v;
    }
    if (value != entry->value) continue;
    if (end.has_value() || harvest > 0) {
      if (firstExit == 0) firstExit = box;
      continue;
    }
    if (firstStay == 0) firstStay = box;
    if (stays++ == entry->hint) hinted = box;
  }
  // The winner makes progress: an end or a capture, else the move nearer
  // the end; the others hold out, without a capture where they can.
  if (entry->value > 0) return firstExit != 0 ? firstExit : hinted;
  return firstStay != 0 ? firstStay : firstExit;
}

#endif  // __EMSCRIPTEN__

}  // namespace ituma::computer
