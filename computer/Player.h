// The computer opponent's choice of a box: the search as deep as the level
// looks; the levels below the strongest play below their best on a share of
// their turns.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "computer/Endgame.h"
#include "computer/Levels.h"
#include "computer/Position.h"
#include "computer/Search.h"

namespace ituma::computer {

class Player {
 public:
  // The levels above the first that use the endgame table play from it where
  // a position is in it, and search towards it; without one they search
  // alone. The first form uses the installed table (InstalledEndgameTable),
  // looked for at the first move that needs it. The strongest level thinks
  // within `budget`; the others within their own bounds of positions, or
  // the budget's where it is a smaller number of positions.
  Player(int level, Budget budget);
  Player(int level, Budget budget, const EndgameTable* endgame);
  // A level's settings as given, under its number (for the tournament to try).
  Player(int number, const Level& settings, const EndgameTable* endgame);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // A box for the side to move of `p`, whose row is not empty. With
  // `abandon`, set from another thread, the search is given up soon after
  // and the choice means nothing; `pacer` is called as the search goes
  // (Budget).
  Choice Choose(const Position& p, const std::atomic<bool>* abandon = nullptr, Pacer* pacer = nullptr);
  // Every playable box of `p` with its score, as the level sees it, by box.
  std::vector<Choice> ChooseAmongAll(const Position& p);

 private:
  const EndgameTable* Endgame();
  TranspositionTable& Table();
  // The level's bound on positions, or a smaller budget of positions.
  std::int64_t Positions() const;
  bool Strongest() const { return number_ == kMaxLevel && !tried_; }

  int number_;
  Level level_;
  bool tried_ = false;  // settings given, not the level's own
  Budget budget_;
  const EndgameTable* endgame_;
  bool findInstalled_;  // no table was given: the installed one is still to be looked for
  std::unique_ptr<TranspositionTable> table_;
};

}  // namespace ituma::computer
