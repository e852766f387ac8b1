// The trace of a run: one line per service call, each starting with the
// exact time in seconds since midnight. Written for tests and for finding
// out afterwards what a run did; a reader ignores lines it does not know.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "pc/TextSink.h"

#ifndef __EMSCRIPTEN__
#include <iosfwd>
#endif

namespace ituma {

class Trace {
 public:
  explicit Trace(TextSink& out) : out_(&out) {}
#ifndef __EMSCRIPTEN__
  explicit Trace(std::ostream& out);
#endif

  // `now` is the back end's unwrapped time; texts are code page 437.
  void Print(double now, int row, int column, int colour, std::string_view cp437);
  void Mode(double now);
  void Clear(double now);
  void Box(double now, int x1, int y1, int x2, int y2, int colour);
  void Ellipse(double now, int x, int y, int r, int colour, double aspect);
  void Tone(double now, int hz, int ticks);
  void Pause(double now, int units);
  void Key(double now, std::string_view key);
  void End(double now);
  // Where the eye is from now on: the cell the screens put the focus at.
  void Focus(double now, int row, int column);

 private:
  // One line: the time, `what`, then `numbers` and `text`, each after a blank.
  void Line(double now, std::string_view what, std::initializer_list<int> numbers,
            std::string_view text = {});

  TextSink* out_;
  std::unique_ptr<TextSink> ownSink_;  // over the stream it was made with
};

// A number with two decimals ("43200.50").
std::string FormatFixed2(double value);
// The shortest decimal form that reads back as the same double ("0.65", "2").
std::string FormatShortest(double value);
// A code page 437 text as a quoted UTF-8 string, `"` and `\` escaped.
std::string QuoteText(std::string_view cp437);

}  // namespace ituma
