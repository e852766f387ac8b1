// The rules of the game, as operations on one GameState. Nothing here
// prints or reads the clock: where a step of a move shows something or
// charges time, the match layer does that between the calls below.
#pragma once

#include "rules/GameState.h"
#include "rules/Primitives.h"

namespace ituma {

// --- Board and game state ---------------------------------------------------

// 4 seeds in every box, no marks, no captures or pending
// harvests, NORTH to move (so the first turn, after SwitchSide, is SOUTH's).
void StartGame(GameState& g);
void SwitchSide(GameState& g);
// southRowSeeds and northRowSeeds from board.
void CountRowSeeds(GameState& g);
// The mover's non-empty boxes, ascending.
void BuildPlayableBoxes(GameState& g);
// cursor to the next entry of playableBoxes, the last followed by the first.
void NextBox(GameState& g);
constexpr bool InSouthRow(int b) { return b <= kBoxesPerRow; }

// --- Sowing and harvesting --------------------------------------------------

// A move is tried on trialBoard first, so that the player sees its harvest
// before he confirms it; board changes only when it is made final.
//
// The sowing of a tried move: trialBoard = board, marks cleared, the seeds
// of `box` sown on trialBoard (passing over `box` on every lap).
void SowTrial(GameState& g, int box);
// The box that the last of `box`'s seeds on board falls into.
int LastBoxSown(const GameState& g, int box);
// After SowTrial: `box` emptied, the pending harvests reset, then the
// backward harvest in the opponent's row from the last box sown (marks,
// pending harvest). Returns the number of boxes harvested.
int HarvestTrial(GameState& g, int box);
// The tried move made final: board from trialBoard without the harvested
// boxes, the pending harvest into the captures.
void CommitTrial(GameState& g);

// --- Famine, forced box and end of play -------------------------------------

// PlayIsOver by the game's captures.
bool CheckEndOfPlay(const GameState& g);
enum class Outcome { SouthWon, NorthWon, Tie };
// Only meaningful when CheckEndOfPlay is true.
Outcome GameOutcome(const GameState& g);

enum class TurnKind { Famine, ForcedBox, FreeChoice };
// After CountRowSeeds and BuildPlayableBoxes: what the mover's turn is.
TurnKind ClassifyTurn(const GameState& g);

// A famine shown: every box marked, the mover's pending harvest is the
// opponent's row. Nothing is moved yet.
void MarkFamine(GameState& g);
// The famine after its confirmation: the opponent's row into the mover's
// captures, the board emptied.
void CommitFamine(GameState& g);

// Board plus captures hold 48 seeds (checked in debug builds at every turn).
int SeedTotal(const GameState& g);

}  // namespace ituma
