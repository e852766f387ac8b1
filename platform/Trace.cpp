/*
 * Writes what a run does as lines of text, one for each event: the time, a word for the kind of
 * event, then its values. Each event's method calls Start first, which leaves the line open, and
 * then ends the line itself. Text and keys are put into readable form on the way.
 */
#include "platform/Trace.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/Backend.h"
#include "platform/Cp437.h"
#include "platform/KeyTokens.h"

namespace ituma {

std::string FormatFixed2(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

// Tries ever more digits until the text reads back as the same number: 0.75 fails as 0.8 and
// passes as 0.75. Seventeen digits are enough for any finite double.
std::string FormatShortest(double value) {
  char buffer[64];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  return buffer;
}

// The bytes are taken as unsigned so that those from 128 up index the table rightly.
std::string QuoteText(std::string_view cp437) {
  std::string out = "\"";
  for (unsigned char c : cp437) {
    if (c == '"' || c == '\\') out += '\\';
    AppendUtf8(out, kCp437ToUnicode[c]);
  }
  out += '"';
  return out;
}

// The time wraps at the end of a day: kSecondsPerDay + 5 is written as 5.00.
void Trace::Start(double now) { out_ << FormatFixed2(std::fmod(now, kSecondsPerDay)); }

void Trace::Print(double now, int row, int column, int colour, std::string_view cp437) {
  Start(now);
  out_ << " print " << row << ' ' << column << ' ' << colour << ' ' << QuoteText(cp437) << '\n';
}

void Trace::Mode(double now) {
  Start(now);
  out_ << " mode\n";
}

void Trace::Clear(double now) {
  Start(now);
  out_ << " clear\n";
}

void Trace::Box(double now, int x1, int y1, int x2, int y2, int colour) {
  Start(now);
  out_ << " box " << x1 << ' ' << y1 << ' ' << x2 << ' ' << y2 << ' ' << colour << '\n';
}

void Trace::Ellipse(double now, int x, int y, int r, int colour, double aspect) {
  Start(now);
  out_ << " ellipse " << x << ' ' << y << ' ' << r << ' ' << colour << ' ' << FormatShortest(aspect) << '\n';
}

void Trace::Tone(double now, int hz, int ticks) {
  Start(now);
  out_ << " tone " << hz << ' ' << ticks << '\n';
}

void Trace::Pause(double now, int units) {
  Start(now);
  out_ << " pause " << units << '\n';
}

void Trace::Key(double now, std::string_view key) {
  Start(now);
  out_ << " key " << KeyToken(key) << '\n';
}

void Trace::End(double now) {
  Start(now);
  out_ << " end\n";
}

}  // namespace ituma
