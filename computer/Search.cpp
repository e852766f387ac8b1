#include "computer/Search.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <random>
#include <vector>

#include "computer/MovePicker.h"
#include "computer/TranspositionTable.h"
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

int Evaluate(const Position& p) { return p.Captures(p.toMove) - p.Captures(Opponent(p.toMove)); }

bool Finished(int score) { return score > kWin / 2 + kTableWin / 2 || score < -(kWin / 2 + kTableWin / 2); }

// The search's score of a finished game for the side to move of `p`, `ply`
// half-moves (at least 1) below the root.
int FinalScore(const Position& p, GameStatus status, int ply) {
  if (status == GameStatus::Tie) return 0;
  const int margin = FinalMargin(p, p.toMove);
  const bool moverWon = (status == GameStatus::SouthWon) == (p.toMove == Side::South);
  return moverWon ? kWin - kPerPly * ply + margin : -kWin + kPerPly * ply + margin;
}

int TableScore(int value) { return value > 0 ? kTableWin + value : value < 0 ? -kTableWin + value : 0; }

// The table is probed only where at least this many half-moves remain to be
// searched: a probe of a position not probed before reads memory no cache
// holds, and the last half-moves before the horizon, where most positions
// are, are scored by the captures as they would be without a table. A
// search no deeper than that probes at every depth, its horizon included.
constexpr int kProbeDepth = 3;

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

}  // namespace

std::uint64_t Hash(const Position& p) {
  const Keys& keys = TheKeys();
  std::uint64_t h = keys.southCaptures[static_cast<std::size_t>(p.southCaptures)];
  for (std::size_t i = 0; i < p.box.size(); ++i) h ^= keys.box[i][static_cast<std::size_t>(p.box[i])];
  if (p.toMove == Side::North) h ^= keys.north;
  return h;
}

namespace {

// The monotonic clock in seconds, read straight from the system: the
// standard's steady_clock reads the same clock but throws a system_error
// where the reading fails, which brings the error categories' messages and
// printf's formatting into the browser's download.
double SecondsNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class Searcher {
 public:
  Searcher(TranspositionTable& table, const EndgameTable* endgame, Budget budget, bool bounded)
      : table_(table),
        endgame_(endgame),
        endgameSeeds_(endgame != nullptr ? endgame->MaxSeeds() : -1),
        budget_(budget),
        bounded_(bounded),
        checked_(bounded || budget.abandon != nullptr || budget.pacer != nullptr),
        start_(SecondsNow()) {}

  std::int64_t positions = 0;

  // A position at the search's horizon.
  int Leaf(const Position& p, int ply) {
    ++positions;
    const GameStatus status = TurnStatus(p);
    if (status != GameStatus::Playing) return FinalScore(p, status, ply);
    if (probeFrom_ == 0 && InEndgame(p))
      if (const auto known = endgame_->ValueOf(p)) return TableScore(*known);
    return Evaluate(p);
  }

  // `key` is Hash(p) where depth >= 2 (unused below).
  int Negamax(const Position& p, std::uint64_t key, int depth, int alpha, int beta, int ply, int* bestBox) {
    ++positions;
    if (checked_ && positions >= nextCheck_) {
      // Every 1024 positions, or more often under a smaller bound, which
      // would otherwise be overrun a thousandfold.
      nextCheck_ =
          positions + (budget_.positions > 0 ? std::min<std::int64_t>(budget_.positions, 1024) : 1024);
      CheckBudget();
      if (stopped_) return 0;
    }
    const GameStatus status = TurnStatus(p);
    if (status != GameStatus::Playing) return FinalScore(p, status, ply);
    if (depth >= probeFrom_ && InEndgame(p) && ply > 0)
      if (const auto known = endgame_->ValueOf(p)) return TableScore(*known);
    if (depth == 0) return Evaluate(p);
    // Only nodes that look themselves up (depth >= 2) look back, and only
    // at their ancestors, which are deeper still.
    if (depth >= 2 && ComesBack(p, key, ply)) return 0;

    // Near the leaves the table costs more than it saves.
    const bool useTable = depth >= 2;
    const TableEntry* entry = useTable ? table_.Find(key) : nullptr;
    int tableMove = 0;
    if (entry != nullptr) {
      tableMove = entry->best;
      if (ply > 0 && Settles(*entry, depth, alpha, beta)) return entry->score;
    }

    MovePicker moves(p, tableMove, depth >= 2);
    if (depth >= 3) {  // the children look themselves up: fetch their entries meanwhile
      for (PickedMove& m : moves) {
        m.key = Hash(m.after);
        table_.Prefetch(m.key);
      }
    }

    int bestMove = 0;
    const int best = BestOf(moves, depth, alpha, beta, ply, bestMove);
    if (stopped_) return 0;  // a score cut short: neither kept nor used
    if (useTable) {
      table_.Store(key, best, depth, bestMove,
                   best <= alpha ? Bound::Upper : (best >= beta ? Bound::Lower : Bound::Exact));
    }
    if (bestBox != nullptr) *bestBox = bestMove;
    return best;
  }

  // The best score of the moves for the mover, tried in order until one
  // reaches `beta`; `bestMove` becomes its box.
  int BestOf(MovePicker& moves, int depth, int alpha, int beta, int ply, int& bestMove) {
    int best = -kInfinity;
    bestMove = moves[0].box;
    for (int i = 0; i < moves.Count(); ++i) {
      const PickedMove& m = moves[i];
      int score = 0;
      if (depth == 1) {
        score = -Leaf(m.after, ply + 1);
      } else if (i == 0) {
        score = -Negamax(m.after, m.key, depth - 1, -beta, -alpha, ply + 1, nullptr);
      } else {  // the first move is likely best: prove the others worse with a null window
        score = -Negamax(m.after, m.key, depth - 1, -alpha - 1, -alpha, ply + 1, nullptr);
        if (score > alpha && score < beta && !stopped_)
          score = -Negamax(m.after, m.key, depth - 1, -beta, -alpha, ply + 1, nullptr);
      }
      if (stopped_) return 0;
      if (score > best) {
        best = score;
        bestMove = m.box;
      }
      if (best > alpha) alpha = best;
      if (alpha >= beta) break;
    }
    return best;
  }

  // Every playable box of the root `p` scored by a search `depth` half-moves
  // deep, each with a full window, in the order the search tries them.
  std::vector<Choice> ScoreRoot(const Position& p, std::uint64_t key, int depth) {
    ++positions;
    pathKeys_[0] = key;
    pathSeeds_[0] = kTotalSeeds - p.southCaptures - p.northCaptures;
    const TableEntry* entry = table_.Find(key);
    MovePicker moves(p, entry != nullptr ? entry->best : 0, true);
    std::vector<Choice> scored;
    int best = -kInfinity, bestMove = 0;
    for (PickedMove& m : moves) {
      Choice c;
      c.box = m.box;
      c.depth = depth;
      if (depth == 1) {
        c.score = -Leaf(m.after, 1);
      } else {
        m.key = Hash(m.after);
        c.score = -Negamax(m.after, m.key, depth - 1, -kInfinity, kInfinity, 1, nullptr);
        if (stopped_) return {};
      }
      if (c.score > best) {
        best = c.score;
        bestMove = m.box;
      }
      scored.push_back(c);
    }
    table_.Store(key, best, depth, bestMove, Bound::Exact);
    return scored;
  }

  // A search `depth` half-moves deep from the root begins.
  void Begin(int depth) { probeFrom_ = depth <= kProbeDepth ? 0 : kProbeDepth; }

  // Whether the budget ran out (or the search was abandoned) during the
  // last search: its score is then to be thrown away.
  bool Stopped() const { return stopped_; }

 private:
  // A line that comes back to a position of its own leads nowhere: a game
  // that never ends is worth 0, whatever the captures say. Otherwise `p`
  // joins the path at `ply`.
  bool ComesBack(const Position& p, std::uint64_t key, int ply) {
    const int seeds = kTotalSeeds - p.southCaptures - p.northCaptures;
    for (int back = ply - 2; back >= 0 && pathSeeds_[static_cast<std::size_t>(back)] == seeds; back -= 2)
      if (pathKeys_[static_cast<std::size_t>(back)] == key) return true;
    pathKeys_[static_cast<std::size_t>(ply)] = key;
    pathSeeds_[static_cast<std::size_t>(ply)] = seeds;
    return false;
  }

  // Whether a stored score answers a search of `depth` in (alpha, beta).
  static bool Settles(const TableEntry& e, int depth, int alpha, int beta) {
    if (e.depth < depth) return false;
    return e.bound == Bound::Exact || (e.bound == Bound::Lower && e.score >= beta) ||
           (e.bound == Bound::Upper && e.score <= alpha);
  }

  // The search ends by returning at once from every level once stopped_ is
  // set, not by an exception: the browser build catches none, which keeps
  // its download small.
  void CheckBudget() {
    if (budget_.pacer != nullptr) budget_.pacer->Pace();
    if (budget_.abandon != nullptr && budget_.abandon->load(std::memory_order_relaxed)) stopped_ = true;
    if (!bounded_) return;
    if (budget_.positions > 0) {
      if (positions >= budget_.positions) stopped_ = true;
      return;
    }
    if (SecondsNow() - start_ >= budget_.seconds) stopped_ = true;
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
  bool checked_;  // bounded, abandoned from another thread, or paced
  std::int64_t nextCheck_ = 0;
  bool stopped_ = false;
  int probeFrom_ = 0;  // the fewest half-moves left where the table is probed
  double start_;       // SecondsNow() when the search began
};

}  // namespace

std::vector<int> PlayableBoxes(const Position& p) {
  std::vector<int> boxes;
  const int first = FirstOwnIndex(p.toMove);
  for (int i = first; i < first + kBoxesPerRow; ++i) {
    if (p.box[static_cast<std::size_t>(i)] != 0) boxes.push_back(i + 1);
  }
  return boxes;
}

Choice Deepen(TranspositionTable& table, const EndgameTable* endgame, const Position& p, int maxDepth,
              Budget budget, bool bounded) {
  table.NewSearch();
  Searcher searcher(table, endgame, budget, bounded);
  Choice choice;
  choice.box = PlayableBoxes(p).front();
  for (int depth = 1; depth <= maxDepth; ++depth) {
    int box = 0;
    searcher.Begin(depth);
    const int score = searcher.Negamax(p, Hash(p), depth, -kInfinity, kInfinity, 0, &box);
    if (searcher.Stopped()) break;
    choice.box = box;
    choice.score = score;
    choice.depth = depth;
    if (Finished(score)) break;  // the end is in sight
  }
  choice.positions = searcher.positions;
  return choice;
}

// Scores every playable box, deepening one half-move at a time up to
// `maxDepth` within `positions` (0: no bound); the last completed depth's
// scores stand.
std::vector<Choice> ScoreEveryBox(TranspositionTable& table, const EndgameTable* endgame, const Position& p,
                                  int maxDepth, std::int64_t positions, const std::atomic<bool>* abandon,
                                  Pacer* pacer) {
  table.NewSearch();
  Searcher searcher(table, endgame, Budget{0.0, positions, abandon, pacer}, positions > 0);
  const std::uint64_t key = Hash(p);
  std::vector<Choice> scored;
  for (int depth = 1; depth <= maxDepth; ++depth) {
    searcher.Begin(depth);
    std::vector<Choice> deeper = searcher.ScoreRoot(p, key, depth);
    if (searcher.Stopped()) break;
    scored = std::move(deeper);
    if (std::all_of(scored.begin(), scored.end(), [](const Choice& c) { return Finished(c.score); })) break;
  }
  for (Choice& c : scored) c.positions = searcher.positions;
  return scored;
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
