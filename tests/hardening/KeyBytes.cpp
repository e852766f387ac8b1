#include "tests/hardening/KeyBytes.h"

#include <array>
#include <sstream>
#include <string_view>

namespace ituma::hardening {
namespace {

// The keys a game mostly needs, so that random bytes play on.
constexpr std::array<std::string_view, 16> kFrequent = {"SPACE", "SPACE", "SPACE", "ENTER", "ENTER", "ENTER",
                                                        "ENTER", "y",     "Y",     "o",     "n",     "p",
                                                        "s",     "a",     "r",     "ESC"};

constexpr std::array<std::string_view, 23> kNamedKeys = {
    "SPACE", "ENTER", "ESC", "UP", "DOWN", "LEFT", "RIGHT", "HOME", "END", "PGUP", "PGDN", "INS",
    "DEL",   "F1",    "F2",  "F3", "F4",   "F5",   "F6",    "F7",   "F8",  "F9",   "F10"};
constexpr int kPrintable = '~' - '!' + 1;  // '!'..'~'
constexpr int kAllKeys = kPrintable + static_cast<int>(kNamedKeys.size());

constexpr std::array<std::string_view, 32> kWaits = {
    "+0",  "+0.01", "+0.05", "+0.1", "+0.2", "+0.25", "+0.3", "+0.5",  "+0.75", "+1",  "+1.5",
    "+2",  "+2.5",  "+3",    "+4",   "+5",   "+7",    "+10",  "+15",   "+20",   "+30", "+45",
    "+60", "+90",   "+120",  "+300", "+9",   "+0.9",  "+1.1", "+0.45", "+61",   "+600"};

constexpr std::array<double, 8> kStartTimes = {43200, 86370, 86399, 0, 86280, 1, 82800, 23400};
// Bits 4-5 of the first byte: nobody, SOUTH, NORTH or both; bits 6-7 the
// level. Level 4 is left out: it searches as level 3 does, within more
// positions; every level is bounded by the run's positions.
constexpr std::array<int, 4> kLevels = {5, 1, 2, 3};
constexpr int kDemonstrationKeys = 12;

// Presses of the pointer where the screens have their regions and between
// them: the twelve pits, the menu's items, the questions' letters in both
// editions, the corners and the edges of regions.
constexpr std::array<std::string_view, 42> kPresses = {
    "CLICK:160,161", "CLICK:224,161", "CLICK:288,161", "CLICK:352,161", "CLICK:416,161", "CLICK:480,161",
    "CLICK:480,105", "CLICK:416,105", "CLICK:352,105", "CLICK:288,105", "CLICK:224,105", "CLICK:160,105",
    "CLICK:300,273", "CLICK:300,287", "CLICK:300,301", "CLICK:324,315", "CLICK:332,315", "CLICK:340,315",
    "CLICK:436,315", "CLICK:444,315", "CLICK:452,315", "CLICK:460,315", "CLICK:0,0",     "CLICK:639,349",
    "CLICK:266,273", "CLICK:349,301", "CLICK:265,273", "CLICK:350,301", "CLICK:128,133", "CLICK:543,188",
    "CLICK:127,132", "CLICK:544,189", "CLICK:20,20",   "CLICK:36,315",  "CLICK:320,175", "CLICK:48,158",
    "CLICK:591,105", "CLICK:332,301", "CLICK:332,329", "CLICK:320,266", "CLICK:600,20",  "CLICK:1,348"};

constexpr int kFrequentEnd = 0x40;                // [0, 0x40): kFrequent[b % 16]
constexpr int kAllEnd = kFrequentEnd + kAllKeys;  // [0x40, 0xB5): every key
constexpr int kAheadMark = kAllEnd;               // 0xB5: the next key typed ahead
constexpr int kPressBegin = kAheadMark + 1;       // [0xB6, 0xE0): a press of the pointer
constexpr int kWaitBegin = 0x100 - 32;            // [0xE0, 0x100): a wait
static_assert(kPressBegin + static_cast<int>(kPresses.size()) == kWaitBegin);

std::string KeyOf(int b) {
  if (b < kFrequentEnd) return std::string(kFrequent[static_cast<std::size_t>(b % 16)]);
  const int i = b - kFrequentEnd;
  if (i < kPrintable) return std::string(1, static_cast<char>('!' + i));
  return std::string(kNamedKeys[static_cast<std::size_t>(i - kPrintable)]);
}

}  // namespace

KeyInput DecodeKeys(const std::uint8_t* data, std::size_t size) {
  KeyInput input;
  input.edition = &EnglishEdition();
  if (size == 0) return input;
  if (data[0] & 1) input.edition = &FrenchEdition();
  input.startTime = kStartTimes[(data[0] >> 1) & 7];
  input.computerSouth = (data[0] & 0x10) != 0;
  input.computerNorth = (data[0] & 0x20) != 0;
  input.level = kLevels[(data[0] >> 6) & 3];
  // A demonstration reads the keyboard only at the play-again question, each
  // key a whole game of the computer's: a few games are enough.
  const bool demonstration = input.computerSouth && input.computerNorth;
  int keys = 0;
  bool ahead = false;
  for (std::size_t i = 1; i < size && !(demonstration && keys >= kDemonstrationKeys); ++i) {
    const int b = data[i];
    if (b >= kWaitBegin) {
      input.tokens += std::string(kWaits[static_cast<std::size_t>(b - kWaitBegin)]) + ' ';
    } else if (b >= kPressBegin) {
      // A press is never typed ahead: a mark before it is dropped.
      input.tokens += std::string(kPresses[static_cast<std::size_t>(b - kPressBegin)]) + ' ';
      ahead = false;
      ++keys;
    } else if (b == kAheadMark) {
      ahead = true;
    } else {
      input.tokens += (ahead ? "~" : "") + KeyOf(b) + ' ';
      ahead = false;
      ++keys;
    }
  }
  return input;
}

std::vector<std::uint8_t> EncodeKeys(std::uint8_t first, const std::string& tokens) {
  std::vector<std::uint8_t> bytes = {first};
  std::istringstream in(tokens);
  for (std::string token; in >> token;) {
    std::string key = token;
    if (token.size() > 1 && token[0] == '~') {
      bytes.push_back(kAheadMark);
      key = token.substr(1);
    }
    int found = -1;
    for (int b = 0; b < kAllEnd && found < 0; ++b)
      if (KeyOf(b) == key) found = b;
    for (int p = 0; p < static_cast<int>(kPresses.size()) && found < 0; ++p)
      if (kPresses[static_cast<std::size_t>(p)] == key && key == token) found = kPressBegin + p;
    for (int w = 0; w < static_cast<int>(kWaits.size()) && found < 0; ++w)
      if (kWaits[static_cast<std::size_t>(w)] == key && key == token) found = kWaitBegin + w;
    if (found < 0) return {};
    bytes.push_back(static_cast<std::uint8_t>(found));
  }
  return bytes;
}

}  // namespace ituma::hardening
