#include "server/Messages.h"

#include <vector>

#include "computer/Levels.h"
#include "pc/KeyTokens.h"

namespace ituma::server {
namespace {

constexpr std::size_t kSecretDigits = 32;  // 128 bits
constexpr std::size_t kMaxServerName = 16;

// The words of one line, split at single blanks: a message with a leading,
// trailing or doubled blank, a control character or a second line has none.
std::optional<std::vector<std::string_view>> Words(std::string_view message) {
  if (!message.empty() && message.back() == '\n') message.remove_suffix(1);
  if (message.empty() || message.size() > kMaxMessage) return std::nullopt;
  std::vector<std::string_view> words;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= message.size(); ++i) {
    if (i < message.size() && static_cast<unsigned char>(message[i]) < 0x20) return std::nullopt;
    if (i == message.size() || message[i] == ' ') {
      if (i == start) return std::nullopt;
      words.push_back(message.substr(start, i - start));
      start = i + 1;
    }
  }
  return words;
}

bool AllOf(std::string_view text, bool (*ok)(char)) {
  for (char c : text)
    if (!ok(c)) return false;
  return true;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool IsNameCharacter(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); }

// A whole number of at most `digits` digits, no sign, no leading zero.
std::optional<int> SmallNumber(std::string_view text, std::size_t digits) {
  if (text.empty() || text.size() > digits || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

std::string_view SeatName(Seat seat) {
  switch (seat) {
    case Seat::South:
      return "south";
    case Seat::North:
      return "north";
    case Seat::Watch:
      break;
  }
  return "watch";
}

bool IsToken(std::string_view text) { return text.size() == kSecretDigits && AllOf(text, IsHexDigit); }

bool IsServerName(std::string_view text) {
  return !text.empty() && text.size() <= kMaxServerName && AllOf(text, IsNameCharacter);
}

bool IsCode(std::string_view text) {
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) return IsToken(text);
  return IsServerName(text.substr(0, dash)) && IsToken(text.substr(dash + 1));
}

std::optional<Hello> ParseHello(std::string_view message, std::string& error) {
  const auto words = Words(message);
  if (!words || words->size() < 4 || (*words)[0] != "hello") {
    error = "expected hello 1 EDITION new|join ...";
    return std::nullopt;
  }
  const std::vector<std::string_view>& w = *words;
  if (w[1] != "1") {
    error = "this server speaks version 1 of the room protocol";
    return std::nullopt;
  }
  Hello hello;
  if (w[2] != "en" && w[2] != "fr") {
    error = "unknown edition (en or fr)";
    return std::nullopt;
  }
  hello.edition = std::string(w[2]);
  if (w[3] == "new") {
    hello.make = true;
    bool computerGiven = false;
    bool levelGiven = false;
    for (std::size_t i = 4; i < w.size(); ++i) {
      if (w[i] == "computer=south" || w[i] == "computer=north") {
        if (computerGiven) {
          error = "computer= given twice";
          return std::nullopt;
        }
        computerGiven = true;
        (w[i] == "computer=south" ? hello.computerSouth : hello.computerNorth) = true;
      } else if (w[i].substr(0, 6) == "level=") {
        const auto level = SmallNumber(w[i].substr(6), 1);
        if (levelGiven || !level || *level < computer::kMinLevel || *level > computer::kMaxLevel) {
          error = "level= takes one level, 1 to 5";
          return std::nullopt;
        }
        levelGiven = true;
        hello.level = *level;
      } else {
        error = "unknown setting of a new room (computer=north|south, level=N)";
        return std::nullopt;
      }
    }
    if (levelGiven && !computerGiven) {
      error = "level= needs computer=";
      return std::nullopt;
    }
    return hello;
  }
  if (w[3] != "join") {
    error = "expected new or join";
    return std::nullopt;
  }
  if (w.size() < 5 || w.size() > 6 || !IsCode(w[4]) || (w.size() == 6 && !IsToken(w[5]))) {
    error = "expected join CODE [TOKEN]";
    return std::nullopt;
  }
  hello.code = std::string(w[4]);
  if (w.size() == 6) hello.token = std::string(w[5]);
  return hello;
}

std::optional<DeviceInput> ParseInput(std::string_view message, std::string& error) {
  const auto words = Words(message);
  if (!words || words->size() != 1) {
    error = "expected one key token a message";
    return std::nullopt;
  }
  const std::string_view token = words->front();
  constexpr std::string_view kClick = "CLICK:";
  if (token.substr(0, kClick.size()) == kClick) {
    const std::string_view place = token.substr(kClick.size());
    const std::size_t comma = place.find(',');
    const auto x = comma == std::string_view::npos ? std::nullopt : SmallNumber(place.substr(0, comma), 3);
    const auto y = comma == std::string_view::npos ? std::nullopt : SmallNumber(place.substr(comma + 1), 3);
    if (!x || !y || !InFrame({*x, *y})) {
      error = "expected CLICK:X,Y, a pixel of the 640 x 350 picture";
      return std::nullopt;
    }
    return DeviceInput{"", {*x, *y}};
  }
  auto key = KeyFromToken(token);
  if (!key) {
    error = "unknown key token";
    return std::nullopt;
  }
  return DeviceInput{std::move(*key), {}};
}

}  // namespace ituma::server
