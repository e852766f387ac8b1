// A new file made beside the one it is to replace, renamed onto it once it
// is whole, so that a reader never sees half a file. It is removed on every
// way out: by its owner on a failure, and by a signal's handler when a
// signal that ends the program comes while it exists (the signal then ends
// the program as it would have). One at a time: the signals are the
// process's.
#pragma once

#include <string>

namespace ituma::posix {

class TemporaryFile {
 public:
  TemporaryFile() = default;
  ~TemporaryFile() { Remove(); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Makes the file in the folder of `target`, named after it (".NAME.XXXXXX",
  // NAME cut where the whole would be longer than a name may be), readable
  // and writable as a new file would be. Its descriptor (close-on-exec), or
  // -1 with errno's reason.
  int Make(const std::string& target);
  // The name made, while the file exists.
  const char* Name() const;
  // Renames the file onto `target`, after which it is no longer its own;
  // false with errno's reason, the file left to Remove.
  bool RenameOnto(const std::string& target);
  // Removes the file, where it still exists.
  void Remove();
};

}  // namespace ituma::posix
