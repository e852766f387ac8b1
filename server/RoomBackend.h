// The back end of a room's game: its frame goes to the room's devices as the
// display calls that drew it, and its keys come from them. The game runs on
// a thread of its own and calls this as any back end; the devices' side
// (the server's network thread) only queues what they send and wakes it.
// Real time, as at a keyboard: the mover's clock runs while a device is
// away.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "pc/Backend.h"
#include "pc/PcKeys.h"
#include "pc/TextSink.h"
#include "server/Messages.h"

namespace ituma::server {

// The trace's lines, without their time, that draw or sound: what a device
// replays into its own frame. The pauses and the keys are the game's own.
bool IsDisplayLine(std::string_view line);

class RoomBackend final : public Backend, public TextSink {
 public:
  // Called on the game's thread with the lines since the last call, each
  // ending in a newline: the display calls and the room's events
  // (`waiting south|north|either` as each wait for a key begins). Never
  // with an empty text.
  using Deliver = std::function<void(std::string lines)>;
  explicit RoomBackend(Deliver deliver);

  // The frame of the services that run on this back end: whose keys a wait
  // reads is kept there.
  void Reads(const Frame& frame) { frame_ = &frame; }

  // From any thread: a device's input, which the game takes if its seat
  // may answer the wait it is at when it polls; the end of the room, which
  // ends the game at its next wait.
  void Give(Seat seat, DeviceInput input);
  void Stop();

  void Show(const Frame& frame) override;
  std::string PollKey() override;
  void WaitForKey(double deadline) override;
  void Wake() override;
  bool WakesFromOtherThreads() const override { return true; }
  void MeanPresses(const PressMeaning* meaning) override;
  void Sleep(double seconds) override;
  double Now() const override;
  void Tone(int, int) override {}  // the devices sound it from the trace's line
  void Ended() override { Flush(); }

  // The trace's lines.
  void Write(std::string_view line) override;
  void Flush() override;

 private:
  struct Input {
    Seat seat;
    DeviceInput input;
  };
  // More than a keyboard buffer's worth waiting to be sorted: the rest is
  // dropped, as a full buffer drops keys.
  static constexpr std::size_t kMaxQueued = 64;

  bool MayAnswer(Seat seat) const;
  void TakeQueued();
  std::chrono::steady_clock::time_point At(double seconds) const;

  Deliver deliver_;
  const Frame* frame_ = nullptr;
  std::string batch_;
  const PressMeaning* meaning_ = nullptr;
  bool waitBegins_ = false;  // a wait for a key began and has not been said yet
  KeyBuffer keys_;
  PressedKeys pressed_;
  std::chrono::steady_clock::time_point start_;
  double midnightOffset_ = 0;

  std::mutex mutex_;  // guards what the devices' side touches
  std::condition_variable wake_;
  std::deque<Input> queued_;
  bool stopped_ = false;
  bool woken_ = false;
};

}  // namespace ituma::server
