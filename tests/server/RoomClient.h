// A device of the tests over a real WebSocket on the loopback: it keeps one
// read running and gathers the lines the server sends, and every wait is for
// something it can see (a line, the server's answer to a ping, the close),
// bounded in time.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace ituma::test {

class RoomClient {
 public:
  static constexpr std::chrono::seconds kPatience{30};

  // Opens ws://HOST:PORT`target`; false, with the reason, if it cannot.
  bool Open(const std::string& host, unsigned short port, const std::string& target, std::string& error);

  // Sends one text message.
  void Send(const std::string& text);

  // Runs until `done` holds, the connection ends or `limit` passes; says
  // whether `done` held.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kPatience);
  // Waits for a line that begins with `prefix`, dropping the lines before
  // it; the line, or "" if none came.
  std::string LineBeginning(std::string_view prefix, std::chrono::milliseconds limit = kPatience);
  // The server has answered a ping sent now: everything sent before it
  // has been read by the server.
  bool Synced();
  // Waits until the server closes the connection.
  bool ClosedByServer(std::chrono::milliseconds limit = kPatience);
  // Ends the connection without a closing handshake, as a device that
  // drops off the network.
  void Drop();

  // Every line received so far, in order, and those not yet taken.
  const std::string& Transcript() const { return transcript_; }
  std::deque<std::string>& Lines() { return lines_; }
  bool IsOpen() const { return open_; }

 private:
  void Read();

  boost::asio::io_context io_;
  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_{io_};
  boost::beast::flat_buffer buffer_;
  std::deque<std::string> lines_;
  std::string transcript_;
  bool open_ = false;
  int pongs_ = 0;
};

}  // namespace ituma::test
