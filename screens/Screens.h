// The screens of the game: the board and its contents, the title and menu,
// the rules and farewell pages, and a room's link.
#pragma once

#include <string_view>

#include "editions/Edition.h"
#include "pc/Services.h"
#include "rules/GameState.h"
#include "screens/KeyWait.h"

namespace ituma {

// Board screen: frame, pits, stores, letters, names, ESC hint, clocks at
// "00:00". Resets the clocks. Leaves the colour at 7.
void DrawBoardScreen(Services& io, const Edition& ed, ClockService& clocks);
void ShowBoxLabels(Services& io);

// Board contents: the twelve counts of `board`, the captures, the mover's
// pending harvest, the CAPTURE labels' erasure. Leaves the colour at 7.
// With no harvest on show, both CAPTURE labels are erased.
void ShowBoard(Services& io, const Edition& ed, const GameState& g, const BoxCounts& board,
               bool harvestShown);

// Title screen (sets the graphics screen) and the menu.
void TitleScreen(Services& io, const Edition& ed);
enum class MenuChoice { Play, Rules, End };
MenuChoice MainMenu(Services& io, const Edition& ed);

// The rules page (waits for a key, returns) and the farewell screen (waits
// for a key, clears the screen, ends the program).
void RulesPage(Services& io, const Edition& ed);
[[noreturn]] void FarewellScreen(Services& io, const Edition& ed);

// The page the device that made a room of a server shows before its game:
// the link to send the other player (drawn only; the caller waits).
void RoomLinkPage(Services& io, const Edition& ed, std::string_view link);

}  // namespace ituma
