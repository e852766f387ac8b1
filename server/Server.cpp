/*
 * Takes TCP connections, answers plain requests with files of the site, and turns an upgrade at
 * /room into a WebSocket that feeds a game room. The server hands each socket to an HttpSession,
 * which moves its stream into a Device on an upgrade. The device's messages go to Server::Hello
 * until it has joined a room, and then to that room as input. Sessions and devices live through
 * the shared pointers in their pending handlers. No lock guards their state or the table of rooms,
 * so the handlers must run one at a time on the network thread.
 */
#include "server/Server.h"

#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <cstdio>
#include <deque>
#include <optional>
#include <utility>

#include "editions/Edition.h"
#include "server/Secrets.h"

namespace ituma::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

namespace {

constexpr std::size_t kMaxRequestHeader = 8 * 1024;
constexpr auto kRequestTime = 15s;           // to send a whole request
constexpr auto kHelloTime = 10s;             // from the WebSocket's opening to the hello
// 4 << 20 is 4,194,304 bytes. The message being written counts until its write has ended.
constexpr std::size_t kMaxQueued = 4 << 20;  // bytes a device has not read yet
// A device's messages: a burst of this many, then this many a second.
constexpr double kBurst = 40;
constexpr double kPerSecond = 20;

// Compares the last extension exactly as written: "app.min.js" is JavaScript, while "LOGO.PNG"
// falls through to plain bytes.
std::string_view ContentType(const std::filesystem::path& path) {
  const std::string ext = path.extension().string();
  if (ext == ".html") return "text/html; charset=utf-8";
  if (ext == ".js") return "text/javascript; charset=utf-8";
  if (ext == ".wasm") return "application/wasm";
  if (ext == ".css") return "text/css; charset=utf-8";
  if (ext == ".png") return "image/png";
  if (ext == ".svg") return "image/svg+xml";
  if (ext == ".ico") return "image/x-icon";
  if (ext == ".json") return "application/json";
  if (ext == ".txt") return "text/plain; charset=utf-8";
  return "application/octet-stream";
}

// The file of the site that a request's path names, or nothing: only
// letters, digits and . _ - / are taken, and no part may begin with a dot.
std::optional<std::filesystem::path> SitePath(const std::filesystem::path& site, std::string_view target) {
  const std::size_t query = target.find('?');
  std::string_view path = target.substr(0, query);
  if (path.empty() || path[0] != '/') return std::nullopt;
  std::string relative(path.substr(1));
  if (relative.empty()) relative = "index.html";
  // Starting as if after a slash puts the first character under the rule for a part's beginning:
  // "/.git/x", "/a/../b" and "//etc" are all refused. The last matters because joining an absolute
  // path to `site` would replace `site` altogether. A percent sign is not in the set, so nothing
  // here needs decoding.
  char previous = '/';
  for (char c : relative) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '_' || c == '-' || c == '/';
    if (!ok || (previous == '/' && (c == '.' || c == '/'))) return std::nullopt;
    previous = c;
  }
  return site / relative;
}

// The value of `room=` in a request target's query, or "".
std::string RoomQuery(std::string_view target) {
  const std::size_t query = target.find('?');
  if (query == std::string_view::npos) return "";
  std::string_view rest = target.substr(query + 1);
  // The first match wins: "/room?a=1&room=x&room=y" gives "x". The value is returned as it stands,
  // with no percent decoding.
  while (!rest.empty()) {
    const std::size_t amp = rest.find('&');
    const std::string_view part = rest.substr(0, amp);
    if (part.substr(0, 5) == "room=") return std::string(part.substr(5));
    if (amp == std::string_view::npos) break;
    rest.remove_prefix(amp + 1);
  }
  return "";
}

std::string_view PathOf(std::string_view target) { return target.substr(0, target.find('?')); }

}  // namespace

// A WebSocket connection at /room: its hello, then its keys; what its room
// shows, in order, with a bound on what it has not read.
class Device final : public DeviceLink, public std::enable_shared_from_this<Device> {
 public:
  // The timer takes its executor from ws_, so ws_ must stay declared before hello_.
  Device(Server& server, beast::tcp_stream stream, std::string query)
      : server_(server), ws_(std::move(stream)), query_(std::move(query)), hello_(ws_.get_executor()) {}

  void Accept(http::request<http::empty_body> request) {
    // The stream still carries the deadline set for the HTTP request, which would cut the
    // WebSocket off after 15 seconds. The WebSocket's own timeouts, set next, take over.
    beast::get_lowest_layer(ws_).expires_never();
    websocket::stream_base::timeout timeout =
        websocket::stream_base::timeout::suggested(beast::role_type::server);
    timeout.handshake_timeout = 10s;
    timeout.idle_timeout = 30s;  // pinged at half of it; closed when it does not answer
    timeout.keep_alive_pings = true;
    ws_.set_option(timeout);
    // A longer message makes the read fail, which ends the connection through Gone.
    ws_.read_message_max(kMaxMessage);
    ws_.auto_fragment(false);
    ws_.text(true);
    ws_.async_accept(request, [self = shared_from_this()](beast::error_code error) {
      if (error) return;
      self->hello_.expires_after(kHelloTime);
      // The weak pointer keeps this timer from holding a device whose connection is over. The test
      // of room_ is needed besides the cancel in Seated, because a wait that has already expired
      // can no longer be cancelled.
      self->hello_.async_wait([weak = self->weak_from_this()](beast::error_code e) {
        const auto device = weak.lock();
        if (!e && device && !device->room_) device->Close("error no hello in time");
      });
      self->last_ = std::chrono::steady_clock::now();
      self->Read();
    });
  }

  // From here on Take passes messages to the room instead of to Hello, and Gone has a room to
  // leave.
  void Seated(std::shared_ptr<Room> room) {
    room_ = std::move(room);
    hello_.cancel();
  }

  void Send(std::shared_ptr<const std::string> message) override {
    if (closing_) return;
    if (queuedBytes_ + message->size() > kMaxQueued) {
      // A device that reads nothing is cut off; it may come back by its token.
      closing_ = true;
      // Closing the socket makes the pending read fail, and that leads to Gone, which leaves the
      // room. A WebSocket close would have to wait behind the queue that is not being read.
      beast::get_lowest_layer(ws_).socket().close();
      return;
    }
    queuedBytes_ += message->size();
    queue_.push_back(std::move(message));
    Write();
  }

  void Close(std::string_view last) override {
    if (closing_) return;
    // The last line has to be queued before closing_ is set, since Send drops everything after
    // that. Write then begins the closing handshake once the queue is empty, or at once if it
    // already is.
    if (!last.empty()) Send(std::make_shared<const std::string>(std::string(last) + "\n"));
    closing_ = true;
    Write();
  }

 private:
  void Read() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
      if (error) return self->Gone();
      self->Take();
      if (!self->closing_) self->Read();
    });
  }

  void Take() {
    const std::string message = beast::buffers_to_string(buffer_.data());
    // The next read appends to this buffer, so it is emptied even when the message is then
    // ignored.
    buffer_.consume(buffer_.size());
    if (closing_) return;
    const auto now = std::chrono::steady_clock::now();
    // The allowance refills with time and is capped at the burst. With 10 left, half a second of
    // silence brings it to 20; a minute brings it to 40 and no more. Each message costs 1, so a
    // message that finds less than 1 closes the device.
    allowance_ =
        std::min(kBurst, allowance_ + kPerSecond * std::chrono::duration<double>(now - last_).count());
    last_ = now;
    if (allowance_ < 1) return Close("error too many messages");
    allowance_ -= 1;
    if (!ws_.got_text()) return Close("error messages are text");
    if (!room_) {
      server_.Hello(shared_from_this(), message, query_);
      return;
    }
    std::string error;
    auto input = ParseInput(message, error);
    if (!input) return Close("error " + error);
    room_->Input(this, std::move(*input));
  }

  // A WebSocket stream takes one write at a time, so writing_ covers the write or the close under
  // way and other calls return at once. Each finished write calls this again, which works through
  // the queue in order and comes to the close last. After async_close writing_ stays set, so the
  // close is not started twice.
  void Write() {
    if (writing_) return;
    if (queue_.empty()) {
      if (closing_ && ws_.is_open()) {
        writing_ = true;
        ws_.async_close(websocket::close_code::normal,
                        [self = shared_from_this()](beast::error_code) { self->Gone(); });
      }
      return;
    }
    writing_ = true;
    // The buffer only points into the string, so the message stays at the front of the queue until
    // the handler removes it.
    ws_.async_write(asio::buffer(*queue_.front()),
                    [self = shared_from_this()](beast::error_code error, std::size_t) {
                      self->writing_ = false;
                      self->queuedBytes_ -= self->queue_.front()->size();
                      self->queue_.pop_front();
                      if (error) {
                        self->closing_ = true;
                        self->queue_.clear();
                        self->queuedBytes_ = 0;
                        return self->Gone();
                      }
                      self->Write();
                    });
  }

  // The connection is over: its room hears it once.
  void Gone() {
    hello_.cancel();
    if (room_) {
      // A failed read, a failed write and the end of a close can each come here. Moving room_ out
      // first means a second call finds no room to leave, and the local pointer keeps the room
      // alive during Leave.
      const auto room = std::move(room_);
      room_.reset();
      room->Leave(this);
    }
    closing_ = true;
  }

  Server& server_;
  websocket::stream<beast::tcp_stream> ws_;
  std::string query_;
  asio::steady_timer hello_;
  beast::flat_buffer buffer_;
  std::shared_ptr<Room> room_;
  // While a write is under way its message is the front one; new messages may only be added behind
  // it.
  std::deque<std::shared_ptr<const std::string>> queue_;
  std::size_t queuedBytes_ = 0;
  bool writing_ = false;
  bool closing_ = false;
  double allowance_ = kBurst;
  std::chrono::steady_clock::time_point last_;
};

namespace {

// An HTTP connection: files of the site, until it asks for the room's
// WebSocket.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(Server& server, tcp::socket socket) : server_(server), stream_(std::move(socket)) {}

  void Read() {
    // A parser serves one request, so each gets a new one. buffer_ is kept, as it may already hold
    // the start of the next request on the same connection.
    parser_.emplace();
    parser_->header_limit(kMaxRequestHeader);
    // No request here needs a body; one that brings a body fails in the read and gets no answer.
    parser_->body_limit(0);
    stream_.expires_after(kRequestTime);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code error, std::size_t) {
                       if (error) {
                         beast::error_code ignored;
                         self->stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
                         return;
                       }
                       self->Answer();
                     });
  }

 private:
  void Answer() {
    http::request<http::empty_body> request = parser_->release();
    const std::string target(request.target());
    if (websocket::is_upgrade(request)) {
      if (PathOf(target) != "/room")
        return Refuse(request, http::status::not_found, "no WebSocket here but /room\n");
      // The stream moves into the device, and the session starts no further read, so it ends with
      // this handler. The target was copied to a string above, because the request is moved away
      // too.
      std::make_shared<Device>(server_, std::move(stream_), RoomQuery(target))->Accept(std::move(request));
      return;
    }
    if (request.method() != http::verb::get && request.method() != http::verb::head)
      return Refuse(request, http::status::method_not_allowed, "only GET and HEAD\n");
    const auto path = SitePath(server_.Settings().site, target);
    if (!path) return Refuse(request, http::status::not_found, "no such file\n");
    http::file_body::value_type file;
    std::error_code fsError;
    beast::error_code error;
    // Directories and missing names leave the file closed, and so does a failed open; all of them
    // are answered below as not found.
    if (std::filesystem::is_regular_file(*path, fsError))
      file.open(path->c_str(), beast::file_mode::scan, error);
    if (!file.is_open()) {
      const bool noSite = !std::filesystem::is_directory(server_.Settings().site, fsError);
      return Refuse(request, http::status::not_found,
                    noSite
                        ? "this server has no browser site installed (--site DIR, made by tools/build-web)\n"
                        : "no such file\n");
    }
    // Read now, because the file is moved into the response before `headers` runs.
    const auto size = file.size();
    const auto headers = [&](auto& response) {
      response.set(http::field::content_type, std::string(ContentType(*path)));
      response.set(http::field::cache_control, "no-cache");
      response.content_length(size);
      response.keep_alive(request.keep_alive());
    };
    // HEAD: the same header, and a body that is none (a file body's writer
    // needs its file open, even for a header alone).
    if (request.method() == http::verb::head) {
      auto response = std::make_shared<http::response<http::empty_body>>(http::status::ok, request.version());
      headers(*response);
      return Send(response, true);
    }
    auto response = std::make_shared<http::response<http::file_body>>(
        std::piecewise_construct, std::make_tuple(std::move(file)),
        std::make_tuple(http::status::ok, request.version()));
    headers(*response);
    Send(response, false);
  }

  void Refuse(const http::request<http::empty_body>& request, http::status status, std::string text) {
    auto response = std::make_shared<http::response<http::string_body>>(status, request.version());
    response->set(http::field::content_type, "text/plain; charset=utf-8");
    response->keep_alive(request.keep_alive());
    response->body() = std::move(text);
    // Sets Content-Length from the body, so it must follow the body's assignment; a client that
    // keeps the connection finds the answer's end by it.
    response->prepare_payload();
    Send(response, false);
  }

  template <class Response>
  void Send(std::shared_ptr<Response> response, bool headerOnly) {
    // Beast only refers to the response and the serializer while it writes, so the handlers hold
    // both until the write has ended. The next request is read only after that, which keeps the
    // answers in the order of the requests.
    const auto done = [self = shared_from_this(), response](beast::error_code error, std::size_t) {
      if (error || !response->keep_alive()) {
        beast::error_code ignored;
        self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        return;
      }
      self->Read();
    };
    if (headerOnly) {
      auto serializer = std::make_shared<http::response_serializer<typename Response::body_type>>(*response);
      http::async_write_header(
          stream_, *serializer,
          [done, serializer](beast::error_code error, std::size_t n) { done(error, n); });
    } else {
      http::async_write(stream_, *response, done);
    }
  }

  Server& server_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::empty_body>> parser_;
};

}  // namespace

Server::Server(asio::io_context& io, ServerSettings settings)
    : io_(io), settings_(std::move(settings)), acceptor_(io), retry_(io) {}

// The rooms' callbacks point to this server, so their games are stopped before its members go.
Server::~Server() { StopRooms(); }

bool Server::Listen(std::string& error) {
  beast::error_code ec;
  acceptor_.open(settings_.listen.protocol(), ec);
  if (!ec) acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
  // An IPv6 socket then takes no IPv4 connections. The option has to be set before the bind.
  if (!ec && settings_.listen.address().is_v6()) acceptor_.set_option(asio::ip::v6_only(true), ec);
  if (!ec) acceptor_.bind(settings_.listen, ec);
  if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    error = "cannot listen at " + settings_.listen.address().to_string() + ":" +
            std::to_string(settings_.listen.port()) + ": " + ec.message();
    return false;
  }
  Accept();
  return true;
}

// Gives the port the system chose when the settings ask for port 0; if there is no open socket, an
// empty endpoint.
tcp::endpoint Server::Where() const {
  beast::error_code ignored;
  return acceptor_.local_endpoint(ignored);
}

void Server::Accept() {
  acceptor_.async_accept([this](beast::error_code error, tcp::socket socket) {
    // Closing the acceptor ends the wait with this error, and the chain of accepts stops here.
    // Otherwise each handler starts the next accept, so one is pending at a time.
    if (error == asio::error::operation_aborted) return;
    if (!error) {
      std::make_shared<HttpSession>(*this, std::move(socket))->Read();
      Accept();
      return;
    }
    // Out of descriptors or the like: the connection waits in the queue
    // while the server takes a breath, rather than failing again at once in
    // a loop that would take the core from the rooms.
    std::fprintf(stderr, "ituma_server: cannot take a connection: %s\n", error.message().c_str());
    retry_.expires_after(std::chrono::milliseconds(100));
    retry_.async_wait([this](beast::error_code e) {
      if (!e) Accept();
    });
  });
}

// New connections are shut off first, then each game is stopped and its thread waited for, so this
// call blocks until the last has ended. A second call finds no rooms and does nothing.
void Server::StopRooms() {
  beast::error_code ignored;
  acceptor_.close(ignored);
  retry_.cancel();
  for (auto& [code, room] : rooms_) room->StopAndJoin();
  rooms_.clear();
}

void Server::Hello(const std::shared_ptr<Device>& device, std::string_view message,
                   const std::string& query) {
  std::string error;
  const auto hello = ParseHello(message, error);
  if (!hello) return device->Close("error " + error);
  // An edition other than "fr" plays as English.
  const Edition& edition = hello->edition == "fr" ? FrenchEdition() : EnglishEdition();
  std::shared_ptr<Room> room;
  if (hello->make) {
    // Rooms that linger with no device count too, as they stay in the table until their callback
    // erases them.
    if (rooms_.size() >= settings_.maxRooms) return device->Close("full");
    RoomSettings settings;
    settings.edition = &edition;
    settings.editionName = hello->edition;
    settings.computerSouth = hello->computerSouth;
    settings.computerNorth = hello->computerNorth;
    settings.level = hello->level;
    settings.linger = settings_.linger;
    // With the name "lan" the code is "lan-" and 32 digits; without a name, the digits alone.
    std::string code = (settings_.name.empty() ? "" : settings_.name + "-") + NewSecret();
    // The callback keeps its own copy of the code to find the entry by. The room enters the table
    // only once its thread has started, so a failed start leaves nothing to erase.
    room = std::make_shared<Room>(io_, code, settings, [this, code] { rooms_.erase(code); });
    if (!room->Start(error)) {
      std::fprintf(stderr, "ituma_server: %s\n", error.c_str());
      return device->Close("error the server cannot start a room now");
    }
    rooms_.emplace(code, room);
  } else {
    if (!query.empty() && query != hello->code)
      return device->Close("error the hello names another room than the link");
    const auto found = rooms_.find(hello->code);
    // A room that is closing may still be in the table while its game stops; it counts as gone.
    if (found == rooms_.end() || found->second->Closing())
      return device->Close(
          "error no such room here (rooms end 10 minutes after both players left, or when the server "
          "restarts)");
    room = found->second;
    if (room->Settings().editionName != hello->edition) {
      return device->Close(room->Settings().editionName == "fr" ? "error the room plays the French edition"
                                                                : "error the room plays the English edition");
    }
  }
  Seat seat;
  // Join sends the room, the seat and the screen through the device before Seated stores the room.
  // Both happen in one handler, so no message of the device can come between them.
  if (!room->Join(device, hello->make, hello->token, seat))
    return device->Close("error the room has no place left");
  device->Seated(room);
}

}  // namespace ituma::server
