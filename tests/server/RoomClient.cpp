/*
 * Plays one device on a single thread: the io_context runs only inside RunUntil, so lines, pongs
 * and a close are noticed only while a test waits. Open connects and starts a read that renews
 * itself; its handler fills the lines and the transcript, and the other waits are conditions over
 * that state.
 */
#include "tests/server/RoomClient.h"

#include <boost/asio/connect.hpp>

namespace ituma::test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

bool RoomClient::Open(const std::string& host, unsigned short port, const std::string& target,
                      std::string& error) {
  beast::error_code ec;
  // The host must be a numeric address; make_address throws on a name.
  asio::ip::tcp::endpoint endpoint(asio::ip::make_address(host), port);
  beast::get_lowest_layer(ws_).socket().connect(endpoint, ec);
  if (!ec) ws_.handshake(host + ":" + std::to_string(port), target, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  ws_.text(true);
  ws_.control_callback([this](websocket::frame_type kind, beast::string_view) {
    if (kind == websocket::frame_type::pong) ++pongs_;
  });
  open_ = true;
  Read();
  return true;
}

void RoomClient::Read() {
  ws_.async_read(buffer_, [this](beast::error_code ec, std::size_t) {
    // Any error, a close included, ends the chain of reads and leaves the context without work.
    if (ec) {
      open_ = false;
      return;
    }
    const std::string message = beast::buffers_to_string(buffer_.data());
    buffer_.consume(buffer_.size());
    transcript_ += message;
    std::size_t start = 0;
    // A message may hold several lines: "a\nb\n" gives "a" and "b", with no empty line after the
    // last newline.
    while (start < message.size()) {
      std::size_t end = message.find('\n', start);
      if (end == std::string::npos) end = message.size();
      lines_.push_back(message.substr(start, end - start));
      start = end + 1;
    }
    Read();
  });
}

void RoomClient::Send(const std::string& text) {
  beast::error_code ignored;
  if (open_) ws_.write(asio::buffer(text), ignored);
}

bool RoomClient::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (!open_ && io_.stopped()) return done();
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return false;
    // A context that ran out of work stays stopped, and would run nothing more without this.
    io_.restart();
    if (io_.run_one_for(deadline - now) == 0 && !open_) return done();
  }
  return true;
}

std::string RoomClient::LineBeginning(std::string_view prefix, std::chrono::milliseconds limit) {
  std::string found;
  RunUntil(
      [&] {
        // Lines passed over are gone for later calls too.
        while (!lines_.empty()) {
          std::string line = std::move(lines_.front());
          lines_.pop_front();
          if (line.rfind(prefix, 0) == 0) {
            found = std::move(line);
            return true;
          }
        }
        return false;
      },
      limit);
  return found;
}

bool RoomClient::Synced() {
  // Counting from here keeps an earlier pong from passing for this one.
  const int before = pongs_;
  beast::error_code ignored;
  ws_.ping({}, ignored);
  return RunUntil([&] { return pongs_ > before; });
}

bool RoomClient::ClosedByServer(std::chrono::milliseconds limit) {
  return RunUntil([&] { return !open_; }, limit);
}

void RoomClient::Drop() {
  beast::error_code ignored;
  beast::get_lowest_layer(ws_).socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  beast::get_lowest_layer(ws_).socket().close(ignored);
  // Lets the pending read fail, so that its handler marks the connection closed.
  RunUntil([&] { return !open_; }, std::chrono::seconds(5));
}

}  // namespace ituma::test
