// A room: one game of one edition, run on a thread of its own through a
// RoomBackend, and the devices that show it. Everything here but the game's
// own thread runs on the server's network thread.
#pragma once

#include <pthread.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editions/Edition.h"
#include "server/Messages.h"
#include "server/RoomBackend.h"

namespace ituma::server {

// What a room needs of a device's connection.
class DeviceLink {
 public:
  virtual ~DeviceLink() = default;
  // Sends one message (one or more lines) after those sent before.
  virtual void Send(std::shared_ptr<const std::string> message) = 0;
  // Sends `last` (a line, when not empty), then closes.
  virtual void Close(std::string_view last) = 0;
};

struct RoomSettings {
  const Edition* edition = nullptr;
  std::string editionName;  // "en" or "fr"
  bool computerSouth = false;
  bool computerNorth = false;
  int level = 0;                     // 0: the strongest
  std::chrono::seconds linger{600};  // how long a room outlives its last device
};

class Room : public std::enable_shared_from_this<Room> {
 public:
  // A game thread's stack: the game's deepest calls (the computer's search)
  // use a small part of it, and only the pages touched take memory.
  static constexpr std::size_t kStackBytes = 256 * 1024;
  // The most devices a room takes, watchers included.
  static constexpr std::size_t kMaxDevices = 16;

  // `gone` is called once the room has had no device for the linger time
  // and its game has stopped.
  Room(boost::asio::io_context& io, std::string code, RoomSettings settings, std::function<void()> gone);
  ~Room();
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;

  // Starts the game's thread; false, with the reason, if it could not.
  bool Start(std::string& error);
  // Stops the game and waits for its thread: the server's end.
  void StopAndJoin();

  const std::string& Code() const { return code_; }
  const RoomSettings& Settings() const { return settings_; }
  std::size_t Devices() const { return devices_.size(); }
  // The room has been given up: nobody was here for the linger time.
  bool Closing() const { return closing_; }

  // A device that said hello: its maker (`make`), or one that joins with
  // the token it kept, if any. Sends it the room, its seat and the screen
  // as it is; says nothing and returns false when the room is full.
  bool Join(const std::shared_ptr<DeviceLink>& device, bool make, const std::string& token, Seat& seat);
  void Leave(const DeviceLink* device);
  void Input(const DeviceLink* device, DeviceInput input);

 private:
  struct Present {
    std::shared_ptr<DeviceLink> link;
    Seat seat;
  };
  static void* ThreadMain(void* room);
  void Play();
  // On the network thread: the lines the game showed, and its end.
  void Shown(const std::string& lines);
  void GameOver();
  void Broadcast(std::shared_ptr<const std::string> message, const DeviceLink* except = nullptr);
  bool Holds(Seat seat) const;
  void Linger();
  void Finish();

  boost::asio::io_context& io_;
  std::string code_;
  RoomSettings settings_;
  std::function<void()> gone_;
  RoomBackend backend_;
  pthread_t thread_{};
  bool running_ = false;        // a thread was started and is not joined yet
  std::shared_ptr<Room> self_;  // held while the game's thread runs
  std::chrono::steady_clock::time_point started_;

  static constexpr std::size_t kFirstHistoryBound = 16 * 1024;

  std::vector<Present> devices_;
  std::string tokens_[2];  // the seats' tokens, south and north; empty: nobody took it yet
  std::string history_;    // the display calls since the screen was last cleared, less those overwritten
  std::size_t historyBound_ = kFirstHistoryBound;  // its size at which overwritten calls are taken out
  std::string waiting_;                            // the last `waiting` line
  boost::asio::steady_timer linger_;
  bool over_ = false;     // the game has ended
  bool closing_ = false;  // the linger time passed with nobody here
};

}  // namespace ituma::server
