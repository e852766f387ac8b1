// The third fuzzer: the display calls as a room's device reads them. The
// input is cut at its newlines into lines, each replayed into one set of
// services on a back end that shows nothing. A crash, a sanitizer's report,
// or a frame left with a pixel or a cell colour outside the palette stops
// the fuzzer.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pc/DisplayCalls.h"
#include "pc/Services.h"

namespace {

class Silent : public ituma::Backend {
 public:
  void Show(const ituma::Frame&) override {}
  std::string PollKey() override { return {}; }
  void WaitForKey(double) override {}
  void Sleep(double) override {}
  double Now() const override { return 43200.0; }
  void Tone(int, int) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Silent backend;
  ituma::Services io(backend);
  std::string_view input(reinterpret_cast<const char*>(data), size);
  while (!input.empty()) {
    const std::size_t end = input.find('\n');
    ituma::ReplayDisplayCall(io, input.substr(0, end));
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
  }
  for (std::uint8_t pixel : io.frame().pixels)
    if (pixel > 15) std::abort();
  for (const ituma::Frame::Cell& cell : io.frame().cells)
    if (cell.colour > 15 || cell.lineColour > 15) std::abort();
  return 0;
}
