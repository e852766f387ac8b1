// --join before anything is played: the links it takes and those it
// refuses, and the servers it cannot join (none there, or one that keeps no
// rooms), each said in one line before any front end opens.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "editions/Edition.h"
#include "program/RoomLink.h"
#include "program/Run.h"
#include "program/SeatTokens.h"
#include "tests/support/LoopbackPort.h"

namespace ituma {
namespace {

// Follows a room link from its text to a refused run, then checks the tokens stored between runs.
// ParseRoomLink returns a testable result and explains a failure through its error argument, while
// PageLink goes the other way, from host, port, page and code back to a link. Join calls Run in
// this process with string streams, so status and messages can be read without starting a program.
// NoRooms gives one of those runs a live server on a port the system picks. The seat test shares
// one file across its steps, so each expectation depends on the writes before it.
TEST(RoomLink, TheLinksItTakes) {
  const std::string code = "0123456789abcdef0123456789abcdef";
  const struct {
    std::string text;
    RoomLink link;
  } cases[] = {
      {"http://127.0.0.1:8080/en.html?room=" + code, {false, "127.0.0.1", "8080", "en", code}},
      {"http://example.org/fr.html?room=" + code, {false, "example.org", "80", "fr", code}},
      {"http://[::1]:9000/en.html?scale=sharp&room=" + code + "#top", {false, "::1", "9000", "en", code}},
      {"http://host:1/en.html?room=eu1-" + code, {false, "host", "1", "en", "eu1-" + code}},
      {"http://127.0.0.1:8080", {false, "127.0.0.1", "8080", "", ""}},
      {"http://127.0.0.1:8080/", {false, "127.0.0.1", "8080", "", ""}},
      {"http://127.0.0.1:8080/en.html?room=new", {false, "127.0.0.1", "8080", "en", ""}},
      {"https://example.org/en.html?room=" + code, {true, "example.org", "443", "en", code}},
      {"https://localhost:8443", {true, "localhost", "8443", "", ""}},
      {"http://127.0.0.1:8080/?room=" + code, {false, "127.0.0.1", "8080", "", code}},
      // A port with leading zeros is the number it writes.
      {"http://host:08080/en.html?room=new", {false, "host", "8080", "en", ""}},
      {"https://host:0443", {true, "host", "443", "", ""}},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto link = ParseRoomLink(c.text, error);
    // Stops here on a refused link, since the lines below dereference the result.
    ASSERT_TRUE(link) << c.text << ": " << error;
    EXPECT_EQ(link->host, c.link.host) << c.text;
    // The port is text in its plain form: "08080" comes back as "8080", and a link without one
    // gets "80" for http or "443" for https.
    EXPECT_EQ(link->port, c.link.port) << c.text;
    EXPECT_EQ(link->edition, c.link.edition) << c.text;
    // The code is empty both for a link without a room and for room=new; a prefix such as "eu1-"
    // stays part of it.
    EXPECT_EQ(link->code, c.link.code) << c.text;
  }
  RoomLink ipv6{false, "::1", "9000", "", ""};
  EXPECT_EQ(PageLink(ipv6, "fr", code), "http://[::1]:9000/fr.html?room=" + code);
  EXPECT_EQ(PageLink(RoomLink{false, "h", "80", "", ""}, "en", code), "http://h/en.html?room=" + code);
  EXPECT_EQ(PageLink(RoomLink{true, "h", "443", "", ""}, "en", code), "https://h/en.html?room=" + code);
  // A port is left out just when it is the scheme's own default. Port 80 under https must be
  // written, or the link would lead to 443.
  EXPECT_EQ(PageLink(RoomLink{true, "h", "80", "", ""}, "en", code), "https://h:80/en.html?room=" + code);
}

// Each case pairs a link with a fragment of its message, so the wording around the fragment may
// change. The ports 0 and 65536 sit just outside the accepted range. The room codes fail for being
// too short, in capitals, or behind a prefix that is empty or 17 characters long.
TEST(RoomLink, TheLinksItRefusesWithTheReason) {
  const struct {
    std::string text, reason;
  } cases[] = {
      {"", "expected a link of the form"},
      {"127.0.0.1:8080", "expected a link of the form"},
      {"ws://127.0.0.1:8080/room", "expected a link of the form"},
      {"wss://example.org/room", "expected a link of the form"},
      {"https://", "names no server"},
      {"http://", "names no server"},
      {"http://:8080/", "names no server"},
      {"http://user@host/", "user name"},
      {"http://host:/", "port"},
      {"http://host:0/", "port"},
      {"http://host:65536/", "port"},
      {"http://host:80a/", "port"},
      {"http://[::1/", "closing ]"},
      {"http://[zz]/", "IPv6"},
      {"http://[::1]x/", "expected :PORT"},
      {"http://host/de.html?room=new", "no page of the game"},
      {"http://host/en.html?room=0123", "room code"},
      {"http://host/en.html?room=0123456789ABCDEF0123456789ABCDEF", "room code"},
      {"http://host/en.html?room=-0123456789abcdef0123456789abcdef", "room code"},
      {"http://host/en.html?room=" + std::string(17, 'a') + "-0123456789abcdef0123456789abcdef", "room code"},
      {"http://ho st/", "names no server"},
      {"http://host\x1b[2J/", "names no server"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseRoomLink(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
  }
}

// A loopback web server that keeps no rooms: it answers one request, any
// request, with 404.
class NoRooms {
 public:
  // The socket is bound and listening before the thread starts, so a client may connect as soon as
  // the constructor returns: the connection waits in the queue until accept takes it.
  NoRooms() {
    socket_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The port in the zeroed address is 0, which asks the system for a free one; getsockname then
    // reads back which it chose.
    bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(socket_, 1);
    getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] {
      const int c = accept(socket_, nullptr, nullptr);
      // accept fails when the destructor shuts the socket down before a client came, and the
      // thread then ends without answering.
      if (c < 0) return;
      char request[4096];
      // The request's head, whole or not: the answer is the same.
      [[maybe_unused]] const auto got = read(c, request, sizeof request);
      const char answer[] = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
      // The size less one leaves out the string's terminating zero, which is no part of the HTTP
      // answer.
      [[maybe_unused]] const auto sent = write(c, answer, sizeof answer - 1);
      close(c);
    });
  }
  // The order matters: on Linux the shutdown wakes a thread still blocked in accept, the join
  // waits for it, and the descriptor is closed once the thread can no longer use it.
  ~NoRooms() {
    shutdown(socket_, SHUT_RDWR);
    thread_.join();
    close(socket_);
  }
  int Port() const { return port_; }

 private:
  int socket_ = -1, port_ = 0;
  std::thread thread_;
};

struct Refusal {
  int status = 0;
  std::string err;
};

// Runs the program's entry point with the given arguments and keeps its status and error text.
// Standard output must stay empty, which is checked here for each caller.
Refusal Join(const Edition& ed, std::vector<std::string> args) {
  std::ostringstream out, err;
  Refusal r;
  r.status = Run(args, ed, out, err);
  r.err = err.str();
  EXPECT_EQ(out.str(), "");
  return r;
}

TEST(Join, RefusedBeforeTheFrontEndOpens) {
  // Answers a single connection, so one case at most may use its address; it must live until the
  // loop is over.
  NoRooms noRooms;
  const std::string code = "0123456789abcdef0123456789abcdef";
  // Nothing listens on this port, so the connection itself fails, unlike the address below, where
  // a server answers with 404.
  const std::string closed = "http://127.0.0.1:" + std::to_string(test::UnusedLoopbackPort());
  const std::string web = "http://127.0.0.1:" + std::to_string(noRooms.Port());
  const struct {
    const Edition& ed;
    std::vector<std::string> args;
    int status;
    // A text ending in a line break is the whole message; one without is just its beginning, for
    // messages whose rest depends on the port or the system's error.
    std::string line;
  } cases[] = {
      {EnglishEdition(),
       {"--terminal", "--join", "nowhere"},
       2,
       "ituma_en: bad --join 'nowhere': expected a link of the form http://HOST:PORT/en.html?room=CODE, or "
       "http://HOST:PORT (or https://)\n"},
      {FrenchEdition(),
       {"--terminal", "--join", "http://127.0.0.1:8080/en.html?room=" + code},
       2,
       "ituma_fr: le lien mène à une salle de l'édition anglaise, et ce programme joue l'édition française "
       "(utilisez ituma_en)\n"},
      {EnglishEdition(),
       {"--window", "--join", "http://127.0.0.1:8080/fr.html?room=" + code},
       2,
       "ituma_en: the link is to a room of the French edition, and this program plays the English edition "
       "(use ituma_fr)\n"},
      {EnglishEdition(),
       {"--terminal", "--computer", "north", "--join", "http://127.0.0.1:8080/en.html?room=" + code},
       2,
       "ituma_en: option '--computer' means nothing when joining a room: the room's maker chose who plays\n"},
      {EnglishEdition(),
       {"--terminal", "--join", closed + "/en.html?room=" + code},
       1,
       "ituma_en: cannot join the room: cannot reach the server at 127.0.0.1:"},
      {EnglishEdition(), {"--window", "--join", web}, 1, "ituma_en: cannot join the room: the server at "},
  };
  for (const auto& c : cases) {
    const Refusal r = Join(c.ed, c.args);
    EXPECT_EQ(r.status, c.status) << c.args.back();
    if (c.line.back() == '\n') {
      EXPECT_EQ(r.err, c.line);
    } else {
      EXPECT_EQ(r.err.rfind(c.line, 0), 0u) << r.err;
      // With the end of the message left open, counting line breaks still proves that it is one
      // line.
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
  }
}

// The seats kept between runs: found by their room, the newest first, the
// file its owner's alone, junk in it passed over, and nothing kept where
// nothing can be written.
TEST(SeatTokens, KeptByRoomForTheirOwnerAlone) {
  namespace fs = std::filesystem;
  // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the X's.
  char pattern[] = "/tmp/ituma-seats-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path folder = pattern;
  // Neither "state" nor "ituma" exists yet, so the first KeepToken has to make both folders.
  const std::string file = (folder / "state" / "ituma" / "seats").string();
  const auto code = [](int n) {
    std::string hex = std::to_string(n);
    // Pads the number with 'a', itself a hex digit, to the 32 characters of a room code: code(10)
    // is thirty a's and then "10".
    return std::string(32 - hex.size(), 'a') + hex;
  };
  const std::string token(32, 'b'), other(32, 'c');
  EXPECT_EQ(KeptToken(file, code(1)), "");
  ASSERT_TRUE(KeepToken(file, code(1), token));
  EXPECT_EQ(KeptToken(file, code(1)), token);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(folder / "state" / "ituma").permissions() & fs::perms::all, fs::perms::owner_all);
  ASSERT_TRUE(KeepToken(file, "eu1-" + code(2), other));
  ASSERT_TRUE(KeepToken(file, code(1), other));  // the same room, a new seat
  EXPECT_EQ(KeptToken(file, code(1)), other);
  EXPECT_EQ(KeptToken(file, "eu1-" + code(2)), other);
  // The prefix belongs to the key: the token kept for "eu1-" and this code is not found under the
  // bare code.
  EXPECT_EQ(KeptToken(file, code(2)), "");
  {
    // Appends, so the good lines stay in front of the junk: a line without a code, a token that is
    // too short, a line with a word too many and an empty line. The block closes the file, so the
    // text is written out before the next read.
    std::ofstream junk(file, std::ios::app);
    junk << "not a line\n" << code(3) << " short\n" << code(4) << " " << token << " more\n\n";
  }
  EXPECT_EQ(KeptToken(file, code(1)), other);
  EXPECT_EQ(KeptToken(file, code(3)), "");
  EXPECT_EQ(KeptToken(file, code(4)), "");
  // Adds kKeptSeats + 5 new rooms, five more than the file holds. Rooms 10 to 14 drop out along
  // with the older ones, and 15 is the oldest left, whatever the constant is.
  for (int n = 10; n < 10 + kKeptSeats + 5; ++n) ASSERT_TRUE(KeepToken(file, code(n), token));
  EXPECT_EQ(KeptToken(file, code(10 + kKeptSeats + 4)), token);
  EXPECT_EQ(KeptToken(file, code(15)), token);
  EXPECT_EQ(KeptToken(file, code(14)), "") << "the oldest are forgotten";
  EXPECT_EQ(KeptToken(file, code(1)), "");
  // Bad codes and tokens are not kept; nor is anything where no folder can be made.
  EXPECT_FALSE(KeepToken(file, "../" + code(1), token));
  // A line break inside a token would split its entry in a file read line by line.
  EXPECT_FALSE(KeepToken(file, code(1), "b\nc"));
  // "seats" is a file by now, so it cannot serve as the folder for "x".
  EXPECT_FALSE(KeepToken((folder / "state" / "ituma" / "seats" / "x").string(), code(1), token));
  EXPECT_FALSE(KeepToken("", code(1), token));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace ituma
