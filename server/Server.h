// The server: one port that serves the browser's site over HTTP and the
// rooms over WebSocket at /room, all on one network thread; each room's game
// runs on a thread of its own.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "server/Messages.h"
#include "server/Room.h"

namespace ituma::server {

struct ServerSettings {
  boost::asio::ip::tcp::endpoint listen;
  std::filesystem::path site;  // the browser's site
  std::size_t maxRooms = 10'000;
  std::chrono::seconds linger{600};  // a room's life after its last device left
  std::string name;                  // prefixes the rooms' codes, for a balancer in front
};

class Device;

class Server {
 public:
  Server(boost::asio::io_context& io, ServerSettings settings);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds the port and starts taking connections; false, with the reason,
  // if the port cannot be had.
  bool Listen(std::string& error);
  // The address and port it listens at (the port the system chose for 0).
  boost::asio::ip::tcp::endpoint Where() const;
  // Stops taking connections and stops every room's game, waiting for
  // their threads. The network thread has stopped by then.
  void StopRooms();

  const ServerSettings& Settings() const { return settings_; }
  std::size_t Rooms() const { return rooms_.size(); }

  // A device's first message, `query` the room code its URL named ("" for
  // none). Seats it in its room, or closes it saying why.
  void Hello(const std::shared_ptr<Device>& device, std::string_view message, const std::string& query);

 private:
  void Accept();

  boost::asio::io_context& io_;
  ServerSettings settings_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer retry_;  // the next accept after one that failed
  std::unordered_map<std::string, std::shared_ptr<Room>> rooms_;
};

}  // namespace ituma::server
