// A file that a run writes as it goes (the trace, the record of the keys):
// looked at before anything starts, created when the run begins, every write
// checked, and closed with a check at the end. A FIFO or a device that takes
// no more holds the run up only until a signal or the player ends it: the
// back end's WaitToWrite decides, and what was left to write is then given
// up.
#pragma once

#include <string>
#include <string_view>

#include "pc/Backend.h"
#include "pc/Messages.h"
#include "pc/TextSink.h"

namespace ituma {

class OutputFile : public TextSink {
 public:
  // `what` names the file in the messages, said in `words`: "the trace file".
  OutputFile(const Messages& words, std::string_view what, std::string path)
      : words_(words), what_(what), path_(std::move(path)) {}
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
  bool IsOpen() const { return fd_ >= 0; }
  // Who is asked to wait while the file takes no more (nullptr: nobody, and
  // what is left is given up at once if `stopped`, else waited for).
  void WaitWith(Backend* backend, bool stopped = false) {
    backend_ = backend;
    stopped_ = stopped;
  }
  void Write(std::string_view text) override;
  void Flush() override;
  std::string Failure() const override { return failure_; }
  int Descriptor() const override { return fd_; }
  // Flushes and closes the file; false with the reason in `error` when some
  // of what was written is not in it for a failure (not for a signal).
  bool Close(std::string& error);
  // Whether what was left to write was given up, for a signal or for the
  // player, who ended the run while it waited (a write given up, not one
  // that failed); the line that says so.
  bool GivenUp() const { return givenUp_ != WriteWait::kWritable; }
  bool GivenUpByThePlayer() const { return givenUp_ == WriteWait::kAbandoned; }
  std::string GivenUpMessage() const;

 private:
  std::string Message(const std::string& reason) const;
  void Drain();
  const Messages& words_;
  std::string what_, path_;
  int fd_ = -1;
  std::string pending_;
  std::string failure_;
  Backend* backend_ = nullptr;
  bool stopped_ = false;
  WriteWait givenUp_ = WriteWait::kWritable;  // kWritable: nothing given up
};

}  // namespace ituma
