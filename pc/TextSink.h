// Where a run's text goes: its messages, its trace, its dump. The browser
// build carries no streams, so the code it shares writes whole pieces of
// text to a sink instead of to a std::ostream.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace ituma {

class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void Write(std::string_view text) = 0;
  // Hands on what was written so far.
  virtual void Flush() {}
  // Why the first write or flush that failed did; "" while all have worked.
  virtual std::string Failure() const { return {}; }
  // The file descriptor written to, or -1 when the text goes to no file.
  virtual int Descriptor() const { return -1; }
};

// A C file: stdout, stderr, or one opened for writing. Every write and
// flush is checked; the first failure is kept, and nothing more is written
// after it.
class FileSink : public TextSink {
 public:
  explicit FileSink(std::FILE* file) : file_(file) {}
  void Write(std::string_view text) override {
    if (!failure_.empty() || text.empty()) return;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) Fail();
  }
  void Flush() override {
    if (!failure_.empty()) return;
    errno = 0;
    if (std::fflush(file_) != 0) Fail();
  }
  std::string Failure() const override { return failure_; }
  int Descriptor() const override { return file_ ? fileno(file_) : -1; }

 protected:
  void Fail() {
#ifdef __EMSCRIPTEN__
    // The browser's C library sets no errno, and its table of the reasons
    // was 2 KB of the download.
    failure_ = "the write failed";
#else
    failure_ = errno != 0 ? std::strerror(errno) : "the write failed";
#endif
  }
  std::FILE* file_;
  std::string failure_;
};

}  // namespace ituma
