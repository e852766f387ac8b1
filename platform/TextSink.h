// Where a run's text goes: its messages, its trace, its dump. The browser
// build carries no streams, so the code it shares writes whole pieces of
// text to a sink instead of to a std::ostream.
#pragma once

#include <cstdio>
#include <string_view>

namespace ituma {

class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void Write(std::string_view text) = 0;
  // Hands on what was written so far.
  virtual void Flush() {}
};

// A C file: stdout, stderr, or one opened for writing.
class FileSink : public TextSink {
 public:
  explicit FileSink(std::FILE* file) : file_(file) {}
  void Write(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), file_); }
  void Flush() override { std::fflush(file_); }

 private:
  std::FILE* file_;
};

}  // namespace ituma
