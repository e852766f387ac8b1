// The levels and the player that plays them.
#include "computer/Player.h"

#include <algorithm>
#include <array>

namespace ituma::computer {
namespace {

// Levels 1 to 4 (the strongest is the player's whole budget). The first two
// look one and two half-moves ahead, as a person does who takes the largest
// harvest, or who also minds the reply; the next two search towards the
// endgame table within a number of positions. Each plays below its best on a
// share of its turns. Set with ituma_tournament against its reference
// players and each other (docs/computer.md): level 1 about even against the
// greedy player, level 2 against two-ply, and levels 3 and 4 splitting the
// gap from level 2 to the strongest, which is wider than three steps of
// three games in four.
constexpr std::array<Level, kMaxLevel - 1> kLevels = {{
    {1, 0, true, 500},
    {2, 0, true, 250},
    {kDeepest, 10000, true, 170},
    {kDeepest, 300000, true, 50},
}};

// A 64-bit mix (splitmix64's finaliser): nearby hashes land far apart.
std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

}  // namespace

const Level& LevelOf(int level) {
  // Level n sits at index n - 1. A number out of range takes the nearest entry, so kMaxLevel gets
  // the settings of the level below it.
  return kLevels[static_cast<std::size_t>(std::clamp(level, kMinLevel, kMaxLevel - 1) - 1)];
}

bool PlaysImperfectly(const Level& level, int number, const Position& p) {
  // The number shifts the hash before the mixing, so that each level has its own draw in the same
  // position.
  const std::uint64_t draw = Mix(Hash(p) + 0x9e3779b97f4a7c15ULL * static_cast<std::uint64_t>(number));
  // The draw falls in 0..999: with a share of 270, draws 0 to 269 play below the best, about 27
  // turns in 100.
  return static_cast<int>(draw % 1000) < level.imperfectPerMille;
}

// Scores 5, 9, 9, 7 give index 1, or 3 when imperfect. In the second loop below == best means that
// nothing lower was found yet, so equal scores return the best itself. An empty list gives 0, so a
// caller that indexes with the result needs at least one box.
std::size_t PickAmong(const std::vector<Choice>& scored, bool imperfect) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < scored.size(); ++i)
    if (scored[i].score > scored[best].score) best = i;
  if (!imperfect) return best;
  std::size_t below = best;
  for (std::size_t i = 0; i < scored.size(); ++i) {
    if (scored[i].score >= scored[best].score) continue;
    if (below == best || scored[i].score > scored[below].score) below = i;
  }
  return below;
}

Player::Player(int level, Budget budget)
    : number_(std::clamp(level, kMinLevel, kMaxLevel)),
      level_(LevelOf(number_)),
      budget_(budget),
      endgame_(nullptr),
      findInstalled_(true) {}

// The table given is final: null here means playing without one, not looking for the installed
// one.
Player::Player(int level, Budget budget, const EndgameTable* endgame)
    : number_(std::clamp(level, kMinLevel, kMaxLevel)),
      level_(LevelOf(number_)),
      budget_(budget),
      endgame_(endgame),
      findInstalled_(false) {}

Player::Player(int number, const Level& settings, const EndgameTable* endgame)
    : number_(number), level_(settings), tried_(true), budget_(), endgame_(endgame), findInstalled_(false) {}

Player::~Player() = default;

const EndgameTable* Player::Endgame() {
  if (findInstalled_) {
    // Looked for at the first need, not at construction; the flag drops even when null comes back,
    // so this player asks once.
    endgame_ = InstalledEndgameTable();
    findInstalled_ = false;
  }
  return endgame_;
}

std::int64_t Player::Positions() const {
  // The tighter bound wins, with 0 as none: a budget of 50000 under a level of 300000 gives 50000,
  // a budget of 0 gives 300000.
  const std::int64_t budget = budget_.positions;
  if (budget > 0 && (level_.positions == 0 || budget < level_.positions)) return budget;
  return level_.positions;
}

TranspositionTable& Player::Table() {
  if (!table_) table_ = std::make_unique<TranspositionTable>();
  return *table_;
}

Choice Player::Choose(const Position& p, const std::atomic<bool>* abandon, Pacer* pacer) {
  if (Strongest()) {
    const EndgameTable* endgame = Endgame();
    if (const auto known = endgame != nullptr ? endgame->Probe(p) : std::nullopt) {  // the table's own move
      Choice choice;
      choice.box = endgame->BestBox(p);
      choice.score = known->value;
      choice.exact = true;
      if (choice.box != 0) return choice;
    }
    Budget budget = budget_;
    budget.abandon = abandon;
    budget.pacer = pacer;
    Choice choice = Deepen(Table(), endgame, p, kDeepest, budget, true);
    choice.score = CaptureValue(choice.score);
    return choice;
  }
  // Each move searched afresh: what earlier moves' searches kept would
  // change the scores within the level's bound, and the level would play a
  // position by how the game came to it.
  const EndgameTable* endgame = level_.endgame ? Endgame() : nullptr;
  Table().Clear();
  const std::vector<Choice> scored =
      ScoreEveryBox(Table(), endgame, p, level_.depth, Positions(), abandon, pacer);
  Choice choice = scored[PickAmong(scored, PlaysImperfectly(level_, number_, p))];
  choice.score = CaptureValue(choice.score);
  return choice;
}

std::vector<Choice> Player::ChooseAmongAll(const Position& p) {
  std::vector<Choice> all;
  if (!Strongest()) {
    const EndgameTable* endgame = level_.endgame ? Endgame() : nullptr;
    Table().Clear();
    all = ScoreEveryBox(Table(), endgame, p, level_.depth, Positions());
    for (Choice& c : all) c.score = CaptureValue(c.score);
  } else {
    for (const int box : PlayableBoxes(p)) {
      Choice c;
      c.box = box;
      all.push_back(c);
    }
  }
  const EndgameTable* endgame = Strongest() ? Endgame() : nullptr;
  for (Choice& c : all) {
    Position after;
    PlayMoveInto(p, after, c.box);
    const GameStatus status = TurnStatus(after);
    if (status != GameStatus::Playing) {  // the end: its margin, for the mover
      c.score = FinalMargin(after, p.toMove);
      c.exact = true;
    } else if (const auto known = endgame != nullptr ? endgame->ValueOfMove(p, c.box) : std::nullopt) {
      c.score = *known;
      c.exact = true;
    } else if (Strongest()) {
      const Choice reply = Deepen(Table(), endgame, after, kDeepest, budget_, true);
      c.score = -CaptureValue(reply.score);
      c.depth = reply.depth + 1;
      c.positions = reply.positions;
    }
  }
  std::sort(all.begin(), all.end(), [](const Choice& a, const Choice& b) { return a.box < b.box; });
  return all;
}

}  // namespace ituma::computer
