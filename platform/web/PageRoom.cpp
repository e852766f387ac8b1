// The page's seat in a room: Room.js (the site's ituma_room.js, which only a
// room's page loads) keeps the WebSocket and hands the
// program the display lines it brought; the program sends its keys through
// it.
#include <emscripten.h>

#include <cstdlib>

#include "platform/FrontEnds.h"

// clang-format off
// ItumaRoom is there only on a room's page (Page.js loads ituma_room.js).
EM_JS(int, ituma_room_active, (), {
  return typeof ItumaRoom !== 'undefined' && ItumaRoom.active() ? 1 : 0;
});
EM_JS(char*, ituma_room_take, (), {
  const text = ItumaRoom.take();
  const size = lengthBytesUTF8(text) + 1;
  const copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});
EM_JS(int, ituma_room_lost, (), {
  return ItumaRoom.lost() ? 1 : 0;
});
EM_JS(void, ituma_room_send, (const char* message), {
  ItumaRoom.send(UTF8ToString(message));
});
// clang-format on

namespace ituma {
namespace {

class WebPageRoom final : public PageRoom {
 public:
  std::vector<std::string> Take() override {
    char* text = ituma_room_take();
    std::vector<std::string> lines;
    std::string line;
    for (const char* c = text; *c != '\0'; ++c) {
      if (*c == '\n') {
        lines.push_back(std::move(line));
        line.clear();
      } else {
        line += *c;
      }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    std::free(text);
    return lines;
  }
  bool Lost() override { return ituma_room_lost() != 0; }
  void Send(const std::string& message) override { ituma_room_send(message.c_str()); }
};

}  // namespace

std::unique_ptr<PageRoom> MakePageRoom() {
  if (!ituma_room_active()) return nullptr;
  return std::make_unique<WebPageRoom>();
}

}  // namespace ituma
