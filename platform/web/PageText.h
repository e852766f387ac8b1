// The page's own text: what the program writes to its standard output and
// its standard error, which the page shows (Page.js: #output and #message)
// a line at a time. The browser build writes it so, instead of through C's
// buffered files, which it then carries none of.
#pragma once

#include <string>
#include <string_view>

#include "pc/TextSink.h"

namespace ituma {

class PageText final : public TextSink {
 public:
  enum class Stream { Output, Error };
  explicit PageText(Stream stream) : stream_(stream) {}
  // A line not ended by the last write is said as the run ends.
  ~PageText() override;

  // Each whole line goes to the page as it is written, without its '\n'.
  void Write(std::string_view text) override;

 private:
  Stream stream_;
  std::string line_;  // the line being written
};

}  // namespace ituma
