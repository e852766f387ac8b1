#include "computer/Search.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "rules/Primitives.h"

namespace ituma::computer {
namespace {

// Scores for the side to move: a game finished within the search is worth
// kWin less 128 a half-move it takes, plus the final difference of captures;
// a position of the endgame table is worth kTableWin plus its value when it
// is won (its negative when lost, 0 when drawn); any other position at the
// horizon is worth the difference of captures.
constexpr int kWin = 1 << 16;
constexpr int kPerPly = 128;
constexpr int kTableWin = 40000;
constexpr int kInfinity = 1 << 20;
constexpr int kDeepest = 64;

int Evaluate(const Position& p) { return p.Captures(p.toMove) - p.Captures(Opponent(p.toMove)); }

bool Finished(int score) { return score > kWin / 2 + kTableWin / 2 || score < -(kWin / 2 + kTableWin / 2); }

// The final difference of captures of a finished game for the side to move
// of `p`.
int FinalMargin(const Position& p, GameStatus status) {
  if (status == GameStatus::Tie) return 0;
  // A famine hands the rest of the board over before the captures count.
  return Evaluate(PlayIsOver(p.southCaptures, p.northCaptures) ? p : AfterFamine(p));
}

// The search's score of a finished game for the side to move of `p`, `ply`
// half-moves (at least 1) below the root.
int FinalScore(const Position& p, GameStatus status, int ply) {
  if (status == GameStatus::Tie) return 0;
  const int margin = FinalMargin(p, status);
  const bool moverWon = (status == GameStatus::SouthWon) == (p.toMove == Side::South);
  return moverWon ? kWin - kPerPly * ply + margin : -kWin + kPerPly * ply + margin;
}

int TableScore(int value) { return value > 0 ? kTableWin + value : value < 0 ? -kTableWin + value : 0; }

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
  Searcher(TranspositionTable& table, const EndgameTable* endgame, Budget budget, bool bounded)
      : table_(table),
        endgame_(endgame),
        endgameSeeds_(endgame != nullptr ? endgame->MaxSeeds() : -1),
        budget_(budget),
        bounded_(bounded),
        start_(std::chrono::steady_clock::now()) {}

  std::int64_t positions = 0;

  // A position at the search's horizon.
  int Leaf(const Position& p, int ply) {
    ++positions;
    const GameStatus status = TurnStatus(p);
    if (status != GameStatus::Playing) return FinalScore(p, status, ply);
    if (InEndgame(p))
      if (const auto known = endgame_->Probe(p)) return TableScore(known->value);
    return Evaluate(p);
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
    if (InEndgame(p) && ply > 0)
      if (const auto known = endgame_->Probe(p)) return TableScore(known->value);
    if (depth == 0) return Evaluate(p);
    // A line that comes back to a position of its own leads nowhere: a game
    // that never ends is worth 0, whatever the captures say.
    // Only nodes that look themselves up (depth >= 2) look back, and only
    // at their ancestors, which are deeper still.
    if (depth >= 2) {
      const int seeds = kTotalSeeds - p.southCaptures - p.northCaptures;
      for (int back = ply - 2; back >= 0 && pathSeeds_[static_cast<std::size_t>(back)] == seeds; back -= 2)
        if (pathKeys_[static_cast<std::size_t>(back)] == key) return 0;
      pathKeys_[static_cast<std::size_t>(ply)] = key;
      pathSeeds_[static_cast<std::size_t>(ply)] = seeds;
    }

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

  bool InEndgame(const Position& p) const {
    return kTotalSeeds - p.southCaptures - p.northCaptures <= endgameSeeds_;
  }

  TranspositionTable& table_;
  const EndgameTable* endgame_;
  int endgameSeeds_;
  std::array<std::uint64_t, kDeepest + 2> pathKeys_{};
  std::array<int, kDeepest + 2> pathSeeds_{};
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
Choice Deepen(TranspositionTable& table, const EndgameTable* endgame, const Position& p, int maxDepth,
              Budget budget, bool bounded) {
  Searcher searcher(table, endgame, budget, bounded);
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
    if (Finished(score)) break;  // the end is in sight
  }
  choice.positions = searcher.positions;
  return choice;
}

}  // namespace

Player::Player(int level, Budget budget, std::uint32_t seed)
    : level_(std::clamp(level, kMinLevel, kMaxLevel)),
      budget_(budget),
      rng_(seed),
      endgame_(nullptr),
      findInstalled_(true) {}

Player::Player(int level, Budget budget, std::uint32_t seed, const EndgameTable* endgame)
    : level_(std::clamp(level, kMinLevel, kMaxLevel)),
      budget_(budget),
      rng_(seed),
      endgame_(endgame),
      findInstalled_(false) {}

const EndgameTable* Player::Endgame() {
  if (findInstalled_) {
    endgame_ = InstalledEndgameTable();
    findInstalled_ = false;
  }
  return endgame_;
}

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
  if (level_ == 3 || level_ == 4) {
    choice = Deepen(*table_, nullptr, p, level_ == 3 ? 4 : 8, budget_, false);
    choice.score = CaptureValue(choice.score);
    return choice;
  }
  const EndgameTable* endgame = Endgame();
  if (const auto known = endgame != nullptr ? endgame->Probe(p) : std::nullopt) {  // the table's own move
    choice.box = endgame->BestBox(p);
    choice.score = known->value;
    choice.exact = true;
    if (choice.box != 0) return choice;
  }
  choice = Deepen(*table_, endgame, p, kDeepest, budget_, true);
  choice.score = CaptureValue(choice.score);
  return choice;
}

std::vector<Choice> Player::ChooseAmongAll(const Position& p) {
  const EndgameTable* endgame = level_ == kMaxLevel ? Endgame() : nullptr;
  std::vector<Choice> all;
  for (const int box : PlayableBoxes(p)) {
    Choice c;
    c.box = box;
    Position after;
    PlayMoveInto(p, after, box);
    const GameStatus status = TurnStatus(after);
    if (level_ >= 3 && status != GameStatus::Playing) {  // the end: its margin, for the mover
      c.score = -FinalMargin(after, status);
      c.exact = true;
    } else if (const auto known = endgame != nullptr ? endgame->ValueOfMove(p, box) : std::nullopt) {
      c.score = *known;
      c.exact = true;
    } else if (level_ >= 3) {
      if (!table_) table_ = std::make_unique<TranspositionTable>();
      const int depth = level_ == 3 ? 3 : level_ == 4 ? 7 : kDeepest;
      const Choice reply = Deepen(*table_, endgame, after, depth, budget_, level_ == kMaxLevel);
      c.score = -CaptureValue(reply.score);
      c.depth = reply.depth + 1;
      c.positions = reply.positions;
    } else {
      c.score = HarvestOf(p, box);
    }
    all.push_back(c);
  }
  return all;
}

int CaptureValue(int score) {
  const int size = score < 0 ? -score : score;
  const int sign = score < 0 ? -1 : 1;
  if (size > kWin / 2 + kTableWin / 2) {  // finished in the search: the margin left after the plies
    const int ply = (kWin - size) / kPerPly + 1;
    return sign * (size - kWin + kPerPly * ply);
  }
  if (size > kTableWin / 2) return score - sign * kTableWin;
  return score;
}

Choice SearchToDepth(const Position& p, int depth, const EndgameTable* endgame) {
  TranspositionTable table;
  return Deepen(table, endgame, p, depth, Budget{}, false);
}

}  // namespace ituma::computer
