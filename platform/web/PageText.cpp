#include "platform/web/PageText.h"

#include <emscripten.h>

// clang-format off
// out and err are the runtime's, which hand the line to the page's
// Module.print and Module.printErr.
EM_JS(void, ituma_page_line, (int error, const char* line), {
  (error ? err : out)(UTF8ToString(line));
});
// clang-format on

namespace ituma {

PageText::~PageText() {
  if (!line_.empty()) ituma_page_line(stream_ == Stream::Error, line_.c_str());
}

void PageText::Write(std::string_view text) {
  for (const char c : text) {
    if (c != '\n') {
      line_ += c;
      continue;
    }
    ituma_page_line(stream_ == Stream::Error, line_.c_str());
    line_.clear();
  }
}

}  // namespace ituma
