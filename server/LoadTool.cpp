// ituma_server_load: rooms played against a running ituma_server over real
// WebSocket connections, for tools/load-server. It makes R rooms, two seats
// each, and plays random whole games in all of them at once: at each wait
// for a key (the server's `waiting` line) the seat whose wait it is sends one
// key, and the time from that key to the next message its device receives
// (the picture the key made) is its latency. A key that the game did not
// answer within the bound is a lost key: the run fails.
//
// Usage: ituma_server_load HOST PORT ROOMS SECONDS SEED
// Prints `name: value` lines: rooms, moves, keys, lost keys, latency p50 and
// p99 (ms, both seats), bytes received a move, rooms whose game ended.
#include <algorithm>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr auto kKeyBound = std::chrono::seconds(10);  // a key unanswered this long is lost

struct Totals {
  std::vector<double> latencies;  // ms
  long long keys = 0;
  long long lost = 0;
  long long moves = 0;
  long long bytes = 0;
  int ended = 0;
  int failed = 0;
  int made = 0;
};

class Room;

// One seat's connection.
class Seat : public std::enable_shared_from_this<Seat> {
 public:
  Seat(asio::io_context& io, Room& room, bool maker) : maker_(maker), ws_(io), room_(room) {}
  void Open(const tcp::endpoint& at, const std::string& target, std::string hello);
  void Send(const std::string& key);
  void Close() {
    closing_ = true;
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
  }
  bool maker_;
  std::string side;      // "south" or "north"
  bool pending = false;  // a key sent, its picture not yet come
  Clock::time_point sentAt;

 private:
  void Read();
  websocket::stream<beast::tcp_stream> ws_;
  Room& room_;
  beast::flat_buffer buffer_;
  std::string out_;
  bool closing_ = false;
  friend class Room;
};

class Room {
 public:
  Room(asio::io_context& io, const tcp::endpoint& at, Totals& totals, unsigned seed)
      : io_(io), at_(at), totals_(totals), random_(seed), watchdog_(io) {}

  void Start() {
    maker_ = std::make_shared<Seat>(io_, *this, true);
    maker_->Open(at_, "/room", "hello 1 en new");
  }

  // A message to `seat`: its lines, as the server sent them.
  void Received(Seat& seat, const std::string& message) {
    totals_.bytes += static_cast<long long>(message.size());
    if (seat.pending) {
      seat.pending = false;
      totals_.latencies.push_back(
          std::chrono::duration<double, std::milli>(Clock::now() - seat.sentAt).count());
    }
    std::size_t start = 0;
    while (start < message.size()) {
      std::size_t end = message.find('\n', start);
      if (end == std::string::npos) end = message.size();
      Line(seat, message.substr(start, end - start));
      start = end + 1;
    }
  }

  void Failed(const char* why) {
    if (done_) return;
    done_ = true;
    ++totals_.failed;
    std::fprintf(stderr, "ituma_server_load: a room failed: %s\n", why);
    Finish();
  }

  void Lost() {
    if (done_) return;
    ++totals_.lost;
    Failed("a key was not answered");
  }

 private:
  void Line(Seat& seat, const std::string& line) {
    if (done_) return;
    if (line.rfind("room ", 0) == 0 && seat.maker_ && !joiner_) {
      code_ = line.substr(5);
      ++totals_.made;
      joiner_ = std::make_shared<Seat>(io_, *this, false);
      joiner_->Open(at_, "/room?room=" + code_, "hello 1 en join " + code_);
    } else if (line.rfind("seat ", 0) == 0) {
      seat.side = line.substr(5, line.find(' ', 5) - 5);
    } else if (line.rfind("waiting ", 0) == 0) {
      answered_ = true;  // the key sent last made the game wait again
      Waiting(seat, line.substr(8));
    } else if (line == "end") {
      if (seat.maker_) {
        ++totals_.ended;
        done_ = true;
        Finish();
      }
    } else if (line.rfind("error", 0) == 0 || line == "full") {
      Failed(line.c_str());
    }
  }

  void Waiting(Seat& seat, const std::string& side) {
    if (!joiner_ || joiner_->side.empty()) {
      // The game waits before NORTH is seated: the maker answers only once
      // both are in.
      if (side == "either" && seat.maker_) heldEither_ = true;
      return;
    }
    if (side == "either") {
      if (!seat.maker_) return;  // one answer for both seats
      // The menu before the first game (ENTER plays); after it the play-
      // again question (the stop letter), then the farewell (ENTER).
      Press(seat, !played_ ? "ENTER" : (stopAsked_ ? "ENTER" : "s"));
      if (played_) stopAsked_ = true;
      return;
    }
    if (side != seat.side) return;
    played_ = true;
    if (side != lastMover_) {
      if (!lastMover_.empty()) ++totals_.moves;
      lastMover_ = side;
    }
    // Mostly the box on offer and yes to its question, now and then another
    // box or a no: a game moves on, by every kind of answer.
    static const char* const kKeys[] = {"ENTER", "y", "ENTER", "y", "ENTER", "y", "SPACE", "n"};
    Press(seat, kKeys[random_() % (sizeof kKeys / sizeof *kKeys)]);
  }

  void Press(Seat& seat, const std::string& key) {
    seat.pending = true;
    seat.sentAt = Clock::now();
    ++totals_.keys;
    answered_ = false;
    seat.Send(key);
    watchdog_.expires_after(kKeyBound);
    watchdog_.async_wait([this](beast::error_code e) {
      if (!e && !answered_) Lost();
    });
  }

 public:
  void Joined() {
    if (heldEither_) {
      heldEither_ = false;
      Waiting(*maker_, "either");
    }
  }

  void Finish() {
    watchdog_.cancel();
    if (maker_) maker_->Close();
    if (joiner_) joiner_->Close();
  }

  bool done_ = false;

 private:
  asio::io_context& io_;
  tcp::endpoint at_;
  Totals& totals_;
  std::minstd_rand random_;
  asio::steady_timer watchdog_;
  std::shared_ptr<Seat> maker_, joiner_;
  std::string code_;
  std::string lastMover_;
  bool played_ = false;
  bool stopAsked_ = false;
  bool heldEither_ = false;
  bool answered_ = true;  // the last key sent has been answered by a wait
};

void Seat::Open(const tcp::endpoint& at, const std::string& target, std::string hello) {
  beast::get_lowest_layer(ws_).socket().async_connect(
      at, [self = shared_from_this(), at, target, hello = std::move(hello)](beast::error_code e) {
        if (e) return self->room_.Failed("cannot connect");
        self->ws_.async_handshake(at.address().to_string() + ":" + std::to_string(at.port()), target,
                                  [self, hello](beast::error_code e2) {
                                    if (e2) return self->room_.Failed("no handshake");
                                    self->ws_.text(true);
                                    self->out_ = hello;
                                    self->ws_.async_write(
                                        asio::buffer(self->out_), [self](beast::error_code e3, std::size_t) {
                                          if (e3) return self->room_.Failed("cannot send the hello");
                                          self->Read();
                                        });
                                  });
      });
}

void Seat::Read() {
  ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code e, std::size_t) {
    if (e) {
      if (!self->closing_ && !self->room_.done_) self->room_.Failed("the connection ended");
      return;
    }
    const std::string message = beast::buffers_to_string(self->buffer_.data());
    self->buffer_.consume(self->buffer_.size());
    const bool wasUnseated = self->side.empty();
    self->room_.Received(*self, message);
    if (wasUnseated && !self->side.empty() && !self->maker_) self->room_.Joined();
    self->Read();
  });
}

void Seat::Send(const std::string& key) {
  // One key a wait: the write before it has long ended.
  out_ = key;
  ws_.async_write(asio::buffer(out_), [self = shared_from_this()](beast::error_code e, std::size_t) {
    if (e && !self->closing_) self->room_.Failed("cannot send a key");
  });
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())));
  return v[i];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: ituma_server_load HOST PORT ROOMS SECONDS SEED\n");
    return 2;
  }
  const tcp::endpoint at(asio::ip::make_address(argv[1]), static_cast<unsigned short>(std::atoi(argv[2])));
  const int rooms = std::atoi(argv[3]);
  const int seconds = std::atoi(argv[4]);
  const unsigned seed = static_cast<unsigned>(std::atoi(argv[5]));
  if (rooms < 1 || rooms > 100000 || seconds < 1 || seconds > 3600) {
    std::fprintf(stderr, "ituma_server_load: 1..100000 rooms, 1..3600 seconds\n");
    return 2;
  }
  asio::io_context io(1);
  Totals totals;
  std::vector<std::unique_ptr<Room>> all;
  // The rooms are made over the first tenth of the run, as people come, not
  // all in the same millisecond (their titles would then all end together).
  std::vector<std::unique_ptr<asio::steady_timer>> arrivals;
  for (int r = 0; r < rooms; ++r) {
    all.push_back(std::make_unique<Room>(io, at, totals, seed * 7919u + static_cast<unsigned>(r)));
    arrivals.push_back(std::make_unique<asio::steady_timer>(io));
    arrivals.back()->expires_after(std::chrono::milliseconds(static_cast<long long>(seconds) * 100 * r / rooms));
    arrivals.back()->async_wait([room = all.back().get()](beast::error_code e) {
      if (!e) room->Start();
    });
  }
  // Bounded in time: the rooms still playing then are counted as such.
  asio::steady_timer bound(io);
  bound.expires_after(std::chrono::seconds(seconds));
  bound.async_wait([&](beast::error_code) {
    for (auto& room : all) {
      room->done_ = true;
      room->Finish();
    }
  });
  const auto began = Clock::now();
  io.run_for(std::chrono::seconds(seconds + 30));
  const double took = std::chrono::duration<double>(Clock::now() - began).count();
  std::printf("rooms: %d\nrooms-made: %d\nrooms-ended: %d\nrooms-failed: %d\n", rooms, totals.made,
              totals.ended, totals.failed);
  std::printf("moves: %lld\nkeys: %lld\nkeys-lost: %lld\n", totals.moves, totals.keys, totals.lost);
  std::printf("latency-p50-ms: %.2f\nlatency-p99-ms: %.2f\n", Percentile(totals.latencies, 0.5),
              Percentile(totals.latencies, 0.99));
  std::printf(
      "bytes-a-move: %.0f\nseconds: %.1f\n",
      totals.moves ? static_cast<double>(totals.bytes) / static_cast<double>(totals.moves) / 2.0 : 0.0, took);
  return totals.lost == 0 && totals.failed == 0 ? 0 : 1;
}
