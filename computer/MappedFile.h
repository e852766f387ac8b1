// A regular file mapped read-only into memory, which survives the file being
// cut short under it.
//
// A read of a mapped page past a file's new end raises SIGBUS. The handler
// installed here, where the fault falls in a file of its own, puts zero pages
// in the whole mapping's place and marks the file damaged, and the read goes
// on; its readers check the mark after reading and give up the file. Other
// faults go to the handler that was there before.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace ituma::computer {

class MappedFile {
 public:
  // Opens without waiting (a FIFO never blocks the open) and maps only a
  // regular file that is not empty; null otherwise, with the reason in `why`.
  static std::unique_ptr<MappedFile> Open(const std::string& path, std::string& why);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const std::uint8_t* Bytes() const { return bytes_; }
  std::size_t Size() const { return size_; }
  // Set, from the signal handler, once a read found the file cut short.
  const std::atomic<bool>& Damage() const;

 private:
  MappedFile(const std::uint8_t* bytes, std::size_t size, int slot)
      : bytes_(bytes), size_(size), slot_(slot) {}
  const std::uint8_t* bytes_;
  std::size_t size_;
  int slot_;
};

}  // namespace ituma::computer
