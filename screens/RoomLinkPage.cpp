// The room's link, on a page of its own in the frame around it, centred
// (cut at the screen's width: a server's name and code keep it far shorter).
#include <algorithm>
#include <string>

#include "screens/Screens.h"

namespace ituma {

void RoomLinkPage(Services& io, const Edition& ed, std::string_view link) {
  io.SetGraphicsScreen();
  const std::string_view shown = link.substr(0, Frame::kColumns);
  const int column = std::max(1, (Frame::kColumns - static_cast<int>(shown.size())) / 2 + 1);
  PrintAt(io, 9, 5, 14, ed.roomLinkTitle.View());
  PrintAt(io, 11, 5, 7, ed.roomLinkSend.View());
  PrintAt(io, 13, column, 15, shown);
  PrintAt(io, 16, 5, 7, ed.roomLinkKey.View());
  io.DrawBox(16, 100, 623, 250, 3);
  FocusAfter(io, 16, 5, ed.roomLinkKey.View());
}

}  // namespace ituma
