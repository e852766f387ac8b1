// A file that a run writes as it goes (the trace, the record of the keys):
// looked at before anything starts, created when the run begins, every write
// checked, and closed with a check at the end.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "pc/TextSink.h"

namespace ituma {

class OutputFile : public FileSink {
 public:
  // `what` names the file in messages: "the trace file".
  OutputFile(std::string what, std::string path)
      : FileSink(nullptr), what_(std::move(what)), path_(std::move(path)) {}
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() override;

  // Whether the file could be created (or written over) here, without
  // creating it; false with the reason in `error`.
  bool CanWrite(std::string& error) const;
  // Whether the name is of something other than a file to make or write
  // over: a FIFO (a program reading the output as it comes) or a device.
  // Opening it makes nothing, so it is opened before the front end starts:
  // a FIFO's open waits for its reader, and any signal can end that wait
  // while the terminal and the desktop are still untouched.
  bool OpensBeforeTheFrontEnd() const;
  // Creates the file; false with the reason in `error`.
  bool Open(std::string& error);
  bool IsOpen() const { return file_ != nullptr; }
  void Write(std::string_view text) override;
  // Flushes and closes the file; false with the reason in `error` when some
  // of what was written is not in it.
  bool Close(std::string& error);

 private:
  std::string Message(const std::string& reason) const;
  std::string what_, path_;
};

}  // namespace ituma
