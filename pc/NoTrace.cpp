// The page has no files to write a trace to (the run refuses --trace there),
// so the browser build carries no trace writer: a trace is never made.
#include "pc/Trace.h"

namespace ituma {

void Trace::Print(double, int, int, int, std::string_view) {}
void Trace::Mode(double) {}
void Trace::Clear(double) {}
void Trace::Box(double, int, int, int, int, int) {}
void Trace::Ellipse(double, int, int, int, int, double) {}
void Trace::Tone(double, int, int) {}
void Trace::Pause(double, int) {}
void Trace::Key(double, std::string_view) {}
void Trace::End(double) {}
void Trace::Focus(double, int, int) {}

}  // namespace ituma
