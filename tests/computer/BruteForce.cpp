/*
 * Values small endgame positions by playing their moves through the rules engine and working the
 * results back. GameOf sets a position up with the mover as SOUTH, and MovesThroughRules turns
 * each playable box into a final margin or the number of the position it leads to. BruteForce
 * gathers these moves first, then sweeps over the values alone, without calling the engine again.
 */
#include "tests/computer/BruteForce.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "rules/Rules.h"

namespace ituma::computer {

GameState GameOf(const RelativeBoard& board, int mover, int seeds) {
  GameState g;
  StartGame(g);
  for (int b = 1; b <= kBoxes; ++b)
    g.board[static_cast<std::size_t>(b)] = board[static_cast<std::size_t>(b - 1)];
  g.sideToMove = Side::South;
  g.southCaptures = mover;
  g.northCaptures = kTotalSeeds - seeds - mover;
  return g;
}

int Difference(const GameState& g, Side side) {
  return side == Side::South ? g.southCaptures - g.northCaptures : g.northCaptures - g.southCaptures;
}

std::vector<RulesMove> MovesThroughRules(const EndgameIndex& index, const RelativeBoard& board, int mover,
                                         int seeds) {
  GameState g = GameOf(board, mover, seeds);
  CountRowSeeds(g);
  BuildPlayableBoxes(g);
  std::vector<RulesMove> moves;
  for (int i = 1; i <= g.playableCount; ++i) {
    // Each box is played on its own copy, so one move's sowing and captures don't reach the next.
    GameState after = g;
    RulesMove m;
    m.box = g.playableBoxes[static_cast<std::size_t>(i)];
    SowTrial(after, m.box);
    HarvestTrial(after, m.box);
    CommitTrial(after);
    if (CheckEndOfPlay(after)) {
      m.ends = true;
      m.worth = Difference(after, Side::South);
    } else {
      SwitchSide(after);
      const Position child = FromGame(after);
      const RelativeBoard next = RelativeTo(child);
      // The seeds are counted anew because a harvest takes some off the board; the captures are
      // those of the opponent, who moves next.
      m.child = index.Of(next, SeedsOn(next), child.Captures(child.toMove));
    }
    moves.push_back(m);
  }
  return moves;
}

// Solved by repeated sweeps until nothing changes: after k sweeps each value
// is a k-half-move look-ahead that counts an unfinished game as 0, which is
// exact once k passes the longest forced line.
std::vector<int> BruteForce(int seeds) {
  const EndgameIndex index(seeds);
  std::vector<std::vector<RulesMove>> moves(index.Count());
  std::vector<int> value(index.Count(), 0);
  std::vector<bool> fixed(index.Count(), false);
  for (int b = 1; b <= seeds; ++b) {
    RelativeBoard board = EndgameIndex::FirstBoard(b);
    do {
      // Neither side may hold more than 24: with 5 seeds left the mover has 19 to 24 and the other
      // 24 to 19.
      for (int mover = 24 - b; mover <= 24; ++mover) {
        const std::uint64_t at = index.Of(board, b, mover);
        GameState g = GameOf(board, mover, b);
        CountRowSeeds(g);
        BuildPlayableBoxes(g);
        if (ClassifyTurn(g) == TurnKind::Famine) {
          MarkFamine(g);
          CommitFamine(g);
          EXPECT_TRUE(CheckEndOfPlay(g));
          value[at] = Difference(g, Side::South);
          fixed[at] = true;
          continue;
        }
        moves[at] = MovesThroughRules(index, board, mover, b);
      }
    } while (EndgameIndex::NextBoard(board));
  }
  for (bool changed = true; changed;) {
    changed = false;
    std::vector<int> next = value;
    for (std::uint64_t at = 0; at < index.Count(); ++at) {
      if (fixed[at] || moves[at].empty()) continue;
      int best = -100;
      // A child's value is its own mover's, the opponent's, hence the minus: a child worth -3
      // gives 3 here.
      for (const RulesMove& m : moves[at]) best = std::max(best, m.ends ? m.worth : -value[m.child]);
      changed = changed || best != value[at];
      next[at] = best;
    }
    value.swap(next);
  }
  return value;
}

}  // namespace ituma::computer
