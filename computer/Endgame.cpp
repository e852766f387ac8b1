// The endgame table's numbering of positions, and its reading.
#include "computer/Endgame.h"

#include <bit>
#include <cstring>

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

std::uint32_t Read32(const std::uint8_t* p) {
  std::uint32_t v = 0;
  std::memcpy(&v, p, sizeof v);
  return v;
}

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
  for (std::size_t i = 0; i < t.size(); ++i) t[i] = board[(i + 6) % t.size()];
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

std::optional<EndgameTable> EndgameTable::Over(const std::uint8_t* bytes, std::size_t size,
                                               const std::atomic<bool>* damaged) {
  if (bytes == nullptr || size < kHeaderBytes || std::memcmp(bytes, kEndgameMagic, sizeof kEndgameMagic) != 0)
    return std::nullopt;
  if (Read32(bytes + 8) != kEndgameFormat) return std::nullopt;
  const auto maxSeeds = static_cast<int>(Read32(bytes + 12));
  if (maxSeeds < 0 || maxSeeds > kEndgameMaxSeeds) return std::nullopt;
  // The size of the header's table, worked out before any index is made.
  std::uint64_t count = 0;
  for (int b = 0; b <= maxSeeds; ++b) count += Compositions(b, kBoxes) * static_cast<std::uint64_t>(b + 1);
  if (size != kHeaderBytes + 2 * count) return std::nullopt;
  return EndgameTable(bytes, size, maxSeeds, damaged);
}

bool EndgameTable::ChecksumHolds() const {
  const bool holds = EndgameChecksum(bytes_ + kHeaderBytes, size_ - kHeaderBytes) == Read64(bytes_ + 16);
  return holds && !Damaged();
}

std::optional<EndgameEntry> EndgameTable::At(std::uint64_t number) const {
  std::uint16_t word = 0;
  std::memcpy(&word, bytes_ + kHeaderBytes + 2 * number, sizeof word);
  if (Damaged()) return std::nullopt;
  return EndgameEntry{static_cast<int>(word & 0x7f) - 64, static_cast<int>(word >> 7)};
}

std::optional<EndgameEntry> EndgameTable::Probe(const Position& p) const {
  const RelativeBoard board = RelativeTo(p);
  const int seeds = SeedsOn(board);
  if (seeds > MaxSeeds() || seeds == 0) return std::nullopt;
  const int mover = p.Captures(p.toMove);
  if (mover > 24 || mover < 24 - seeds) return std::nullopt;  // the game is over
  const auto entry = At(index_.Of(board, seeds, mover));
  if (!entry || !Possible(entry->value, seeds, mover)) return std::nullopt;
  return entry;
}

namespace {

// The end of the game for the mover of `before`, when `after` (his move
// played) ends it: the final difference of captures; nullopt while it goes on.
std::optional<int> EndAfter(const Position& before, const Position& after) {
  const GameStatus status = TurnStatus(after);
  if (status == GameStatus::Playing) return std::nullopt;
  Position last = after;
  const int first = FirstOwnIndex(after.toMove);
  bool starved = true;
  for (int i = first; i < first + 6; ++i) starved = starved && after.box[static_cast<std::size_t>(i)] == 0;
  const bool overByCaptures = after.southCaptures > 24 || after.northCaptures > 24 ||
                              (after.southCaptures == 24 && after.northCaptures == 24);
  if (!overByCaptures && starved) last = AfterFamine(after);
  return last.Captures(before.toMove) - last.Captures(Opponent(before.toMove));
}

}  // namespace

std::optional<int> EndgameTable::ValueOfMove(const Position& p, int box) const {
  Position after;
  PlayMoveInto(p, after, box);
  if (const auto end = EndAfter(p, after)) return *end;
  const auto entry = Probe(after);
  if (!entry) return std::nullopt;
  return -entry->value;
}

int EndgameTable::BestBox(const Position& p) const {
  int bestBox = 0;
  int bestValue = 0;
  bool bestExits = false;
  int bestDepth = 0;
  const int first = FirstOwnIndex(p.toMove);
  for (int i = first; i < first + 6; ++i) {
    if (p.box[static_cast<std::size_t>(i)] == 0) continue;
    const int box = i + 1;
    Position after;
    const int harvest = PlayMoveInto(p, after, box);
    const auto end = EndAfter(p, after);
    int value = 0;
    int depth = 0;
    if (end) {
      value = *end;
    } else {
      const auto e = Probe(after);
      if (!e) return 0;
      value = -e->value;
      depth = e->depth;
    }
    const bool exits = end.has_value() || harvest > 0;
    bool better = bestBox == 0 || value > bestValue;
    if (!better && value == bestValue) {
      if (value > 0) {  // the winner makes progress: an end or a capture, else the nearest
        better = (exits && !bestExits) || (exits == bestExits && !exits && depth < bestDepth);
      } else {  // the others hold out: the longest way, without a capture
        better = (!exits && bestExits) || (exits == bestExits && !exits && depth > bestDepth);
      }
    }
    if (better) {
      bestBox = box;
      bestValue = value;
      bestExits = exits;
      bestDepth = depth;
    }
  }
  return bestBox;
}

}  // namespace ituma::computer
