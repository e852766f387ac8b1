// Plays the computer's levels against each other and prints the matrix of
// their results, or writes it into a marked block of a file (docs/computer.md).
// Usage: ituma_tournament [--games N] [--seconds S | --positions P]
//          [--threads T] [--set L=DEPTH,POSITIONS,TABLE,PERMILLE]
//          [--write FILE] [--figures FILE] [PLAYER PLAYER]...
// Each pairing plays N games (default 200): N / 2 openings (the start and
// four half-moves drawn from the opening's number), each played once with
// either level on either side. The strongest level thinks S seconds a move
// (default 1, as in the game) or P positions (as in the headless run); the
// others have their own bounds. 400 half-moves, or 100 turns without a
// harvest, without an end is a draw. The strongest level uses the endgame
// table installed in the cache folder ($XDG_CACHE_HOME) when there is one.
// --set tries other settings for a level (see computer/Levels.h). Besides the
// levels, three reference players stand for people who play by simple rules:
// random (any playable box, drawn from the position's hash), greedy (always
// the largest harvest) and two-ply (the largest harvest less the largest the
// opponent can take in reply). A report with a reference player in it goes
// between markers of its own. --figures writes each pairing's win rate as a
// line "wins-A-B: R %" for tools/write-figures to put into README.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "computer/Player.h"
#include "tools/Opening.h"

using namespace ituma;
using namespace ituma::computer;

namespace {

constexpr const char* kProgram = "ituma_tournament";
constexpr int kMoveLimit = 400;
constexpr int kQuietLimit = 200;  // half-moves without a harvest
constexpr int kOpeningMoves = 4;
constexpr int kMostThreads = 6;  // the machine is shared
constexpr const char* kBlockBegin = "<!-- ituma_tournament: begin -->";
constexpr const char* kBlockEnd = "<!-- ituma_tournament: end -->";
constexpr const char* kReferenceBegin = "<!-- ituma_tournament references: begin -->";
constexpr const char* kReferenceEnd = "<!-- ituma_tournament references: end -->";

// The reference players, numbered after the levels.
constexpr int kRandom = kMaxLevel + 1;
constexpr int kGreedy = kMaxLevel + 2;
constexpr int kTwoPly = kMaxLevel + 3;
constexpr int kPlayers = kTwoPly + 1;
constexpr std::array<const char*, 3> kReferenceNames = {"random", "greedy", "two-ply"};

bool IsReference(int player) { return player >= kRandom; }

std::string NameOf(int player) {
  return IsReference(player) ? kReferenceNames[static_cast<std::size_t>(player - kRandom)]
                             : std::to_string(player);
}

struct Settings {
  int games = 200;
  Budget budget{1.0, 0};
  int threads = kMostThreads;
  std::vector<std::pair<int, Level>> tried;  // levels with other settings
  std::string write;
  std::string figures;
};

std::unique_ptr<Player> PlayerFor(const Settings& s, int level) {
  for (const auto& [number, settings] : s.tried)
    if (number == level) return std::make_unique<Player>(number, settings, InstalledEndgameTable());
  return std::make_unique<Player>(level, s.budget);
}

// How a level plays, over all its turns: of the turns that offer a harvest,
// those it took less than the most; of the turns where some box leaves the
// opponent nothing to harvest, those it played a box that leaves him one.
struct Character {
  std::atomic<long> offered{0}, missed{0}, avoidable{0}, left{0};
};
std::array<Character, kPlayers> characters;

// The most the mover of `p` can harvest with one box.
int MostHarvest(const Position& p) {
  int most = 0;
  for (int i = FirstOwnIndex(p.toMove); i < FirstOwnIndex(p.toMove) + kBoxesPerRow; ++i)
    if (p.box[static_cast<std::size_t>(i)] != 0) most = std::max(most, HarvestOf(p, i + 1));
  return most;
}

void Observe(Character& c, const Position& p, int box) {
  int most = 0;
  bool safe = false;
  Position after;
  for (int i = FirstOwnIndex(p.toMove); i < FirstOwnIndex(p.toMove) + kBoxesPerRow; ++i) {
    if (p.box[static_cast<std::size_t>(i)] == 0) continue;
    most = std::max(most, PlayMoveInto(p, after, i + 1));
    safe = safe || (TurnStatus(after) == GameStatus::Playing && MostHarvest(after) == 0);
  }
  const int harvest = PlayMoveInto(p, after, box);
  if (most > 0) {
    ++c.offered;
    if (harvest < most) ++c.missed;
  }
  if (safe) {
    ++c.avoidable;
    if (TurnStatus(after) == GameStatus::Playing && MostHarvest(after) > 0) ++c.left;
  }
}

// A reference player's box for the mover of `p`, whose row is not empty:
// the first of the best by its rule.
int ReferenceBox(int player, const Position& p) {
  const std::vector<int> boxes = PlayableBoxes(p);
  if (player == kRandom) return boxes[static_cast<std::size_t>(Hash(p) % boxes.size())];
  int best = boxes.front(), bestValue = -1000;
  Position after;
  for (const int box : boxes) {
    int value = PlayMoveInto(p, after, box);
    if (player == kTwoPly && TurnStatus(after) == GameStatus::Playing) value -= MostHarvest(after);
    if (value > bestValue) {
      best = box;
      bestValue = value;
    }
  }
  return best;
}

// +1 when SOUTH wins, -1 when NORTH wins, 0 for a tie or a draw.
int PlayGame(const Settings& s, int southLevel, int northLevel, std::uint32_t opening) {
  Position p = tools::Opening(opening, kOpeningMoves);
  const auto south = IsReference(southLevel) ? nullptr : PlayerFor(s, southLevel);
  const auto north = IsReference(northLevel) ? nullptr : PlayerFor(s, northLevel);
  int quiet = 0;
  for (int move = kOpeningMoves; move < kMoveLimit && quiet < kQuietLimit; ++move) {
    const GameStatus status = TurnStatus(p);
    if (status == GameStatus::SouthWon) return 1;
    if (status == GameStatus::NorthWon) return -1;
    if (status == GameStatus::Tie) return 0;
    const bool southToMove = p.toMove == Side::South;
    const int mover = southToMove ? southLevel : northLevel;
    const auto& player = southToMove ? south : north;
    const int box = player ? player->Choose(p).box : ReferenceBox(mover, p);
    Observe(characters[static_cast<std::size_t>(mover)], p, box);
    quiet = PlayMove(p, box) > 0 ? 0 : quiet + 1;
  }
  const GameStatus status = TurnStatus(p);
  return status == GameStatus::SouthWon ? 1 : status == GameStatus::NorthWon ? -1 : 0;
}

struct Tally {
  std::atomic<int> wins{0}, losses{0}, draws{0};  // for the first level
};

struct Pairing {
  int a = 0, b = 0;
  Tally tally;
};

// Every game of every pairing, shared out among the threads.
void PlayAll(const Settings& s, std::vector<Pairing>& pairings) {
  const int total = static_cast<int>(pairings.size()) * s.games;
  std::atomic<int> next{0};
  auto work = [&] {
    for (int job = next++; job < total; job = next++) {
      Pairing& pairing = pairings[static_cast<std::size_t>(job / s.games)];
      const int g = job % s.games;
      const bool aIsSouth = g % 2 == 0;
      const int result = PlayGame(s, aIsSouth ? pairing.a : pairing.b, aIsSouth ? pairing.b : pairing.a,
                                  static_cast<std::uint32_t>(g / 2));
      const int forA = aIsSouth ? result : -result;
      (forA > 0 ? pairing.tally.wins : forA < 0 ? pairing.tally.losses : pairing.tally.draws)++;
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < s.threads; ++t) pool.emplace_back(work);
  for (auto& t : pool) t.join();
}

std::string Percent(int part, int whole) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f %%", 100.0 * part / whole);
  return text;
}

// The table of pairings and the matrix of win rates, in Markdown.
std::string Report(const Settings& s, const std::vector<Pairing>& pairings, double seconds) {
  std::ostringstream out;
  const std::string thinking = s.budget.positions > 0
                                   ? std::to_string(s.budget.positions) + " positions a move"
                                   : std::to_string(s.budget.seconds).substr(0, 4) + " s a move";
  out << s.games << " games a pairing (" << s.games / 2 << " openings, each level on either side), level "
      << kMaxLevel << " thinking " << thinking << ", "
      << (InstalledEndgameTable() != nullptr ? "with" : "without") << " the endgame table; "
      << static_cast<long>(seconds + 0.5) << " s on " << s.threads << " threads.\n\n";
  out << "| pairing | wins | draws | losses | win rate |\n|---|---|---|---|---|\n";
  for (const Pairing& p : pairings) {
    out << "| " << NameOf(p.a) << " vs " << NameOf(p.b) << " | " << p.tally.wins << " | " << p.tally.draws
        << " | " << p.tally.losses << " | " << Percent(p.tally.wins, s.games) << " |\n";
  }
  // The matrix: the row level's share of wins against the column level.
  std::vector<int> levels;
  for (const Pairing& p : pairings)
    for (const int l : {p.a, p.b})
      if (std::find(levels.begin(), levels.end(), l) == levels.end()) levels.push_back(l);
  std::sort(levels.begin(), levels.end());
  out << "\n| wins of the row against the column |";
  for (const int l : levels) out << " " << NameOf(l) << " |";
  out << "\n|---|";
  for (std::size_t i = 0; i < levels.size(); ++i) out << "---|";
  out << "\n";
  for (const int row : levels) {
    out << "| **" << NameOf(row) << "** |";
    for (const int column : levels) {
      std::string cell = " ";
      for (const Pairing& p : pairings) {
        if (p.a == row && p.b == column) cell = Percent(p.tally.wins, s.games);
        if (p.b == row && p.a == column) cell = Percent(p.tally.losses, s.games);
      }
      out << " " << cell << " |";
    }
    out << "\n";
  }
  out << "\n| level | harvests missed | harvests left to the opponent |\n|---|---|---|\n";
  for (const int l : levels) {
    const Character& c = characters[static_cast<std::size_t>(l)];
    out << "| " << NameOf(l) << " | " << Percent(static_cast<int>(c.missed), static_cast<int>(c.offered))
        << " of " << c.offered << " turns | "
        << Percent(static_cast<int>(c.left), static_cast<int>(c.avoidable)) << " of " << c.avoidable
        << " turns |\n";
  }
  return out.str();
}

// Replaces what lies between the markers of `path` with `block`.
bool WriteBlock(const std::string& path, const std::string& block, const char* begins, const char* ends) {
  std::ifstream in(path);
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string text = whole.str();
  const auto begin = text.find(begins);
  const auto end = text.find(ends);
  if (!in || begin == std::string::npos || end == std::string::npos || end < begin) {
    std::fprintf(stderr, "ituma_tournament: %s has no block between %s and %s\n", path.c_str(), begins, ends);
    return false;
  }
  const std::string rewritten = text.substr(0, begin) + begins + "\n" + block + text.substr(end);
  const std::string temporary = path + ".tournament";
  std::ofstream out(temporary);
  out << rewritten;
  out.close();
  if (!out || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::fprintf(stderr, "%s: cannot write %s\n", kProgram, path.c_str());
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

// Each pairing's win rate, for the first player, as tools/write-figures
// reads figures: "wins-A-B: R %".
bool WriteFigures(const std::string& path, const Settings& s, const std::vector<Pairing>& pairings) {
  std::ofstream out(path);
  for (const Pairing& p : pairings)
    out << "wins-" << NameOf(p.a) << "-" << NameOf(p.b) << ": " << Percent(p.tally.wins, s.games) << "\n";
  out.close();
  if (!out) std::fprintf(stderr, "%s: cannot write %s\n", kProgram, path.c_str());
  return static_cast<bool>(out);
}

bool ParseLevelSettings(const std::string& text, std::pair<int, Level>& tried) {
  int number = 0, table = 0;
  long long positions = 0;
  Level& l = tried.second;
  if (std::sscanf(text.c_str(), "%d=%d,%lld,%d,%d", &number, &l.depth, &positions, &table,
                  &l.imperfectPerMille) != 5 ||
      number < kMinLevel || number > kMaxLevel || l.depth < 1 || l.depth > 64 || positions < 0 ||
      l.imperfectPerMille < 0 || l.imperfectPerMille > 1000)
    return false;
  tried.first = number;
  l.positions = positions;
  l.endgame = table != 0;
  return true;
}

// After a wrong command line, as tools say how they are used.
int Usage() {
  std::fprintf(stderr,
               "usage: %s [--games N] [--seconds S | --positions P]\n"
               "         [--threads 1..%d] [--set L=DEPTH,POSITIONS,TABLE,PERMILLE]\n"
               "         [--write FILE] [--figures FILE] [PLAYER PLAYER]... (try --help)\n",
               kProgram, kMostThreads);
  return 2;
}

void Help() {
  std::printf(
      "Usage: %s [--games N] [--seconds S | --positions P]\n"
      "         [--threads 1..%d] [--set L=DEPTH,POSITIONS,TABLE,PERMILLE]\n"
      "         [--write FILE] [--figures FILE] [PLAYER PLAYER]...\n"
      "\n"
      "Plays the levels of ITUMA's computer opponent against each other and prints\n"
      "the results of each pairing, the matrix of win rates, and how often each\n"
      "level missed a harvest or left one to its opponent. A PLAYER is a level, 1\n"
      "to 5, or a reference player: random (any box), greedy (the largest\n"
      "harvest) or two-ply (the largest harvest less the largest reply). Without\n"
      "PLAYER PLAYER pairs, every level plays every level below it; a report with\n"
      "a reference player is written between references markers of its own.\n"
      "Each game starts from an\n"
      "opening of four half-moves, each opening played with either level on either\n"
      "side; 400 half-moves, or 200 without a harvest, is a draw.\n"
      "\n"
      "  --games N       games a pairing, an even number (default 200)\n"
      "  --seconds S     level 5 thinks S seconds a move (default 1, as in the game)\n"
      "  --positions P   level 5 searches P positions a move (as in a headless run)\n"
      "  --threads T     play on T threads (default %d)\n"
      "  --set L=DEPTH,POSITIONS,TABLE,PERMILLE\n"
      "                  try other settings for level L: its depth, its positions a\n"
      "                  move, 1 to use the endgame table, its moves a thousand below\n"
      "                  its best\n"
      "  --write FILE    also write the report between FILE's markers\n"
      "                  (<!-- ituma_tournament: begin --> and its end)\n"
      "  --figures FILE  write each pairing's win rate in FILE, a line\n"
      "                  \"wins-A-B: R %%\" a pairing, for tools/write-figures\n"
      "  --version       print the version\n"
      "  --help          print this help\n",
      kProgram, kMostThreads, kMostThreads);
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  std::vector<int> levels;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool valued = i + 1 < argc;
    if (arg == "--games" && valued) {
      s.games = std::atoi(argv[++i]);
      if (s.games < 2 || s.games % 2 != 0) return Usage();
    } else if (arg == "--seconds" && valued) {
      s.budget = Budget{std::atof(argv[++i]), 0};
      if (!(s.budget.seconds > 0)) return Usage();
    } else if (arg == "--positions" && valued) {
      s.budget = Budget{0.0, std::atoll(argv[++i])};
      if (s.budget.positions < 1) return Usage();
    } else if (arg == "--threads" && valued) {
      s.threads = std::atoi(argv[++i]);
      if (s.threads < 1 || s.threads > kMostThreads) return Usage();
    } else if (arg == "--set" && valued) {
      std::pair<int, Level> tried;
      if (!ParseLevelSettings(argv[++i], tried)) return Usage();
      s.tried.push_back(tried);
    } else if (arg == "--write" && valued) {
      s.write = argv[++i];
    } else if (arg == "--figures" && valued) {
      s.figures = argv[++i];
    } else if (arg.size() == 1 && arg[0] >= '1' && arg[0] <= '0' + kMaxLevel) {
      levels.push_back(arg[0] - '0');
    } else if (const auto named = std::find(kReferenceNames.begin(), kReferenceNames.end(), arg);
               named != kReferenceNames.end()) {
      levels.push_back(kRandom + static_cast<int>(named - kReferenceNames.begin()));
    } else if (arg == "--help") {
      Help();
      return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    } else if (arg == "--version") {
      std::printf("%s V.%s\n", kProgram, ITUMA_VERSION);
      return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    } else {
      return Usage();
    }
  }
  if (levels.size() % 2 != 0) {
    std::fprintf(stderr, "%s: levels come in pairs\n", kProgram);
    return 2;
  }
  std::vector<std::pair<int, int>> wanted;
  for (std::size_t i = 0; i < levels.size(); i += 2) wanted.emplace_back(levels[i], levels[i + 1]);
  if (wanted.empty()) {  // every level against every level below it
    for (int a = kMaxLevel; a > kMinLevel; --a)
      for (int b = a - 1; b >= kMinLevel; --b) wanted.emplace_back(a, b);
  }
  std::vector<Pairing> pairings(wanted.size());
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    pairings[i].a = wanted[i].first;
    pairings[i].b = wanted[i].second;
  }
  const auto start = std::chrono::steady_clock::now();
  PlayAll(s, pairings);
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  const std::string report = Report(s, pairings, spent.count());
  std::fputs(report.c_str(), stdout);
  const bool references = std::any_of(pairings.begin(), pairings.end(),
                                      [](const Pairing& p) { return IsReference(p.a) || IsReference(p.b); });
  if (!s.write.empty() && !WriteBlock(s.write, report, references ? kReferenceBegin : kBlockBegin,
                                      references ? kReferenceEnd : kBlockEnd))
    return 1;
  if (!s.figures.empty() && !WriteFigures(s.figures, s, pairings)) return 1;
  return 0;
}
