#include "program/PlayRoom.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <vector>

#include "pc/DisplayCalls.h"
#include "pc/KeyTokens.h"
#include "program/RoomNews.h"
#include "screens/Screens.h"

namespace ituma {
namespace {

// A press stands for no key here: the server translates it by its own
// wait's regions. It comes through the key buffer as the message that says
// where it landed, longer than any key text.
class PressesAsClicks : public PressMeaning {
 public:
  std::vector<std::string> KeysFor(PointerPress press) const override {
    return {"CLICK:" + std::to_string(press.x) + "," + std::to_string(press.y)};
  }
};

bool IsClick(const std::string& key) { return key.size() > 2; }

// The server takes so many messages a second and cuts off a device that
// sends more; a key held down repeats faster. Keys beyond these are dropped
// here, as a full keyboard buffer drops them.
class KeyRate {
 public:
  bool Allows() {
    const auto now = std::chrono::steady_clock::now();
    allowance_ =
        std::min(kBurst, allowance_ + kPerSecond * std::chrono::duration<double>(now - last_).count());
    last_ = now;
    if (allowance_ < 1) return false;
    allowance_ -= 1;
    return true;
  }

 private:
  static constexpr double kBurst = 30;
  static constexpr double kPerSecond = 15;
  double allowance_ = kBurst;
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace

std::string PlayRoom(RoomClient& room, Services& io, Backend& backend, const Edition& ed,
                     const std::string& link) {
  PressesAsClicks clicks;
  backend.MeanPresses(&clicks);
  // The room's news goes beside the screen, in the edition's words.
  const RoomNews news(ed.messages, room.Seat());
  backend.Tell(news.Seated());
  KeyRate rate;
  Services page(backend);
  bool onPage = !link.empty();
  if (onPage) RoomLinkPage(page, ed, link);
  room.WakeWith(&backend);
  struct Unwake {
    RoomClient& room;
    Backend& backend;
    ~Unwake() {
      room.WakeWith(nullptr);
      backend.MeanPresses(nullptr);
      backend.Tell("");
    }
  } unwake{room, backend};
  while (true) {
    // Every line that came before the end of the connection is taken with
    // this reading of it.
    const std::string lost = room.Lost();
    bool ended = false;
    for (const std::string& line : room.Take()) {
      if (const std::optional<std::string> told = news.Of(line)) {
        backend.Tell(*told);
      } else if (!ended && ReplayDisplayCall(io, line) == Replayed::End) {
        ended = true;
      }
    }
    if (ended) {
      // The room's game has ended: this program ends with it, showing its
      // last screen.
      io.EndProgram();
    }
    if (!lost.empty()) return lost;
    for (std::string key = io.ReadKey(); !key.empty(); key = io.ReadKey()) {
      if (onPage) {
        // Any key or press leaves the link's page for the game.
        onPage = false;
        io.frame().dirty.All();
        continue;
      }
      const std::string message = IsClick(key) ? key : KeyToken(key);
      // A key no token names (Backspace, Ctrl+Z...) means nothing to the
      // server, which would take it for junk.
      if (!IsClick(key) && !KeyFromToken(message)) continue;
      if (rate.Allows()) room.Send(message);
    }
    if (onPage) {
      backend.Show(page.frame());
      page.frame().dirty.Clear();
      backend.WaitForKey(std::numeric_limits<double>::infinity());
    } else {
      io.SleepUntilKeyOr(std::numeric_limits<double>::infinity());
    }
  }
}

}  // namespace ituma
