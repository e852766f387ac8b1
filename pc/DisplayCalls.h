// The display calls as lines of text, read back: a line of the trace
// without its time (`print R C K "TEXT"`, `mode`, `clear`, `box X1 Y1 X2 Y2
// K`, `ellipse X Y R K A`, `tone F D`, `focus R C`, `end`) made again on a
// Services. Played in order into fresh services, the lines of a run rebuild
// its frame exactly: the cells, the pixels, the outlines and the focus
// (but not the focus's `what`, which no line carries). A room's devices show
// the game they are sent this way. The one print a line cannot carry is one
// that starts beyond column 1 of row 24 or 25 and runs past column 80: it
// scrolls before the trace writes where it starts. The program keeps to its
// layout and never makes one (Services::OutsideCalls counts it).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pc/Services.h"

namespace ituma {

enum class Replayed {
  Applied,  // a display call, made on the services
  End,      // `end`: the program shown has ended (nothing is made; the caller decides)
  Other,    // not a display call (another kind of line, or an event): left alone
  Refused,  // a display call's word with arguments that do not read: nothing made
};

// The longest text one `print` may carry, in characters: the whole screen.
inline constexpr std::size_t kLongestPrint = 80 * 25;
// The largest number a display call may carry, either way: far outside the
// screen, small enough that no sum of the drawing overflows.
inline constexpr int kLargestCoordinate = 1 << 20;

// Makes the call that `line` (one line, without its newline) stands for.
// A line whose first word names a display call must have exactly its
// arguments, each after one blank: whole numbers within
// ±kLargestCoordinate, colours 0..15, an ellipse's aspect a decimal number
// that ReadDecimal reads (of at most 1000 either way), a print's text a
// quoted UTF-8 string with `"` and `\` escaped by `\` whose characters are
// all of code page 437 (at most kLongestPrint). Anything else with that
// word is refused.
Replayed ReplayDisplayCall(Services& io, std::string_view line);

// The most significant digits, and the most places past the point (the
// exponent counted), of a decimal number that reads: the trace writes at
// most 17 digits, and fewer places than that for any number of 1e-10 or
// more.
inline constexpr int kMostSignificantDigits = 19;
inline constexpr int kMostPlaces = 27;

// A decimal number as the trace writes it: an optional '-', digits, a
// fraction after '.', an exponent after 'e' or 'E' ("0.65", "-2", "1e-05"),
// and nothing else. Read to the double nearest its value, ties to even, as
// C's strtod reads it; nothing where the text is not one, or has more
// significant digits or places than the above, or is a whole number of
// 2^64 or more.
std::optional<double> ReadDecimal(std::string_view text);

// The display calls of `lines` (one a line, each ending in '\n') less
// those whose effect later lines undo: a print whose every cell a later
// print within rows 1..23 writes again (the clock's digits, printed each
// second, and every row printed over), and a focus that a later focus moves.
// Replayed in order into the same services, what is left makes the same
// frame as all of them: a print writes its cells' every pixel, and one is
// dropped only where another print follows it before any box or ellipse,
// which merge with the outline drawn just before them when nothing was
// printed between. A print that may scroll the screen (one that reaches
// row 24 or 25, or wraps) is kept, and nothing before it counts as covered.
std::string WithoutOverwrittenCalls(std::string_view lines);

// A trace line (`43200.50 print ...`) without its time, or the line itself
// where it does not begin with a time and a blank.
std::string_view WithoutTime(std::string_view traceLine);

}  // namespace ituma
