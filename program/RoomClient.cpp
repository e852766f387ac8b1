/*
 * Keeps a WebSocket connection to a room's server on a network thread of its own, while the
 * program's thread takes lines from it and sends messages through it. Join picks a plain or a TLS
 * connection, starts the thread and blocks until the server gives a seat or the attempt fails. On
 * the network thread each step starts the next: lookup, connection, TLS where used, WebSocket
 * handshake, the hello message, then one read after another. What arrives is put under the mutex
 * for the program to collect, and what is sent is posted to the network thread, which alone
 * touches the queue of messages. Destroying the client closes the connection and joins the thread.
 */
#include "program/RoomClient.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>

namespace ituma {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

constexpr auto kStepTime = 10s;                   // to connect, to open the WebSocket, to be seated
constexpr auto kClosingTime = 3s;                 // to close the connection on the way out
// 4 << 20 is 4194304 bytes.
constexpr std::size_t kLargestMessage = 4 << 20;  // one message of the server's, at most

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

}  // namespace

// What the program's thread and the network thread share, whatever the
// connection runs over.
struct RoomClient::Connection {
  Connection(RoomLink roomLink, std::string helloMessage, const Messages& messages)
      : link(std::move(roomLink)), hello(std::move(helloMessage)), words(messages) {}
  // The object is deleted through this base. Stop must have joined the thread by then, as
  // destroying a joinable std::thread ends the program.
  virtual ~Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // The network thread's side: the first step, a message to send, the end.
  virtual void Start() = 0;
  virtual void Queue(std::string message) = 0;
  virtual void Close() = 0;

  // One message may hold several lines, and the last needs no newline. "room R1\nseat south T1"
  // sets code to "R1", seat to "south" and token to "T1". Other lines are dropped before the seat
  // and kept for Take after it; "error " and "full" are acted on at any time.
  void Received(const std::string& message) {
    const std::lock_guard lock(mutex);
    std::string_view rest = message;
    while (!rest.empty()) {
      const std::size_t end = rest.find('\n');
      const std::string_view line = rest.substr(0, end);
      // For "a\nb", end is 1 and two characters go, leaving "b"; then no newline is found and the
      // rest is taken whole, which ends the loop.
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
      if (StartsWith(line, "error ")) {
        // The first reason is kept, so the closing that follows a refusal does not hide it.
        if (lost.empty()) lost = Refusal(line.substr(6));
      } else if (line == "full") {
        if (lost.empty()) lost = std::string(words.serverFull);
      } else if (!seated && StartsWith(line, "room ")) {
        code = std::string(line.substr(5));
      } else if (!seated && StartsWith(line, "seat ")) {
        const std::string_view seatWords = line.substr(5);
        const std::size_t blank = seatWords.find(' ');
        seat = std::string(seatWords.substr(0, blank));
        if (blank != std::string_view::npos) token = std::string(seatWords.substr(blank + 1));
        seated = true;
      } else if (seated) {
        lines.emplace_back(line);
      }
    }
    changed.notify_all();
    // Called with the mutex held: once WakeWith(nullptr) has returned, no Wake can still be
    // running on the old back end.
    if (wake) wake->Wake();
  }

  // The server's refusal, which it words in English: one it is known to
  // send in the edition's words, another quoted.
  std::string Refusal(std::string_view said) const {
    const std::pair<std::string_view, std::string_view> known[] = {
        {"the room plays the English edition", words.roomPlaysEnglish},
        {"the room plays the French edition", words.roomPlaysFrench},
        {"no such room here", words.noSuchRoom},
        {"the room has no place left", words.roomHasNoPlace},
        {"the seat was taken back by another connection", words.seatTakenBack},
        {"the server cannot start a room now", words.cannotStartRoom},
    };
    // Matches the beginning only, so a refusal that goes on after the known words is still
    // recognised.
    for (const auto& [theirs, ours] : known) {
      if (StartsWith(said, theirs)) return std::string(ours);
    }
    return Fill(words.serverSays, {said});
  }

  // The callbacks return through this without starting another step, so a failed step ends its
  // chain.
  void End(const std::string& why) {
    const std::lock_guard lock(mutex);
    if (lost.empty()) lost = why;
    changed.notify_all();
    if (wake) wake->Wake();
  }

  // The program's side.
  void Run() {
    // Before the thread, because io.run returns at once when there is no work: the lookup must
    // already be under way.
    Start();
    thread = std::thread([this] {
      io.run();
      const std::lock_guard lock(mutex);
      finished = true;
      changed.notify_all();
    });
  }

  // Called from the program's thread, and once, since it joins. The back end is forgotten first,
  // so nothing that arrives during the closing wakes it.
  void Stop() {
    std::unique_lock lock(mutex);
    wake = nullptr;
    if (lost.empty()) {
      // A connection that lasts is closed as the protocol asks, for a
      // bounded time: the last keys go out first.
      asio::post(io, [this] {
        // From here Queue drops new messages. If a write is under way, WriteNext sends what is
        // queued and then closes.
        closing = true;
        if (!writing) Close();
      });
      // Waiting releases the mutex, which the network thread needs to report its end. The read
      // that the closing breaks off sets lost through End, and that ends the wait early.
      changed.wait_for(lock, kClosingTime, [this] { return finished || !lost.empty(); });
    }
    // Nothing more will be read or written: whatever the connection still
    // holds (its timers) is dropped.
    io.stop();
    // The thread takes the mutex as it finishes, so joining with it held would block for good.
    lock.unlock();
    thread.join();
  }

  RoomLink link;
  std::string hello;
  // A reference, used by callbacks on the network thread: the messages must outlive the
  // connection.
  const Messages& words;
  asio::io_context io;
  std::thread thread;
  // The network thread's alone.
  std::deque<std::string> outbox;
  bool writing = false;
  bool closing = false;
  // Shared, under the mutex.
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::string> lines;
  std::string code, seat, token;
  bool seated = false;
  bool finished = false;
  std::string lost;
  Backend* wake = nullptr;
};

namespace {

using PlainSocket = websocket::stream<beast::tcp_stream>;
using SecureSocket = websocket::stream<ssl::stream<beast::tcp_stream>>;

// The connection over the WebSocket `Ws`, plain or over TLS.
template <class Ws>
struct Over final : RoomClient::Connection {
  // The layers are what the stream needs besides io: none for a plain socket, the TLS context for
  // a secure one.
  template <class... Layers>
  Over(RoomLink roomLink, std::string helloMessage, const Messages& messages, Layers&... layers)
      : Connection(std::move(roomLink), std::move(helloMessage), messages), ws(io, layers...) {}

  // The callbacks hold a bare this, which stays valid because the thread that runs them is joined
  // before the object goes.
  void Start() override {
    resolver.async_resolve(
        link.host, link.port, [this](beast::error_code e, tcp::resolver::results_type found) {
          if (e) return End(Fill(words.cannotFindServer, {link.host, e.message()}));
          // Not renewed before Open turns it off, so for TLS these ten seconds cover the
          // connection and the TLS handshake together.
          beast::get_lowest_layer(ws).expires_after(kStepTime);
          beast::get_lowest_layer(ws).async_connect(
              found, [this](beast::error_code e2, const tcp::endpoint&) {
                if (e2) return End(Fill(words.cannotReachServer, {HostHeader(link), e2.message()}));
                Secure();
              });
        });
  }

  void Secure() {
    // Decided at compile time, since a plain stream's next layer has no TLS handle and the other
    // branch would not compile for it.
    if constexpr (std::is_same_v<Ws, PlainSocket>) {
      Open();
    } else {
      auto& tls = ws.next_layer();
      // The server's name, for a balancer that serves several, and its
      // certificate checked against it.
      if (!SSL_set_tlsext_host_name(tls.native_handle(), link.host.c_str()))
        return End(std::string(words.cannotNameForTls));
      // Makes the handshake fail on a certificate that does not verify; the callback set next adds
      // the check of the host name.
      tls.set_verify_mode(ssl::verify_peer);
      tls.set_verify_callback(ssl::host_name_verification(link.host));
      tls.async_handshake(ssl::stream_base::client, [this](beast::error_code e) {
        if (e) return End(Fill(words.noSecureConnection, {HostHeader(link), e.message()}));
        Open();
      });
    }
  }

  void Open() {
    // From now on the WebSocket keeps its own time.
    beast::get_lowest_layer(ws).expires_never();
    websocket::stream_base::timeout timeout{};
    timeout.handshake_timeout = kStepTime;
    // No limit on silence: a room may stay quiet for as long as a player thinks.
    timeout.idle_timeout = websocket::stream_base::none();
    timeout.keep_alive_pings = false;
    ws.set_option(timeout);
    ws.read_message_max(kLargestMessage);
    const std::string target = link.code.empty() ? "/room" : "/room?room=" + link.code;
    ws.async_handshake(HostHeader(link), target, [this](beast::error_code e) {
      if (e) return End(Fill(words.keepsNoRooms, {HostHeader(link), e.message()}));
      ws.text(true);
      // The first message out: the program has no client to send with until Join has seen the
      // seat, which comes after this.
      Queue(hello);
      Read();
    });
  }

  void Read() {
    ws.async_read(buffer, [this](beast::error_code e, std::size_t) {
      if (e == websocket::error::closed) return End(std::string(words.serverClosed));
      if (e) return End(Fill(words.connectionLost, {e.message()}));
      Received(beast::buffers_to_string(buffer.data()));
      // async_read appends to the buffer, so without this the next message would arrive with the
      // old one in front of it.
      buffer.consume(buffer.size());
      Read();
    });
  }

  void Queue(std::string message) override {
    if (closing) return;
    outbox.push_back(std::move(message));
    if (!writing) WriteNext();
  }

  void WriteNext() {
    writing = true;
    // The buffer only points at the front string. It therefore stays in the deque until the write
    // completes, and messages pushed behind it meanwhile do not move it. The stream allows one
    // write at a time, which is what writing guards.
    ws.async_write(asio::buffer(outbox.front()), [this](beast::error_code e, std::size_t) {
      writing = false;
      if (e) return End(Fill(words.connectionLost, {e.message()}));
      outbox.pop_front();
      if (!outbox.empty()) return WriteNext();
      if (closing) Close();
    });
  }

  void Close() override {
    // Still looking up, connecting or shaking hands, or closed already: there is nobody to say
    // goodbye to, so whatever is pending is broken off and ends with an error.
    if (!ws.is_open()) {
      beast::error_code ignored;
      beast::get_lowest_layer(ws).socket().close(ignored);
      resolver.cancel();
      return;
    }
    ws.async_close(websocket::close_code::normal, [this](beast::error_code) {
      beast::error_code ignored;
      beast::get_lowest_layer(ws).socket().close(ignored);
    });
  }

  // Built on io, which belongs to the base and so is made before these members and destroyed after
  // them.
  tcp::resolver resolver{io};
  Ws ws;
  beast::flat_buffer buffer;
};

}  // namespace

std::unique_ptr<RoomClient> RoomClient::Join(const RoomLink& link, const std::string& hello,
                                             const Messages& words, std::string& error) {
  std::unique_ptr<Connection> connection;
  if (link.tls) {
    // The system's certificates, where OpenSSL finds them (SSL_CERT_FILE
    // and SSL_CERT_DIR where set).
    static ssl::context context = [] {
      // Made once, at the first TLS link, and shared by later ones; being static, it outlives the
      // streams that refer to it.
      ssl::context c(ssl::context::tls_client);
      c.set_default_verify_paths();
      return c;
    }();
    connection = std::make_unique<Over<SecureSocket>>(link, hello, words, context);
  } else {
    connection = std::make_unique<Over<PlainSocket>>(link, hello, words);
  }
  connection->Run();
  std::unique_ptr<RoomClient> client(new RoomClient(std::move(connection)));
  Connection& c = *client->connection_;
  std::unique_lock lock(c.mutex);
  // Each step has its own bound; this one is only in case the system's
  // name lookup, which has none, never answers.
  c.changed.wait_for(lock, 4 * kStepTime, [&c] { return c.seated || !c.lost.empty() || c.finished; });
  // A seat that was lost again before this thread woke counts as a failure. With no reason
  // recorded, the message says that no answer came in time.
  if (c.seated && c.lost.empty()) return client;
  error = !c.lost.empty() ? c.lost : Fill(words.noAnswerInTime, {HostHeader(link)});
  lock.unlock();
  return nullptr;
}

RoomClient::RoomClient(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

// May block for up to kClosingTime while the connection closes.
RoomClient::~RoomClient() { connection_->Stop(); }

// These three are read without the mutex: Received writes them only before the seat is given, and
// Join hands out a client only after that.
const std::string& RoomClient::Code() const { return connection_->code; }
const std::string& RoomClient::Seat() const { return connection_->seat; }
const std::string& RoomClient::Token() const { return connection_->token; }

// Pass nullptr before the back end is destroyed, as PlayRoom does on its way out.
void RoomClient::WakeWith(Backend* backend) {
  const std::lock_guard lock(connection_->mutex);
  connection_->wake = backend;
}

// Moves the waiting lines out in the order they came, so each is handed over once; empty when
// nothing has arrived.
std::vector<std::string> RoomClient::Take() {
  const std::lock_guard lock(connection_->mutex);
  std::vector<std::string> taken(std::make_move_iterator(connection_->lines.begin()),
                                 std::make_move_iterator(connection_->lines.end()));
  connection_->lines.clear();
  return taken;
}

std::string RoomClient::Lost() const {
  const std::lock_guard lock(connection_->mutex);
  return connection_->lost;
}

// Returns without waiting, and says nothing of whether the message went out. The bare pointer
// holds because posted work runs only on the thread that Stop joins.
void RoomClient::Send(std::string message) {
  asio::post(connection_->io,
             [c = connection_.get(), m = std::move(message)]() mutable { c->Queue(std::move(m)); });
}

}  // namespace ituma
