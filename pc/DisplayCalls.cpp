#include "pc/DisplayCalls.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "pc/Cp437.h"
#include "pc/Utf8.h"

namespace ituma {
namespace {

constexpr double kLargestAspect = 1000.0;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a line's arguments from left to right; every reading fails once one
// has, so a call is made only when all of its arguments have read.
class Arguments {
 public:
  explicit Arguments(std::string_view rest) : rest_(rest) {}

  // One blank, then a whole number within ±kLargestCoordinate.
  int Number() {
    if (!Blank()) return 0;
    bool negative = false;
    if (!rest_.empty() && rest_.front() == '-') {
      negative = true;
      rest_.remove_prefix(1);
    }
    if (rest_.empty() || !IsDigit(rest_.front())) return Fail();
    long value = 0;
    while (!rest_.empty() && IsDigit(rest_.front())) {
      value = value * 10 + (rest_.front() - '0');
      if (value > kLargestCoordinate) return Fail();
      rest_.remove_prefix(1);
    }
    return static_cast<int>(negative ? -value : value);
  }

  int Colour() {
    const int colour = Number();
    return colour >= 0 && colour <= 15 ? colour : Fail();
  }

  // One blank, then a decimal number as the trace writes it, to the next
  // blank or the line's end.
  double Decimal() {
    if (!Blank()) return 0;
    const std::size_t length = std::min(rest_.find(' '), rest_.size());
    const std::optional<double> value = ReadDecimal(rest_.substr(0, length));
    rest_.remove_prefix(length);
    return value && std::fabs(*value) <= kLargestAspect ? *value : Fail();
  }

  // One blank, then a quoted UTF-8 text, `"` and `\` escaped; code page 437
  // back.
  std::string Text() {
    if (!Blank()) return {};
    if (rest_.empty() || rest_.front() != '"') return Fail(), std::string{};
    std::string cp437;
    std::size_t i = 1;
    while (true) {
      if (i >= rest_.size()) return Fail(), std::string{};
      if (rest_[i] == '"') break;
      if (rest_[i] == '\\') {
        if (++i >= rest_.size() || (rest_[i] != '"' && rest_[i] != '\\')) return Fail(), std::string{};
      }
      const char32_t cp = NextCodePoint(rest_, i);
      const int c = cp == kNotUtf8 ? -1 : UnicodeToCp437(cp);
      if (c < 0 || cp437.size() >= kLongestPrint) return Fail(), std::string{};
      cp437 += static_cast<char>(c);
    }
    rest_.remove_prefix(i + 1);
    return cp437;
  }

  // Whether every argument read and nothing follows the last.
  bool Read() const { return ok_ && rest_.empty(); }

 private:
  bool Blank() {
    if (!ok_ || rest_.empty() || rest_.front() != ' ') return Fail(), false;
    rest_.remove_prefix(1);
    return true;
  }
  int Fail() {
    ok_ = false;
    rest_ = {};
    return 0;
  }

  std::string_view rest_;
  bool ok_ = true;
};

}  // namespace

std::optional<double> ReadDecimal(std::string_view text) {
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  // The number is digits * 10^scale; digits holds the significant ones.
  std::uint64_t digits = 0;
  int significant = 0, scale = 0;
  const auto readDigits = [&](bool fraction) {
    const std::size_t first = i;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      if (digits != 0 || text[i] != '0') {
        if (++significant > kMostSignificantDigits) return false;
        digits = digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
      }
      if (fraction) --scale;
    }
    return i > first;
  };
  if (!readDigits(false)) return std::nullopt;
  if (i < text.size() && text[i] == '.' && (++i, !readDigits(true))) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const bool down = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    int exponent = 0;
    const std::size_t first = i;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      if (i - first == 4) return std::nullopt;
      exponent = exponent * 10 + (text[i] - '0');
    }
    if (i == first) return std::nullopt;
    scale += down ? -exponent : exponent;
  }
  if (i != text.size()) return std::nullopt;
  const double sign = negative ? -1.0 : 1.0;
  if (digits == 0) return sign * 0.0;
  // A whole number: rounded to the nearest double by the conversion.
  for (; scale > 0; --scale) {
    if (digits > std::numeric_limits<std::uint64_t>::max() / 10) return std::nullopt;
    digits *= 10;
  }
  if (scale == 0) return sign * static_cast<double>(digits);
  constexpr std::uint64_t kExactWhole = std::uint64_t{1} << 53;
  if (-scale > kMostPlaces) return std::nullopt;
  // digits / 10^k = digits / 5^k * 2^-k. The quotient by 5^k is worked out
  // bit by bit past the 53 a double keeps, with the remainder, so that the
  // rounding is to the nearest (ties to even), as an exact division would.
  const int places = -scale;
  std::uint64_t five = 1;
  for (int k = 0; k < places; ++k) five *= 5;
  std::uint64_t quotient = digits / five, remainder = digits % five;
  int exponent = -places;
  while (quotient < (std::uint64_t{1} << 54)) {
    remainder <<= 1;  // under 5^27 < 2^63: never overflows
    quotient <<= 1;
    if (remainder >= five) {
      remainder -= five;
      quotient |= 1;
    }
    --exponent;
  }
  bool sticky = remainder != 0, half = false;
  while (quotient >= kExactWhole) {
    sticky = sticky || half;
    half = (quotient & 1) != 0;
    quotient >>= 1;
    ++exponent;
  }
  if (half && (sticky || (quotient & 1) != 0) && ++quotient == kExactWhole) {
    quotient >>= 1;
    ++exponent;
  }
  return sign * std::ldexp(static_cast<double>(quotient), exponent);
}

Replayed ReplayDisplayCall(Services& io, std::string_view line) {
  const std::size_t blank = line.find(' ');
  const std::string_view word = line.substr(0, blank);
  Arguments args(blank == std::string_view::npos ? std::string_view{} : line.substr(blank));
  const auto made = [&args](auto call) {
    if (!args.Read()) return Replayed::Refused;
    call();
    return Replayed::Applied;
  };
  if (word == "print") {
    const int row = args.Number(), column = args.Number(), colour = args.Colour();
    const std::string text = args.Text();
    // A print never starts at column 0: MoveCursor would keep the column.
    if (column == 0) return Replayed::Refused;
    return made([&] {
      io.SetColor(colour);
      io.MoveCursor(row, column);
      io.PrintText(text);
    });
  }
  if (word == "mode") return made([&] { io.SetGraphicsScreen(); });
  if (word == "clear") return made([&] { io.ClearScreen(); });
  if (word == "box") {
    const int x1 = args.Number(), y1 = args.Number(), x2 = args.Number(), y2 = args.Number();
    const int colour = args.Colour();
    return made([&] { io.DrawBox(x1, y1, x2, y2, colour); });
  }
  if (word == "ellipse") {
    const int x = args.Number(), y = args.Number(), r = args.Number(), colour = args.Colour();
    const double aspect = args.Decimal();
    return made([&] { io.DrawEllipse(x, y, r, colour, aspect); });
  }
  if (word == "tone") {
    const int hz = args.Number(), ticks = args.Number();
    return made([&] { io.Tone(hz, ticks); });
  }
  if (word == "focus") {
    const int row = args.Number(), column = args.Number();
    return made([&] { io.SetFocus(row, column); });
  }
  if (word == "end") return args.Read() ? Replayed::End : Replayed::Refused;
  return Replayed::Other;
}

std::string WithoutOverwrittenCalls(std::string_view lines) {
  std::vector<std::string_view> calls;
  for (std::size_t at = 0; at < lines.size();) {
    const std::size_t end = lines.find('\n', at);
    const std::size_t next = end == std::string_view::npos ? lines.size() : end + 1;
    calls.push_back(lines.substr(at, next - at));
    at = next;
  }
  // From the last call back: the cells a kept print after this call writes,
  // whether a focus comes later, and whether the next call kept (a focus
  // aside) is a print.
  constexpr int kLocalRows = 23;  // a print within these ends without scrolling
  std::bitset<kLocalRows * Frame::kColumns> covered;
  bool focusLater = false, printNext = true;
  std::vector<bool> kept(calls.size(), true);
  for (std::size_t i = calls.size(); i-- > 0;) {
    std::string_view line = calls[i];
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    const std::size_t blank = line.find(' ');
    const std::string_view word = line.substr(0, blank);
    if (word == "focus") {
      kept[i] = !focusLater;
      focusLater = true;
      continue;
    }
    if (word != "print") {
      printNext = false;
      continue;
    }
    Arguments args(blank == std::string_view::npos ? std::string_view{} : line.substr(blank));
    const int row = args.Number(), column = args.Number();
    args.Colour();
    const std::string text = args.Text();
    const int last = column + static_cast<int>(text.size()) - 1;
    if (!args.Read() || row < 1 || row > kLocalRows || column < 1 || last > Frame::kColumns) {
      covered.reset();
      printNext = true;
      continue;
    }
    bool overwritten = printNext;
    for (int c = column; c <= last; ++c) {
      const std::size_t cell = static_cast<std::size_t>((row - 1) * Frame::kColumns + (c - 1));
      overwritten = overwritten && covered.test(cell);
      covered.set(cell);
    }
    // An empty print writes nothing, and is kept as the mark it leaves.
    kept[i] = !(overwritten && last >= column);
    printNext = true;
  }
  std::string left;
  for (std::size_t i = 0; i < calls.size(); ++i)
    if (kept[i]) left += calls[i];
  return left;
}

std::string_view WithoutTime(std::string_view traceLine) {
  std::size_t i = 0;
  while (i < traceLine.size() && IsDigit(traceLine[i])) ++i;
  if (i == 0 || i >= traceLine.size() || traceLine[i] != '.') return traceLine;
  const std::size_t point = i++;
  while (i < traceLine.size() && IsDigit(traceLine[i])) ++i;
  if (i == point + 1 || i >= traceLine.size() || traceLine[i] != ' ') return traceLine;
  return traceLine.substr(i + 1);
}

}  // namespace ituma
