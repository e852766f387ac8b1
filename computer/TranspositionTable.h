// The search's memory of positions it has scored, kept across the moves of a
// game (or cleared before each): buckets of two entries, and where a new
// score needs room, the entry worth least gives way — the shallower, and the
// older by searches.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ituma::computer {

enum class Bound : std::uint8_t { Exact, Lower, Upper };

struct TableEntry {
  std::uint64_t key = 0;
  std::int32_t score = 0;
  std::int8_t depth = -1;  // -1: empty
  std::int8_t best = 0;
  Bound bound = Bound::Exact;
  std::uint8_t age = 0;  // the search that stored it
};

class TranspositionTable {
 public:
  static constexpr std::size_t kBuckets = std::size_t{1} << 17;

  // A new search begins: what earlier ones stored grows older.
  void NewSearch() { ++age_; }
  // Forgets every entry, as a new table would be.
  void Clear() {
    std::fill(buckets_.begin(), buckets_.end(), Bucket{});
    age_ = 0;
  }

  const TableEntry* Find(std::uint64_t key) const {
    const Bucket& b = BucketOf(key);
    for (const TableEntry& e : b)
      if (e.key == key) return &e;
    return nullptr;
  }

  void Store(std::uint64_t key, int score, int depth, int best, Bound bound) {
    Bucket& b = BucketOf(key);
    TableEntry* slot = &b[0];
    if (b[1].key == key) {
      slot = &b[1];
    } else if (b[0].key != key && Worth(b[1]) < Worth(b[0])) {
      slot = &b[1];
    }
    *slot =
        TableEntry{key, score, static_cast<std::int8_t>(depth), static_cast<std::int8_t>(best), bound, age_};
  }

  void Prefetch(std::uint64_t key) const { __builtin_prefetch(&BucketOf(key)); }

 private:
  // Two entries on one cache line's half.
  struct alignas(32) Bucket {
    std::array<TableEntry, 2> entries;
    TableEntry& operator[](std::size_t i) { return entries[i]; }
    const TableEntry* begin() const { return entries.data(); }
    const TableEntry* end() const { return entries.data() + entries.size(); }
  };

  // Half-moves of depth are worth keeping; each search since costs 8 of them.
  int Worth(const TableEntry& e) const { return e.depth - 8 * static_cast<std::uint8_t>(age_ - e.age); }
  const Bucket& BucketOf(std::uint64_t key) const { return buckets_[key & (kBuckets - 1)]; }
  Bucket& BucketOf(std::uint64_t key) { return buckets_[key & (kBuckets - 1)]; }

  std::vector<Bucket> buckets_ = std::vector<Bucket>(kBuckets);
  std::uint8_t age_ = 0;
};

}  // namespace ituma::computer
