#include "platform/window/Speaker.h"

#include <dlfcn.h>

#include <chrono>
#include <cstdint>

#include "pc/Backend.h"

namespace ituma {

namespace {

// ALSA's libasound reports every failure through its default error handler
// on standard error: on a machine without a sound card, SDL's look for a
// device prints lines such as "ALSA lib confmisc.c:767:(parse_card) cannot
// find card '0'" to the player's terminal. Without sound the program is to
// play silently, so libasound is given a handler that keeps quiet before
// SDL looks.
extern "C" void QuietSoundLibrary(const char*, int, const char*, int, const char*, ...) {}

void SilenceSoundLibrary() {
  void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (library == nullptr) library = dlopen("libasound.so.2", RTLD_LAZY);
  if (library == nullptr) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler")))
    set(&QuietSoundLibrary);
  // The library stays loaded: SDL uses this same copy.
}

}  // namespace

void Speaker::Tone(int hz, int ticks) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    request_.hz = hz;
    request_.ticks = ticks;
    ++request_.number;
  }
  wake_.notify_one();
  Start();
}

void Speaker::Start() {
  // A thread of SDL's own, which frees what SDL keeps for it when it ends.
  if (thread_ == nullptr) {
    thread_ = SDL_CreateThread(
        [](void* self) {
          static_cast<Speaker*>(self)->Run();
          return 0;
        },
        "ituma sound", this);
  }
}

void Speaker::Stop() {
  if (thread_ == nullptr) return;
  {
    std::lock_guard<std::mutex> hold(lock_);
    quit_ = true;
  }
  wake_.notify_one();
  SDL_WaitThread(thread_, nullptr);
  thread_ = nullptr;
}

void Speaker::Run() {
  SilenceSoundLibrary();
  bool soundHere = true;  // until the sound system fails to start
  SDL_AudioDeviceID device = 0;
  std::unique_lock<std::mutex> hold(lock_);
  unsigned taken = 0;  // the last request seen here
  for (;;) {
    if (request_.number == taken) {
      // Quiet: once the tone has ended and nothing followed for two
      // seconds, the device is closed and the sound system stopped with
      // it, since its device watch would wake the program while it waits.
      const auto quiet = std::chrono::duration<double>(2.0 + request_.ticks / kTicksPerSecond);
      const auto asked = [&] { return quit_ || request_.number != taken; };
      bool woken = true;
      if (device == 0) {
        wake_.wait(hold, asked);
      } else {
        woken = wake_.wait_for(hold, quiet, asked);
      }
      if (quit_) break;
      if (!woken) {
        hold.unlock();
        Close(device);
        device = 0;
        hold.lock();
        continue;
      }
    }
    taken = request_.number;
    if (device == 0 && soundHere) {
      hold.unlock();
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        soundHere = false;  // no sound here: the program plays silently
      } else {
        device = Open();                                     // its first fill plays the request
        if (device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);  // no device now: this tone is not heard
      }
      hold.lock();
    }
  }
  hold.unlock();
  if (device != 0) Close(device);
}

void Speaker::Close(SDL_AudioDeviceID device) {
  SDL_CloseAudioDevice(device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SDL_AudioDeviceID Speaker::Open() {
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &Speaker::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID device =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) return 0;
  wave_.emplace(have.freq, static_cast<std::int16_t>(8000));
  SDL_PauseAudioDevice(device, 0);
  return device;
}

void Speaker::Fill(void* self, Uint8* stream, int bytes) {
  auto* me = static_cast<Speaker*>(self);
  {
    std::lock_guard<std::mutex> hold(me->lock_);
    if (me->request_.number != me->played_) {
      me->played_ = me->request_.number;
      me->wave_->Start(me->request_.hz, me->request_.ticks);
    }
  }
  me->wave_->Fill(reinterpret_cast<std::int16_t*>(stream), bytes / 2);
}

}  // namespace ituma
