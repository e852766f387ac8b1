#include "computer/Search.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

namespace ituma::computer {
namespace {

constexpr int kWin = 10000;  // a won game, less the half-moves it takes
constexpr int kInfinity = 1 << 20;
constexpr int kDeepest = 64;

int Evaluate(const Position& p) { return p.Captures(p.toMove) - p.Captures(Opponent(p.toMove)); }

// The score of a finished game for the side to move of `p`.
int FinalScore(const Position& p, GameStatus status, int ply) {
  if (status == GameStatus::Tie) return 0;
  const bool moverWon = (status == GameStatus::SouthWon) == (p.toMove == Side::South);
  return moverWon ? kWin - ply : -kWin + ply;
}

// Zobrist keys: a box count, the captures of SOUTH, the side to move.
struct Keys {
  std::array<std::array<std::uint64_t, kTotalSeeds + 1>, kBoxes> box{};
  std::array<std::uint64_t, kTotalSeeds + 1> southCaptures{};
  std::uint64_t north = 0;
  Keys() {
    std::mt19937_64 rng(0x17a5eedULL);
    for (auto& counts : box)
      for (auto& k : counts) k = rng();
    for (auto& k : southCaptures) k = rng();
    north = rng();
  }
};
const Keys& TheKeys() {
  static const Keys keys;
  return keys;
}

std::uint64_t Hash(const Position& p) {
  const Keys& keys = TheKeys();
  std::uint64_t h = keys.southCaptures[static_cast<std::size_t>(p.southCaptures)];
  for (std::size_t i = 0; i < p.box.size(); ++i) h ^= keys.box[i][static_cast<std::size_t>(p.box[i])];
  if (p.toMove == Side::North) h ^= keys.north;
  return h;
}

enum class Bound : std::uint8_t { Exact, Lower, Upper };

struct Entry {
  std::uint64_t key = 0;
  std::int32_t score = 0;
  std::int8_t depth = -1;
  std::int8_t best = 0;
  Bound bound = Bound::Exact;
};

struct Stopped {};

}  // namespace

struct TranspositionTable {
  static constexpr std::size_t kSize = std::size_t{1} << 18;
  std::vector<Entry> entries = std::vector<Entry>(kSize);
  Entry& At(std::uint64_t key) { return entries[key & (kSize - 1)]; }
};

namespace {

class Searcher {
 public:
  Searcher(TranspositionTable& table, Budget budget, bool bounded)
      : table_(table), budget_(budget), bounded_(bounded), start_(std::chrono::steady_clock::now()) {}

  std::int64_t positions = 0;

  // A position at the search's horizon.
  int Leaf(const Position& p, int ply) {
    ++positions;
    const GameStatus status = TurnStatus(p);
    return status != GameStatus::Playing ? FinalScore(p, status, ply) : Evaluate(p);
  }

  // `key` is Hash(p) where depth >= 2 (unused below).
  int Negamax(const Position& p, std::uint64_t key, int depth, int alpha, int beta, int ply, int* bestBox) {
    ++positions;
    if (bounded_ && positions >= nextCheck_) {
      nextCheck_ = positions + 1024;
      CheckBudget();
    }
    const GameStatus status = TurnStatus(p);
    if (status != GameStatus::Playing) return FinalScore(p, status, ply);
    if (depth == 0) return Evaluate(p);

    // Near the leaves the table costs more than it saves.
    const bool useTable = depth >= 2;
    Entry* entry = useTable ? &table_.At(key) : nullptr;
    int ttBest = 0;
    if (entry != nullptr && entry->key == key) {
      ttBest = entry->best;
      if (entry->depth >= depth && ply > 0) {
        if (entry->bound == Bound::Exact) return entry->score;
        if (entry->bound == Bound::Lower && entry->score >= beta) return entry->score;
        if (entry->bound == Bound::Upper && entry->score <= alpha) return entry->score;
      }
    }

    // The moves, the table's best first, then the larger harvests.
    struct Move {
      int box;
      int harvest;
      std::uint64_t key;
      Position after;
    };
    std::array<Move, 6> moves;  // only the first `count` are set
    int count = 0;
    const int first = FirstOwnIndex(p.toMove);
    for (int i = first; i < first + 6; ++i) {
      if (p.box[static_cast<std::size_t>(i)] == 0) continue;
      Move& m = moves[static_cast<std::size_t>(count++)];
      m.box = i + 1;
      m.harvest = PlayMoveInto(p, m.after, m.box) + (m.box == ttBest ? 100 : 0);
      if (depth >= 3) {  // the child looks itself up: fetch its entry meanwhile
        m.key = Hash(m.after);
        __builtin_prefetch(&table_.At(m.key));
      } else {
        m.key = 0;
      }
    }
    if (depth >= 2) {  // an insertion sort: stable, and no buffer for six moves
      for (int i = 1; i < count; ++i) {
        const Move m = moves[static_cast<std::size_t>(i)];
        int k = i;
        for (; k > 0 && moves[static_cast<std::size_t>(k - 1)].harvest < m.harvest; --k) {
          moves[static_cast<std::size_t>(k)] = moves[static_cast<std::size_t>(k - 1)];
        }
        moves[static_cast<std::size_t>(k)] = m;
      }
    }

    const int alphaIn = alpha;
    int best = -kInfinity;
    int bestMove = moves[0].box;
    for (int i = 0; i < count; ++i) {
      const Move& m = moves[static_cast<std::size_t>(i)];
      int score = 0;
      if (depth == 1) {
        score = -Leaf(m.after, ply + 1);
      } else if (i == 0) {
        score = -Negamax(m.after, m.key, depth - 1, -beta, -alpha, ply + 1, nullptr);
      } else {  // the first move is likely best: prove the others worse with a null window
        score = -Negamax(m.after, m.key, depth - 1, -alpha - 1, -alpha, ply + 1, nullptr);
        if (score > alpha && score < beta)
          score = -Negamax(m.after, m.key, depth - 1, -beta, -alpha, ply + 1, nullptr);
      }
      if (score > best) {
        best = score;
        bestMove = moves[static_cast<std::size_t>(i)].box;
      }
      if (best > alpha) alpha = best;
      if (alpha >= beta) break;
    }

    if (entry != nullptr) {
      entry->key = key;
      entry->score = best;
      entry->depth = static_cast<std::int8_t>(depth);
      entry->best = static_cast<std::int8_t>(bestMove);
      entry->bound = best <= alphaIn ? Bound::Upper : (best >= beta ? Bound::Lower : Bound::Exact);
    }
    if (bestBox != nullptr) *bestBox = bestMove;
    return best;
  }

 private:
  void CheckBudget() {
    if (budget_.positions > 0) {
      if (positions >= budget_.positions) throw Stopped{};
      return;
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start_;
    if (spent.count() >= budget_.seconds) throw Stopped{};
  }

  TranspositionTable& table_;
  Budget budget_;
  bool bounded_;
  std::int64_t nextCheck_ = 0;
  std::chrono::steady_clock::time_point start_;
};

std::vector<int> PlayableBoxes(const Position& p) {
  std::vector<int> boxes;
  const int first = FirstOwnIndex(p.toMove);
  for (int i = first; i < first + 6; ++i) {
    if (p.box[static_cast<std::size_t>(i)] != 0) boxes.push_back(i + 1);
  }
  return boxes;
}

// Deepens one half-move at a time up to `maxDepth`; with a budget, the last
// completed depth's move stands when the budget runs out.
Choice Deepen(TranspositionTable& table, const Position& p, int maxDepth, Budget budget, bool bounded) {
  Searcher searcher(table, budget, bounded);
  Choice choice;
  choice.box = PlayableBoxes(p).front();
  for (int depth = 1; depth <= maxDepth; ++depth) {
    int box = 0;
    int score = 0;
    try {
      score = searcher.Negamax(p, Hash(p), depth, -kInfinity, kInfinity, 0, &box);
    } catch (const Stopped&) {
      break;
    }
    choice.box = box;
    choice.score = score;
    choice.depth = depth;
    if (score >= kWin - kDeepest || score <= -kWin + kDeepest) break;  // the end is in sight
  }
  choice.positions = searcher.positions;
  return choice;
}

}  // namespace

Player::Player(int level, Budget budget, std::uint32_t seed)
    : level_(std::clamp(level, kMinLevel, kMaxLevel)), budget_(budget), rng_(seed) {}

Player::~Player() = default;

Choice Player::Choose(const Position& p) {
  const std::vector<int> boxes = PlayableBoxes(p);
  Choice choice;
  switch (level_) {
    case 1: {
      std::uniform_int_distribution<std::size_t> pick(0, boxes.size() - 1);
      choice.box = boxes[pick(rng_)];
      return choice;
    }
    case 2: {
      int most = -1;
      for (int box : boxes) {
        const int harvest = HarvestOf(p, box);
        if (harvest > most) {  // ties keep the lowest box
          most = harvest;
          choice.box = box;
        }
      }
      choice.score = most;
      return choice;
    }
    default:
      break;
  }
  if (!table_) table_ = std::make_unique<TranspositionTable>();
  if (level_ == 3) return Deepen(*table_, p, 4, budget_, false);
  if (level_ == 4) return Deepen(*table_, p, 8, budget_, false);
  return Deepen(*table_, p, kDeepest, budget_, true);
}

Choice SearchToDepth(const Position& p, int depth) {
  TranspositionTable table;
  return Deepen(table, p, depth, Budget{}, false);
}

}  // namespace ituma::computer
