// The PC speaker's tone through SDL's audio, on a thread of its own. The
// thread starts the sound system and opens the device when a tone is asked
// for, and closes both again once it has been quiet for a while, so that a
// waiting program costs nothing (SDL's device watch would otherwise wake it).
//
// The lock protocol: Tone() writes the request (pitch, length, and a number
// that grows with every request) under `lock_` and wakes the thread; the
// thread waits on `wake_` under the same lock, and opens or closes the
// device with the lock released (SDL calls the fill from its own audio
// thread, which takes the lock too); the fill takes up a request whose
// number it has not played yet.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <mutex>
#include <optional>

#include "platform/window/SquareWave.h"

namespace ituma {

class Speaker {
 public:
  Speaker() = default;
  ~Speaker() { Stop(); }
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // Starts the thread, if it is not running yet; the device waits for a tone.
  void Start();
  // A square wave of `hz` for `ticks` clock ticks, replacing one that plays.
  void Tone(int hz, int ticks);
  // Ends the thread and closes the device.
  void Stop();

 private:
  void Run();
  SDL_AudioDeviceID Open();
  static void Close(SDL_AudioDeviceID device);
  static void Fill(void* self, Uint8* stream, int bytes);

  SDL_Thread* thread_ = nullptr;
  std::mutex lock_;
  std::condition_variable wake_;
  bool quit_ = false;
  struct Request {
    int hz = 0, ticks = 0;
    unsigned number = 0;
  } request_;
  unsigned played_ = 0;  // the last request the fill took up
  std::optional<SquareWave> wave_;
};

}  // namespace ituma
