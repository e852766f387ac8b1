// ituma_server as a process, played by devices over real WebSocket
// connections on the loopback: rooms made and joined, the seats' rules, a
// seat dropped and taken back, junk, a full server, and the site.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/server/RoomClient.h"
#include "tests/server/ServerProcess.h"

namespace ituma::test {
namespace {

// A device connected to `server` at `target`; the test fails without it.
std::unique_ptr<RoomClient> Connect(const ServerProcess& server, const std::string& target = "/room") {
  auto client = std::make_unique<RoomClient>();
  std::string error;
  EXPECT_TRUE(client->Open("127.0.0.1", server.Port(), target, error)) << error;
  return client;
}

struct Seated {
  std::unique_ptr<RoomClient> device;
  std::string code;
  std::string seat;  // south, north or watch
  std::string token;
};

// Says hello and reads the room's and the seat's lines.
Seated Hello(const ServerProcess& server, const std::string& hello, const std::string& target = "/room") {
  Seated s;
  s.device = Connect(server, target);
  s.device->Send(hello);
  const std::string room = s.device->LineBeginning("room ");
  const std::string seat = s.device->LineBeginning("seat ");
  EXPECT_FALSE(room.empty()) << s.device->Transcript();
  if (room.size() > 5) s.code = room.substr(5);
  const std::size_t blank = seat.find(' ', 5);
  if (blank != std::string::npos) {
    s.seat = seat.substr(5, blank - 5);
    s.token = seat.substr(blank + 1);
  }
  return s;
}

// The lines of `device` up to the next `waiting` line; its side, or "".
std::string NextWaiting(RoomClient& device) {
  const std::string line = device.LineBeginning("waiting ");
  return line.empty() ? "" : line.substr(8);
}

// A site of the tests' own: a page, its style sheet, and the index.
std::string MakeSite() {
  char folder[] = "/tmp/ituma-site.XXXXXX";
  if (!mkdtemp(folder)) return "";
  for (const char* file : {"index.html", "en.html", "style.css"}) {
    std::ofstream(std::string(folder) + "/" + file) << "<!-- " << file << " -->\n";
  }
  return folder;
}

class Server : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(server_.Port(), 0) << server_.Failure(); }
  static void SetUpTestSuite() { site_ = MakeSite(); }
  static void TearDownTestSuite() { std::filesystem::remove_all(site_); }
  static inline std::string site_;
  ServerProcess server_{{"--site", site_}};
};

TEST_F(Server, MakesARoomThatTheLinkJoins) {
  Seated south = Hello(server_, "hello 1 en new");
  EXPECT_EQ(south.seat, "south");
  EXPECT_EQ(south.code.size(), 32u);
  EXPECT_EQ(south.token.size(), 32u);
  // The title's screen comes after the seat, as display calls.
  EXPECT_EQ(NextWaiting(*south.device), "either");
  EXPECT_NE(south.device->Transcript().find("\nmode\n"), std::string::npos) << south.device->Transcript();
  EXPECT_NE(south.device->Transcript().find("\nprint "), std::string::npos);

  Seated north = Hello(server_, "hello 1 en join " + south.code, "/room?room=" + south.code);
  EXPECT_EQ(north.code, south.code);
  EXPECT_EQ(north.seat, "north");
  EXPECT_NE(north.token, south.token);
  // The joiner is shown the screen as it stands, and whom the game waits for.
  EXPECT_EQ(NextWaiting(*north.device), "either");
  const std::string& seen = north.device->Transcript();
  const std::string& shown = south.device->Transcript();
  // The screen since it was last cleared, as the maker was shown it.
  const std::size_t to = shown.find("waiting ");
  const std::size_t cleared = shown.rfind("\nclear\n", to);
  const std::size_t from =
      std::max(cleared == std::string::npos ? 0 : cleared + 1, shown.rfind("\nmode\n", to) + 1);
  ASSERT_NE(to, std::string::npos);
  EXPECT_NE(seen.find(shown.substr(from, to - from)), std::string::npos) << seen;

  Seated watcher = Hello(server_, "hello 1 en join " + south.code);
  EXPECT_EQ(watcher.seat, "watch");

  // The log names the room by a hash, never by its code.
  EXPECT_TRUE(server_.LogHolds("started: en, two players"));
  EXPECT_EQ(server_.Log().find(south.code), std::string::npos) << server_.Log();
}

// Leads the room from its menu to its first turn; the side to move, as the
// game says.
std::string ToFirstTurn(RoomClient& maker, RoomClient& other) {
  // The menu takes either seat's keys: the device that joined starts the game.
  EXPECT_EQ(NextWaiting(maker), "either");
  EXPECT_EQ(NextWaiting(other), "either");
  other.Send("ENTER");
  const std::string mover = NextWaiting(maker);
  EXPECT_TRUE(mover == "north" || mover == "south") << maker.Transcript();
  EXPECT_EQ(NextWaiting(other), mover);
  return mover;
}

TEST_F(Server, ASeatMovesOnlyOnItsOwnTurns) {
  Seated south = Hello(server_, "hello 1 en new");
  Seated north = Hello(server_, "hello 1 en join " + south.code);
  const std::string mover = ToFirstTurn(*south.device, *north.device);
  RoomClient& moving = mover == "south" ? *south.device : *north.device;
  RoomClient& resting = mover == "south" ? *north.device : *south.device;

  // ESC from the side that is not to move, read by the server before the
  // mover's SPACE: had the game taken it, the game would have been given up
  // before the offer moved.
  moving.Lines().clear();
  resting.Send("ESC");
  resting.Send("ENTER");
  resting.Send("CLICK:100,200");
  ASSERT_TRUE(resting.Synced());
  moving.Send("SPACE");
  const std::string focus = moving.LineBeginning("focus ");
  ASSERT_FALSE(focus.empty()) << moving.Transcript();
  const std::string after = moving.Transcript().substr(moving.Transcript().rfind("waiting "));
  EXPECT_EQ(after.find("\nclear\n"), std::string::npos) << after;
  EXPECT_EQ(after.find("\nmode\n"), std::string::npos) << after;
  EXPECT_EQ(after.find("waiting either"), std::string::npos) << after;

  // A watcher's keys never reach the game, at any wait.
  Seated watcher = Hello(server_, "hello 1 en join " + south.code);
  moving.Lines().clear();
  watcher.device->Send("ESC");
  ASSERT_TRUE(watcher.device->Synced());
  moving.Send("SPACE");
  ASSERT_FALSE(moving.LineBeginning("focus ").empty());
  const std::string later = moving.Transcript().substr(moving.Transcript().rfind(focus));
  EXPECT_EQ(later.find("waiting either"), std::string::npos) << later;
}

TEST_F(Server, ADroppedSeatIsTakenBackByItsToken) {
  Seated south = Hello(server_, "hello 1 en new");
  Seated north = Hello(server_, "hello 1 en join " + south.code);
  const std::string mover = ToFirstTurn(*south.device, *north.device);

  north.device->Drop();
  EXPECT_FALSE(south.device->LineBeginning("left north").empty()) << south.device->Transcript();
  // Someone else opening the link meanwhile only watches.
  EXPECT_EQ(Hello(server_, "hello 1 en join " + south.code).seat, "watch");

  Seated back = Hello(server_, "hello 1 en join " + south.code + " " + north.token);
  EXPECT_EQ(back.seat, "north");
  EXPECT_EQ(back.token, north.token);
  EXPECT_EQ(NextWaiting(*back.device), mover);
  EXPECT_FALSE(south.device->LineBeginning("back north").empty()) << south.device->Transcript();
  // The seat plays again: on NORTH's turn its SPACE moves the offer.
  RoomClient& moving = mover == "north" ? *back.device : *south.device;
  moving.Lines().clear();
  moving.Send("SPACE");
  EXPECT_FALSE(moving.LineBeginning("focus ").empty()) << moving.Transcript();

  // The maker's seat too, told that NORTH is here.
  south.device->Drop();
  EXPECT_FALSE(back.device->LineBeginning("left south").empty());
  Seated southBack = Hello(server_, "hello 1 en join " + south.code + " " + south.token);
  EXPECT_EQ(southBack.seat, "south");
  EXPECT_EQ(southBack.device->Transcript().find("left north"), std::string::npos);
}

struct RefusalCase {
  const char* name;
  std::vector<std::string> serverArgs;
  std::vector<std::string> messages;  // "MAKE" makes a room first and stands for its code below
  std::string answer;                 // the last line before the server closes
};
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class Refusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, SayWhyAndClose) {
  const RefusalCase& c = GetParam();
  ServerProcess server(c.serverArgs);
  ASSERT_NE(server.Port(), 0) << server.Failure();
  Seated maker;
  std::string code;
  auto device = Connect(server);
  for (std::string message : c.messages) {
    if (message == "MAKE") {
      maker = Hello(server, "hello 1 en new");
      code = maker.code;
      continue;
    }
    const std::size_t at = message.find("CODE");
    if (at != std::string::npos) message.replace(at, 4, code);
    device->Send(message);
  }
  EXPECT_TRUE(device->ClosedByServer()) << device->Transcript();
  const std::string& said = device->Transcript();
  EXPECT_NE(("\n" + said).find("\n" + c.answer), std::string::npos) << said;
  // The server goes on: a room is still made.
  if (c.serverArgs.empty()) {
    EXPECT_EQ(Hello(server, "hello 1 fr new").seat, "south");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Server, Refusals,
    testing::Values(
        RefusalCase{"Junk", {}, {"\x01\x02junk"}, "error expected hello 1 EDITION new|join ..."},
        RefusalCase{"OtherVersion",
                    {},
                    {"hello 9 en new"},
                    "error this server speaks version 1 of the room protocol"},
        RefusalCase{"NoSuchRoom", {}, {"hello 1 en join " + std::string(32, '0')}, "error no such room here"},
        RefusalCase{
            "OtherEdition", {}, {"MAKE", "hello 1 fr join CODE"}, "error the room plays the English edition"},
        RefusalCase{"BadKey", {}, {"MAKE", "hello 1 en join CODE", "JUMP"}, "error unknown key token"},
        RefusalCase{"BadPress",
                    {},
                    {"MAKE", "hello 1 en join CODE", "CLICK:9999,1"},
                    "error expected CLICK:X,Y, a pixel of the 640 x 350 picture"},
        RefusalCase{"TooMany",
                    {},
                    {"MAKE", "hello 1 en join CODE",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP",
                     "UP",   "UP"},
                    "error too many messages"},
        RefusalCase{"Full", {"--max-rooms", "1"}, {"MAKE", "hello 1 en new"}, "full"}),
    [](const testing::TestParamInfo<RefusalCase>& c) { return std::string(c.param.name); });

// A raw TCP connection to the server's port.
int RawConnection(unsigned short port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
  return fd;
}

// What the server answers `bytes` before it closes (bounded: 30 s).
std::string AnswerTo(unsigned short port, const std::string& bytes) {
  const int fd = RawConnection(port);
  EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  std::string answer;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 30'000) <= 0) break;
    char chunk[4096];
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    answer.append(chunk, static_cast<std::size_t>(n));
    if (answer.size() > (1 << 20)) break;
  }
  close(fd);
  return answer;
}

TEST_F(Server, AnswersJunkAndTornRequestsAndGoesOn) {
  const unsigned short port = server_.Port();
  // Junk where a request should be: the connection is closed, nothing said.
  EXPECT_EQ(AnswerTo(port, std::string("\x16\x03\x01\x02\x00junk\r\n\r\n", 14)), "");
  // A header past the bound.
  EXPECT_EQ(AnswerTo(port, "GET / HTTP/1.1\r\nX: " + std::string(20'000, 'x') + "\r\n\r\n").find("200 OK"),
            std::string::npos);
  // Other methods, and files outside the site.
  EXPECT_NE(AnswerTo(port, "POST / HTTP/1.0\r\n\r\n").find("405"), std::string::npos);
  for (const char* path :
       {"/../CMakeLists.txt", "/.git/config", "//etc/passwd", "/%2e%2e/x", "/nothing.html"})
    EXPECT_NE(AnswerTo(port, std::string("GET ") + path + " HTTP/1.0\r\n\r\n").find("404"), std::string::npos)
        << path;
  // A WebSocket anywhere but /room.
  EXPECT_NE(AnswerTo(port,
                     "GET /other HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                     "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n")
                .find("404"),
            std::string::npos);
  // A handshake torn off halfway, left open: others are served meanwhile.
  const int torn = RawConnection(port);
  const std::string half = "GET /room HTTP/1.1\r\nHost: x\r\nUpgrade: webso";
  ASSERT_EQ(write(torn, half.data(), half.size()), static_cast<ssize_t>(half.size()));
  EXPECT_NE(AnswerTo(port, "GET /index.html HTTP/1.0\r\n\r\n").find("200 OK"), std::string::npos);
  // A message past the bound ends the connection.
  auto device = Connect(server_);
  device->Send("hello 1 en new " + std::string(1000, 'x'));
  EXPECT_TRUE(device->ClosedByServer());
  // ... and rooms are still made.
  EXPECT_EQ(Hello(server_, "hello 1 en new").seat, "south");
  close(torn);
}

TEST_F(Server, ServesTheSite) {
  const std::string page = AnswerTo(server_.Port(), "GET /en.html?room=new HTTP/1.0\r\n\r\n");
  EXPECT_NE(page.find("200 OK"), std::string::npos);
  EXPECT_NE(page.find("Content-Type: text/html"), std::string::npos);
  const std::string head = AnswerTo(server_.Port(), "HEAD /style.css HTTP/1.0\r\n\r\n");
  EXPECT_NE(head.find("text/css"), std::string::npos);
  EXPECT_EQ(head.find("\r\n\r\n") + 4, head.size()) << "HEAD answered with a body";
}

TEST(ServerRooms, ARoomNobodyIsInEndsAfterItsLingerTime) {
  ServerProcess server({"--linger", "1"});
  ASSERT_NE(server.Port(), 0) << server.Failure();
  Seated maker = Hello(server, "hello 1 fr new");
  EXPECT_EQ(NextWaiting(*maker.device), "either");
  maker.device->Drop();
  EXPECT_TRUE(server.LogHolds(" ended after "));
  auto late = Connect(server);
  late->Send("hello 1 fr join " + maker.code + " " + maker.token);
  EXPECT_TRUE(late->ClosedByServer());
  EXPECT_NE(late->Transcript().find("error no such room here"), std::string::npos) << late->Transcript();
}

TEST(ServerRooms, TheComputerPlaysASide) {
  ServerProcess server;
  ASSERT_NE(server.Port(), 0) << server.Failure();
  // With the computer on SOUTH the maker sits NORTH, and no one else may.
  Seated maker = Hello(server, "hello 1 en new computer=south level=1");
  EXPECT_EQ(maker.seat, "north");
  EXPECT_EQ(Hello(server, "hello 1 en join " + maker.code).seat, "watch");
  EXPECT_TRUE(server.LogHolds("started: en, the computer SOUTH"));
}

TEST(ServerCommandLine, RefusesWhatItCannotDo) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--max-rooms", "0"}, {"--linger", "x"}, {"--name", "A!"}, {"--bogus"}}) {
    ServerProcess server(args);
    EXPECT_EQ(server.Port(), 0);
    EXPECT_EQ(server.Stop(), 2) << args[0];
  }
  ServerProcess badAddress({}, "nowhere:80");
  EXPECT_EQ(badAddress.Stop(), 2);
}

}  // namespace
}  // namespace ituma::test
