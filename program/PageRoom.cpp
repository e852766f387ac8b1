#include "program/PageRoom.h"

#include <limits>
#include <string>
#include <vector>

#include "pc/DecimalText.h"
#include "pc/DisplayCalls.h"
#include "pc/KeyTokens.h"

namespace ituma {
namespace {

// A press means what the server's wait says: it goes to the server as where
// it landed, longer than any key text.
class PressesAsClicks final : public PressMeaning {
 public:
  std::vector<std::string> KeysFor(PointerPress press) const override {
    return {"CLICK:" + DecimalText(press.x) + "," + DecimalText(press.y)};
  }
};

bool IsClick(const std::string& key) { return key.size() > 2; }

}  // namespace

void PlayPageRoom(PageRoom& room, Services& io, Backend& backend) {
  const PressesAsClicks clicks;
  backend.MeanPresses(&clicks);
  struct Unmean {
    Backend& backend;
    ~Unmean() { backend.MeanPresses(nullptr); }
  } unmean{backend};
  for (;;) {
    const std::vector<std::string> lines = room.Take();
    for (const std::string& line : lines) {
      if (ReplayDisplayCall(io, line) == Replayed::End) io.EndProgram();
    }
    // What came is shown and its changed rows said, as at a pause.
    if (!lines.empty()) io.Pause(0);
    if (room.Lost()) return;
    for (std::string key = io.ReadKey(); !key.empty(); key = io.ReadKey()) {
      const std::string message = IsClick(key) ? key : KeyToken(key);
      // A key that no token names means nothing to the server.
      if (IsClick(key) || KeyFromToken(message)) room.Send(message);
    }
    // A key, a press, or the room's next lines end the wait.
    io.SleepUntilKeyOr(std::numeric_limits<double>::infinity());
  }
}

}  // namespace ituma
