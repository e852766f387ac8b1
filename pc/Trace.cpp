/*
 * Turns each call into one line of text for a sink. The public methods choose the word, numbers
 * and text, and all of them go through Line, which puts the time in front and hands over the
 * finished line in a single Write. Nothing here flushes the sink.
 */
#include "pc/Trace.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "pc/Backend.h"
#include "pc/Cp437.h"
#include "pc/KeyTokens.h"

#ifndef __EMSCRIPTEN__
#include "pc/StreamSink.h"
#endif

namespace ituma {

std::string FormatFixed2(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

// Tries 1 to 17 significant digits until the text reads back equal: 0.65 fails as "0.7" and stops
// at "0.65". Seventeen digits are enough for a finite double.
std::string FormatShortest(double value) {
  char buffer[64];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  return buffer;
}

std::string QuoteText(std::string_view cp437) {
  std::string out = "\"";
  // The unsigned type keeps bytes from 128 up from becoming negative table indexes.
  for (unsigned char c : cp437) {
    if (c == '"' || c == '\\') out += '\\';
    AppendUtf8(out, kCp437ToUnicode[c]);
  }
  out += '"';
  return out;
}

#ifndef __EMSCRIPTEN__
// out_ is declared before ownSink_ and so initialised first; it can point to the new sink only in
// the body.
Trace::Trace(std::ostream& out) : out_(nullptr), ownSink_(std::make_unique<StreamSink>(out)) {
  out_ = ownSink_.get();
}
#endif

void Trace::Line(double now, std::string_view what, std::initializer_list<int> numbers,
                 std::string_view text) {
  std::string line = FormatFixed2(std::fmod(now, kSecondsPerDay));
  line += ' ';
  line += what;
  for (int n : numbers) {
    line += ' ';
    line += std::to_string(n);
  }
  // An empty printed text still shows, as QuoteText makes it a pair of quotes.
  if (!text.empty()) {
    line += ' ';
    line += text;
  }
  line += '\n';
  out_->Write(line);
}

void Trace::Print(double now, int row, int column, int colour, std::string_view cp437) {
  Line(now, "print", {row, column, colour}, QuoteText(cp437));
}

void Trace::Mode(double now) { Line(now, "mode", {}); }

void Trace::Clear(double now) { Line(now, "clear", {}); }

void Trace::Box(double now, int x1, int y1, int x2, int y2, int colour) {
  Line(now, "box", {x1, y1, x2, y2, colour});
}

void Trace::Ellipse(double now, int x, int y, int r, int colour, double aspect) {
  Line(now, "ellipse", {x, y, r, colour}, FormatShortest(aspect));
}

void Trace::Tone(double now, int hz, int ticks) { Line(now, "tone", {hz, ticks}); }

void Trace::Pause(double now, int units) { Line(now, "pause", {units}); }

void Trace::Key(double now, std::string_view key) { Line(now, "key " + KeyToken(key), {}); }

void Trace::End(double now) { Line(now, "end", {}); }

void Trace::Focus(double now, int row, int column) { Line(now, "focus", {row, column}); }

}  // namespace ituma
