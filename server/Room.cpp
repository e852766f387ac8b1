#include "server/Room.h"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <cstdio>
#include <cstring>
#include <exception>
#include <utility>

#include "match/ComputerSide.h"
#include "match/Match.h"
#include "pc/DisplayCalls.h"
#include "pc/Services.h"
#include "pc/Trace.h"
#include "server/Secrets.h"

namespace ituma::server {

namespace asio = boost::asio;

namespace {

int SeatIndex(Seat seat) { return seat == Seat::South ? 0 : 1; }

std::shared_ptr<const std::string> Message(std::string text) {
  return std::make_shared<const std::string>(std::move(text));
}

// The screen as a device joining now must replay it: a clear of the screen
// starts it afresh; a tone is heard once, not rebuilt.
void Remember(std::string& history, std::string& waiting, std::string_view lines) {
  while (!lines.empty()) {
    const std::size_t end = lines.find('\n');
    const std::string_view line = lines.substr(0, end == std::string_view::npos ? lines.size() : end + 1);
    lines.remove_prefix(line.size());
    if (line.substr(0, 8) == "waiting ") {
      waiting = std::string(line);
    } else if (line == "mode\n" || line == "clear\n") {
      history.assign(line.data(), line.size());
    } else if (line.substr(0, 5) != "tone ") {
      history.append(line.data(), line.size());
    }
  }
}

}  // namespace

Room::Room(asio::io_context& io, std::string code, RoomSettings settings, std::function<void()> gone)
    : io_(io),
      code_(std::move(code)),
      settings_(std::move(settings)),
      gone_(std::move(gone)),
      backend_([this](std::string lines) {
        // The game's thread hands its lines to the network thread, in order.
        asio::post(io_, [room = self_, lines = std::move(lines)] { room->Shown(lines); });
      }),
      linger_(io) {}

Room::~Room() { StopAndJoin(); }

bool Room::Start(std::string& error) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) {
    error = "cannot make a thread";
    return false;
  }
  std::size_t stack = kStackBytes;
#if defined(__SANITIZE_ADDRESS__)
  stack *= 8;  // the sanitizer's frames are larger
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  stack *= 8;
#endif
#endif
  pthread_attr_setstacksize(&attributes, stack);
  self_ = shared_from_this();
  const int failed = pthread_create(&thread_, &attributes, &Room::ThreadMain, this);
  pthread_attr_destroy(&attributes);
  if (failed != 0) {
    self_.reset();
    error = std::string("cannot start a room's game: ") + std::strerror(failed);
    return false;
  }
  running_ = true;
  started_ = std::chrono::steady_clock::now();
  std::fprintf(stderr, "ituma_server: room %s started: %s, %s\n", LogName(code_).c_str(),
               settings_.editionName.c_str(),
               settings_.computerSouth   ? "the computer SOUTH"
               : settings_.computerNorth ? "the computer NORTH"
                                         : "two players");
  return true;
}

void* Room::ThreadMain(void* room) {
  static_cast<Room*>(room)->Play();
  return nullptr;
}

void Room::Play() {
  try {
    Trace trace(backend_);
    // The picture is a quarter of a megabyte: on the heap, not the thread's
    // small stack.
    auto io = std::make_unique<Services>(backend_, &trace);
    backend_.Reads(io->frame());
    auto p = std::make_unique<Program>(*io, *settings_.edition);
    if (settings_.computerSouth || settings_.computerNorth) {
      ComputerSettings computer;
      computer.south = settings_.computerSouth;
      computer.north = settings_.computerNorth;
      if (settings_.level > 0) computer.level = settings_.level;
      computer.budget.seconds = 1.0;
      p->computer = std::make_unique<ComputerSide>(computer);
    }
    try {
      Main(*p);
    } catch (const ProgramEnded&) {
    } catch (const RunStopped&) {
    }
    backend_.Flush();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ituma_server: room %s: its game failed: %s\n", LogName(code_).c_str(), e.what());
  }
  asio::post(io_, [room = self_] { room->GameOver(); });
}

void Room::GameOver() {
  if (running_) {
    pthread_join(thread_, nullptr);
    running_ = false;
  }
  over_ = true;
  self_.reset();
  if (closing_) {
    Finish();
  } else if (devices_.empty()) {
    Linger();
  }
}

void Room::StopAndJoin() {
  backend_.Stop();
  if (running_) {
    pthread_join(thread_, nullptr);
    running_ = false;
  }
  self_.reset();
}

void Room::Shown(const std::string& lines) {
  Remember(history_, waiting_, lines);
  // What a game prints over (its clocks each second) is taken out of the
  // screen kept for a device joining, so that it stays as small as the
  // screen it rebuilds however long the game; once it has doubled, so the
  // cost of taking it out is shared by what it took to grow.
  if (history_.size() > historyBound_) {
    history_ = WithoutOverwrittenCalls(history_);
    historyBound_ = std::max(kFirstHistoryBound, 2 * history_.size());
  }
  Broadcast(Message(lines));
}

void Room::Broadcast(std::shared_ptr<const std::string> message, const DeviceLink* except) {
  for (const Present& d : devices_)
    if (d.link.get() != except) d.link->Send(message);
}

bool Room::Holds(Seat seat) const {
  for (const Present& d : devices_)
    if (d.seat == seat) return true;
  return false;
}

bool Room::Join(const std::shared_ptr<DeviceLink>& device, bool make, const std::string& token, Seat& seat) {
  std::string seatToken;
  if (make) {
    // The maker plays SOUTH, or NORTH when the computer plays SOUTH.
    seat = settings_.computerSouth ? Seat::North : Seat::South;
  } else if (!token.empty() && (token == tokens_[0] || token == tokens_[1])) {
    seat = token == tokens_[0] ? Seat::South : Seat::North;
    seatToken = token;
    // The device is back: a connection of its old seat that has not yet
    // noticed it dropped makes way.
    for (auto it = devices_.begin(); it != devices_.end(); ++it) {
      if (it->seat == seat) {
        const std::shared_ptr<DeviceLink> old = it->link;
        devices_.erase(it);
        old->Close("error the seat was taken back by another connection");
        break;
      }
    }
  } else if (tokens_[1].empty() && !settings_.computerNorth) {
    seat = Seat::North;
  } else if (tokens_[0].empty() && !settings_.computerSouth) {
    seat = Seat::South;
  } else {
    seat = Seat::Watch;
  }
  if (devices_.size() >= kMaxDevices) return false;
  const bool back = seat != Seat::Watch && !tokens_[SeatIndex(seat)].empty();
  if (seatToken.empty()) seatToken = seat == Seat::Watch ? NewSecret() : tokens_[SeatIndex(seat)];
  if (seatToken.empty()) seatToken = tokens_[SeatIndex(seat)] = NewSecret();

  std::string welcome = "room " + code_ + "\nseat " + std::string(SeatName(seat)) + " " + seatToken + "\n";
  welcome += history_;
  welcome += waiting_;
  for (Seat s : {Seat::South, Seat::North})
    if (s != seat && !tokens_[SeatIndex(s)].empty() && !Holds(s))
      welcome += "left " + std::string(SeatName(s)) + "\n";
  device->Send(Message(std::move(welcome)));
  if (back) Broadcast(Message("back " + std::string(SeatName(seat)) + "\n"));
  devices_.push_back({device, seat});
  linger_.cancel();
  return true;
}

void Room::Leave(const DeviceLink* device) {
  for (auto it = devices_.begin(); it != devices_.end(); ++it) {
    if (it->link.get() != device) continue;
    const Seat seat = it->seat;
    devices_.erase(it);
    if (seat != Seat::Watch && !Holds(seat)) Broadcast(Message("left " + std::string(SeatName(seat)) + "\n"));
    if (devices_.empty()) Linger();
    return;
  }
}

void Room::Input(const DeviceLink* device, DeviceInput input) {
  for (const Present& d : devices_) {
    if (d.link.get() == device) {
      if (d.seat != Seat::Watch && !over_) backend_.Give(d.seat, std::move(input));
      return;
    }
  }
}

void Room::Linger() {
  linger_.expires_after(settings_.linger);
  linger_.async_wait([weak = weak_from_this()](const boost::system::error_code& error) {
    const auto room = weak.lock();
    if (error || !room || !room->devices_.empty() || room->closing_) return;
    room->closing_ = true;
    room->backend_.Stop();
    if (!room->running_) room->Finish();  // else once its game has stopped
  });
}

void Room::Finish() {
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started_);
  std::fprintf(stderr, "ituma_server: room %s ended after %lld s\n", LogName(code_).c_str(),
               static_cast<long long>(seconds.count()));
  if (gone_) gone_();
}

}  // namespace ituma::server
