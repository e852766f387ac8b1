// A sink over a std::ostream, for the native callers that hand a run its
// streams (the tests read a run's text back from string streams). Not for the
// browser build, which has no streams.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "pc/TextSink.h"

namespace ituma {

class StreamSink : public TextSink {
 public:
  explicit StreamSink(std::ostream& out) : out_(out) {}
  void Write(std::string_view text) override {
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  void Flush() override { out_.flush(); }
  std::string Failure() const override { return out_.good() ? std::string() : "the stream failed"; }

 private:
  std::ostream& out_;
};

}  // namespace ituma
