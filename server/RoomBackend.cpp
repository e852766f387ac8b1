#include "server/RoomBackend.h"

#include <cmath>
#include <utility>

#include "platform/posix/LocalClock.h"

namespace ituma::server {
namespace {

std::string_view WaiterName(Frame::Waiter waiter) {
  switch (waiter) {
    case Frame::Waiter::South:
      return "south";
    case Frame::Waiter::North:
      return "north";
    case Frame::Waiter::Either:
      break;
  }
  return "either";
}

}  // namespace

bool IsDisplayLine(std::string_view line) {
  for (std::string_view what : {"print ", "box ", "ellipse ", "tone ", "focus ", "mode", "clear", "end"}) {
    if (line.substr(0, what.size()) == what) {
      // The words without numbers are whole lines.
      return what.back() == ' ' || line.size() == what.size() || line[what.size()] == '\n';
    }
  }
  return false;
}

RoomBackend::RoomBackend(Deliver deliver)
    : deliver_(std::move(deliver)),
      start_(std::chrono::steady_clock::now()),
      midnightOffset_(posix::SecondsSinceMidnight()) {}

void RoomBackend::Write(std::string_view line) {
  // "TIME WHAT ...\n": the time is the game's own, the devices keep theirs.
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return;
  line.remove_prefix(blank + 1);
  if (IsDisplayLine(line)) batch_.append(line.data(), line.size());
}

void RoomBackend::Flush() {
  if (batch_.empty()) return;
  std::string lines;
  lines.swap(batch_);
  deliver_(std::move(lines));
}

void RoomBackend::Show(const Frame& frame) {
  // A wait for a key that begins says whose keys it reads, once: a device
  // knows from it that the screen it has been sent waits for a key now.
  if (meaning_ != nullptr && waitBegins_) {
    waitBegins_ = false;
    batch_ += "waiting ";
    batch_ += WaiterName(frame.waiter);
    batch_ += '\n';
  }
  Flush();
}

void RoomBackend::MeanPresses(const PressMeaning* meaning) {
  meaning_ = meaning;
  waitBegins_ = meaning != nullptr;
  pressed_.Mean(meaning);
}

bool RoomBackend::MayAnswer(Seat seat) const {
  if (seat == Seat::Watch) return false;
  const Frame::Waiter waiter = frame_ ? frame_->waiter : Frame::Waiter::Either;
  return waiter == Frame::Waiter::Either || (waiter == Frame::Waiter::South) == (seat == Seat::South);
}

void RoomBackend::Give(Seat seat, DeviceInput input) {
  {
    const std::lock_guard lock(mutex_);
    if (queued_.size() >= kMaxQueued) return;
    queued_.push_back({seat, std::move(input)});
  }
  wake_.notify_one();
}

void RoomBackend::Stop() {
  {
    const std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  wake_.notify_one();
}

// Sorts what the devices sent since the last poll, by the wait the game is
// at now: a key of a seat that may answer it goes into the buffer, a press
// is translated by the wait's regions, anything else is dropped.
void RoomBackend::TakeQueued() {
  std::deque<Input> taken;
  {
    const std::lock_guard lock(mutex_);
    taken.swap(queued_);
  }
  for (Input& in : taken) {
    if (!MayAnswer(in.seat)) continue;
    if (in.input.key.empty()) {
      pressed_.Press(in.input.press);
    } else {
      keys_.Push(std::move(in.input.key));
    }
  }
}

std::string RoomBackend::PollKey() {
  TakeQueued();
  if (keys_.Empty()) keys_.Push(pressed_.Next());
  return keys_.Pop();
}

std::chrono::steady_clock::time_point RoomBackend::At(double seconds) const {
  return start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(seconds - midnightOffset_));
}

void RoomBackend::WaitForKey(double deadline) {
  if (!keys_.Empty() || pressed_.Pending()) return;
  std::unique_lock lock(mutex_);
  const auto ready = [this] { return stopped_ || woken_ || !queued_.empty(); };
  // A deadline more than a day off is no deadline.
  if (!std::isfinite(deadline) || deadline - Now() > kSecondsPerDay) {
    wake_.wait(lock, ready);
  } else {
    wake_.wait_until(lock, At(deadline), ready);
  }
  woken_ = false;
  if (stopped_) throw RunStopped{};
}

void RoomBackend::Wake() {
  {
    const std::lock_guard lock(mutex_);
    woken_ = true;
  }
  wake_.notify_one();
}

void RoomBackend::Sleep(double seconds) {
  std::unique_lock lock(mutex_);
  const auto until = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(std::min(std::max(seconds, 0.0), kSecondsPerDay)));
  wake_.wait_until(lock, until, [this] { return stopped_; });
  if (stopped_) throw RunStopped{};
}

double RoomBackend::Now() const {
  return midnightOffset_ + std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

}  // namespace ituma::server
