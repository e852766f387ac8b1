#include "tests/hardening/Players.h"

#include <array>
#include <random>
#include <string_view>

namespace ituma::hardening {
namespace {

// Every key a person might hit by mistake.
constexpr std::array<std::string_view, 21> kOddKeys = {"UP",   "DOWN", "LEFT", "RIGHT", "HOME", "END", "PGUP",
                                                       "PGDN", "INS",  "DEL",  "F1",    "F5",   "F10", "x",
                                                       "7",    "*",    "+",    "~",     "Q",    "?",   "z"};
constexpr std::array<std::string_view, 10> kWaits = {"+0", "+0.05", "+0.2", "+1",  "+2.5",
                                                     "+4", "+9",    "+20",  "+61", "+0.01"};

class Dice {
 public:
  explicit Dice(std::uint32_t seed) : engine_(seed) {}
  // 0..n-1, the same on every standard library
  int Below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
  bool Chance(double p) { return (engine_() & 0xFFFFFF) < p * 0x1000000; }

 private:
  std::mt19937 engine_;
};

std::string Letter(Dice& dice, const AnswerKeys& keys) {
  return std::string(1, dice.Below(2) == 0 ? keys.lower : keys.upper);
}

}  // namespace

std::string PlausiblePlayers(const Edition& ed, std::uint32_t seed, const PlayersOptions& options) {
  Dice dice(seed);
  std::string tokens;
  const auto add = [&tokens](std::string_view token) {
    tokens += token;
    tokens += ' ';
  };
  // The menu: a stray key now and then, Play or Rules.
  if (dice.Chance(0.2)) add(kOddKeys[static_cast<std::size_t>(dice.Below(kOddKeys.size()))]);
  if (dice.Chance(0.3)) {
    add("SPACE");
    add("ENTER");
    add(dice.Chance(0.5) ? "x" : "ESC");  // any key leaves the rules page
  } else {
    add("ENTER");
  }
  for (int i = 0; i < options.keys; ++i) {
    if (dice.Chance(0.06)) add(kWaits[static_cast<std::size_t>(dice.Below(kWaits.size()))]);
    if (dice.Chance(0.02)) tokens += '~';
    const int roll = dice.Below(1000);
    if (dice.Chance(options.escape)) {
      add("ESC");
    } else if (roll < 300) {
      add("SPACE");
    } else if (roll < 800) {
      add("ENTER");
    } else if (roll < 900) {
      add(Letter(dice, ed.yes));
    } else if (roll < 940) {
      add(Letter(dice, ed.no));
    } else if (roll < 965) {
      add(Letter(dice, ed.play));
    } else if (roll < 967) {
      add(Letter(dice, ed.stop));
    } else {
      add(kOddKeys[static_cast<std::size_t>(dice.Below(kOddKeys.size()))]);
    }
  }
  // Most runs leave by the way out: the game abandoned, stop, and the
  // farewell page's key; the others run out of keys wherever they are.
  if (dice.Below(3) != 0) {
    add("ESC");
    add(Letter(dice, ed.stop));
    add("ENTER");
  }
  return tokens;
}

}  // namespace ituma::hardening
