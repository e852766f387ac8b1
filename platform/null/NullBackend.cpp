#include "platform/null/NullBackend.h"

namespace ituma {

// A real back end sleeps in the system here (poll, SDL's event wait, the
// browser's timers) until a key arrives or Now() reaches `deadline`, never
// spinning, and puts the keys it reads into its KeyBuffer.
void NullBackend::WaitForKey(double /*deadline*/) {
  if (!buffer_.Empty()) return;
  if (next_ == keys_.size()) throw RunStopped{};
  buffer_.Push(keys_[next_++]);
}

}  // namespace ituma
