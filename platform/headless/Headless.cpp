#include "platform/headless/Headless.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ituma {
namespace {

// Far beyond any run, and far from overflowing when added to.
constexpr std::int64_t kNever = std::int64_t{1} << 61;

std::int64_t Later(std::int64_t t, double seconds) {
  const std::int64_t ns = std::clamp(ToNanoseconds(seconds), std::int64_t{0}, kNever);
  return std::min(t + ns, kNever);
}

}  // namespace

HeadlessBackend::HeadlessBackend(KeyScript script, double startTime)
    : script_(std::move(script)), now_(Later(0, startTime)) {
  for (const std::string& key : script_.typedAheadAtStart) lost_ += buffer_.Push(key) ? 0 : 1;
}

void HeadlessBackend::Show(const Frame&) {}

// The program has begun to wait for the next key (or, with none left, for
// the end of the last wait).
void HeadlessBackend::BeginWait() {
  if (waiting_) return;
  waiting_ = true;
  pressTime_ = Later(now_, KeyPending() ? script_.presses[next_].wait : script_.trailingWait);
}

std::string HeadlessBackend::PollKey() {
  if (!buffer_.Empty()) return buffer_.Pop();
  // The keys of a scripted press, one a wait.
  if (pressed_.Pending()) return pressed_.Next();
  // The poll that begins a wait never finds the key pressed, even after a
  // `+0`: that poll is the wait's discard of what was typed ahead.
  const bool begun = waiting_;
  BeginWait();
  if (!begun || !KeyPending() || now_ < pressTime_) return {};
  // The key is pressed now; the keys typed ahead after it follow it into
  // the buffer the moment it is read, and those beyond its 15 are lost.
  const KeyScript::Press& press = script_.presses[next_++];
  waiting_ = false;
  for (const std::string& key : press.typedAhead) lost_ += buffer_.Push(key) ? 0 : 1;
  if (press.pointer) {
    // What the press stands for at this wait; a press that means nothing
    // leaves the program waiting, from now on, for the next.
    pressed_.Press(*press.pointer);
    return pressed_.Next();
  }
  return press.key;
}

std::string HeadlessBackend::PollTypedKey() { return buffer_.Pop(); }

void HeadlessBackend::WaitForKey(double deadline) {
  if (std::isinf(deadline) && deadline > 0) return WaitUntil(nullptr);
  // A deadline still ahead is reached, even if less than a nanosecond ahead.
  const std::int64_t at = deadline <= Now() ? now_ : std::max(ToNanoseconds(deadline), now_ + 1);
  WaitUntil(&at);
}

void HeadlessBackend::WaitForKeyUntil(std::int64_t deadline) { WaitUntil(&deadline); }

void HeadlessBackend::WaitUntil(const std::int64_t* deadline) {
  if (!buffer_.Empty() || pressed_.Pending()) return;
  BeginWait();
  if (!KeyPending() && now_ >= pressTime_) throw RunStopped{};
  // Steps of at most a second, as a real clock would wake a sleeper. A
  // wait with no deadline shows nothing new until the press, so it goes
  // there at once: a long wait costs what it shows, not its length.
  if (!deadline) {
    now_ = std::max(now_, pressTime_);
    return;
  }
  now_ = std::max(now_, std::min({Later(now_, 1.0), pressTime_, *deadline}));
}

void HeadlessBackend::Sleep(double seconds) { now_ = Later(now_, seconds); }

void HeadlessBackend::Tone(int /*hz*/, int /*ticks*/) {}

}  // namespace ituma
