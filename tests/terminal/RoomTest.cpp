// Terminals in a room of a real ituma_server on loopback: one makes the
// room and shows its link, another joins by it, and they play moves by
// keys and by a press, each pane showing what the headless run of the same
// keys ends on; a room of the other edition is refused with the server's
// reason, and a server that goes away gives each terminal back with a line
// saying so.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "ProgramInTmux.h"
#include "tests/support/LoopbackPort.h"

namespace ituma::test {
namespace {

namespace fs = std::filesystem;

// The server to try: this build's, or another build's where
// ITUMA_SERVER_PROGRAM names it.
std::string ServerProgram() {
  const char* other = std::getenv("ITUMA_SERVER_PROGRAM");
  return other && *other ? other : ITUMA_SERVER;
}

// ituma_server on a loopback port of the system's choosing, with a folder
// of its own as its site; ended with its test.
class Server {
 public:
  explicit Server(const fs::path& site) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      dup2(out[1], STDERR_FILENO);
      close(out[0]);
      close(out[1]);
      const std::string program = ServerProgram();
      execl(program.c_str(), program.c_str(), "--listen", "127.0.0.1:0", "--site", site.c_str(), nullptr);
      _exit(127);
    }
    close(out[1]);
    // Its first line says where it listens.
    std::string said;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (said.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
      pollfd p{out[0], POLLIN, 0};
      if (poll(&p, 1, 1000) <= 0) continue;
      char buffer[256];
      const ssize_t got = read(out[0], buffer, sizeof buffer);
      if (got <= 0) break;
      said.append(buffer, static_cast<std::size_t>(got));
    }
    output_ = out[0];
    std::smatch where;
    if (std::regex_search(said, where, std::regex(R"(http://127\.0\.0\.1:([0-9]+))"))) address_ = where[0];
    said_ = said;
  }
  ~Server() { Stop(); }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // "http://127.0.0.1:PORT", or "" when it did not start (what it said in
  // Said()).
  const std::string& Address() const { return address_; }
  const std::string& Said() const { return said_; }

  void Kill() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }

 private:
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    if (output_ >= 0) close(output_);
    output_ = -1;
  }

  pid_t pid_ = -1;
  int output_ = -1;
  std::string address_, said_;
};

class Rooms : public ProgramInTmux {
 protected:
  void SetUp() override {
    ProgramInTmux::SetUp();
    if (IsSkipped()) return;
    if (ServerProgram().empty()) GTEST_SKIP() << "ituma_server is not built: no room to join";
    char pattern[] = "/tmp/ituma-rooms-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    server_ = std::make_unique<Server>(folder_);
    ASSERT_FALSE(server_->Address().empty()) << "the server did not start: " << server_->Said();
  }
  void TearDown() override {
    server_.reset();
    // A pane's shell may still be writing as its tmux goes.
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }

  // A terminal's program in a pane of its own, its status and standard
  // error kept in `name`'s files once it ends.
  // Each device keeps its seats in a state folder of its own (`device`;
  // `name` by default); `env` sets more of the environment. The terminal
  // has a row below the game's 25 for the room's news unless `height` says
  // otherwise.
  std::unique_ptr<Tmux> Terminal(const std::string& name, const std::string& program, const std::string& link,
                                 const std::string& device = "", const std::string& env = "",
                                 int height = 26) {
    const fs::path err = folder_ / (name + ".err"), status = folder_ / (name + ".status");
    const fs::path state = folder_ / ("state-" + (device.empty() ? name : device));
    return std::make_unique<Tmux>(
        80, height,
        "sh -c " +
            Quoted("env -u COLORTERM -u DISPLAY -u WAYLAND_DISPLAY TERM=xterm-256color XDG_STATE_HOME=" +
                   Quoted(state.string()) + " " + env + " " + program + " --terminal --join " + Quoted(link) +
                   " 2>" + Quoted(err.string()) + "; echo $? >" + Quoted(status.string())));
  }
  std::string Read(const std::string& file) const {
    std::ifstream in(folder_ / file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Waits until `pane` shows what the headless run of `keys` ends on.
  ::testing::AssertionResult Shows(Tmux& pane, const std::string& keys, double seconds = 30) {
    const Dump dump = Headless(program_, keys);
    std::string difference;
    if (pane.WaitFor([&](const Pane& p) { return (difference = Difference(p, dump)).empty(); }, seconds))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "after \"" << keys << "\": " << difference;
  }

  // The link a pane's link page shows.
  static std::string LinkOn(Tmux& pane) {
    std::string link;
    pane.WaitFor(
        [&](const Pane& p) {
          for (int row = 1; row <= p.height; ++row) {
            std::smatch found;
            const std::string text = p.Row(row);
            if (std::regex_search(text, found, std::regex(R"(https?://\S+\?room=[0-9a-f]{32})"))) {
              link = found[0];
              return true;
            }
          }
          return false;
        },
        30);
    return link;
  }

  fs::path folder_;
  std::unique_ptr<Server> server_;
};

// A left button's press and release on a cell, in xterm's SGR form.
std::string SgrPress(int row, int column) {
  const std::string at = std::to_string(column) + ";" + std::to_string(row);
  return "-l " + Quoted("\x1b[<0;" + at + "M\x1b[<0;" + at + "m");
}

TEST_F(Rooms, ATerminalJoinsTheRoomAnotherMadeAndTheyPlay) {
  auto south = Terminal("south", kEnglish, server_->Address());
  const std::string link = LinkOn(*south);
  ASSERT_FALSE(link.empty()) << "no link on the maker's page";
  EXPECT_EQ(link.rfind(server_->Address() + "/en.html?room=", 0), 0u) << link;
  auto north = Terminal("north", kEnglish, link);
  ASSERT_TRUE(Shows(*north, "")) << "the one who joined sees the room's menu";
  south->Keys("Enter");  // leaves the link's page
  ASSERT_TRUE(Shows(*south, ""));
  // The menu takes either seat's keys; each side's turn its own side's.
  struct Step {
    Tmux& pane;
    const char* key;  // a tmux key, or "" for a press on the box
    const char* token;
  };
  const Step steps[] = {
      {*north, "Enter", "ENTER"},                                                     // Play
      {*south, "Enter", "ENTER"},    {*south, "y", "y"},                              // SOUTH plays A
      {*north, "Enter", "ENTER"},    {*north, "y", "y"},                              // NORTH plays f
      {*south, "Space", "SPACE"},    {*south, "Enter", "ENTER"}, {*south, "Y", "Y"},  // SOUTH plays B
      {*north, "", "CLICK:212,105"},  // NORTH's box e, by a press
      {*north, "", "CLICK:212,105"},
  };
  std::string keys;
  for (const Step& step : steps) {
    if (*step.key) {
      step.pane.Keys(step.key);
    } else {
      step.pane.Keys(SgrPress(8, 27));
    }
    keys += std::string(" ") + step.token;
    ASSERT_TRUE(Shows(*south, keys)) << "south";
    ASSERT_TRUE(Shows(*north, keys)) << "north";
  }
}

// Each terminal tells its player, in its edition's words, the seat it plays
// and whose turn it is, and when the other player has left and come back:
// below the game's screen where the terminal has a row for it, else on the
// screen's last row, which the game leaves blank.
TEST_F(Rooms, EachTerminalIsToldWhoItWaitsForAndWhoHasLeft) {
  const struct {
    const std::string& program;
    int height;
    const char *south, *north;  // each side's news once SOUTH is to move
    const char *left, *back;    // SOUTH's once NORTH has left, and is back
  } cases[] = {
      {kEnglish, 26, "You play SOUTH. Your turn.", "You play NORTH. Waiting for SOUTH.",
       "NORTH has left; the game waits for them.", "NORTH is back."},
      {kFrench, 25, "Vous jouez SUD. \u00c0 vous de jouer.", "Vous jouez NORD. On attend SUD.",
       "NORD est parti\u00a0; la partie l\u2019attend.", "NORD est de retour."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    const auto tells = [&](Tmux& pane, const std::string& news) {
      std::string shown;
      const bool told = pane.WaitFor(
          [&](const Pane& p) {
            shown = p.Row(p.height);
            return shown.rfind(news, 0) == 0 &&
                   shown.find_first_not_of(' ', news.size()) == std::string::npos;
          },
          30);
      return told ? ::testing::AssertionSuccess()
                  : ::testing::AssertionFailure()
                        << "wanted \"" << news << "\", the last row shows \"" << shown << "\"";
    };
    const std::string side = c.program == kEnglish ? "en" : "fr";
    auto south = Terminal("south-" + side, c.program, server_->Address(), "", "", c.height);
    const std::string link = LinkOn(*south);
    ASSERT_FALSE(link.empty());
    auto north = Terminal("north-" + side, c.program, link, "", "", c.height);
    const std::string either = c.program == kEnglish ? "Waiting for either player." : "On attend l\u2019un";
    ASSERT_TRUE(north->WaitForText(either));
    south->Keys("Enter");
    north->Keys("Enter");  // Play
    ASSERT_TRUE(tells(*south, c.south));
    ASSERT_TRUE(tells(*north, c.north));
    north->Keys("C-c");
    ASSERT_TRUE(north->WaitForExit());
    ASSERT_TRUE(tells(*south, c.left));
    auto back = Terminal("back-" + side, c.program, link, "north-" + side, "", c.height);
    ASSERT_TRUE(tells(*south, c.back));
    ASSERT_TRUE(tells(*back, c.north));
  }
}

TEST_F(Rooms, ARoomOfTheOtherEditionIsRefusedWithTheServersReason) {
  auto maker = Terminal("maker", kEnglish, server_->Address());
  const std::string link = LinkOn(*maker);
  ASSERT_FALSE(link.empty());
  const std::string code = link.substr(link.find("room=") + 5);
  // The page's link names its edition, refused before connecting; the
  // server's address with the room's code alone is refused by the server,
  // whose reason the French program says in French.
  const struct {
    std::string link, line;
    int status;
  } cases[] = {
      {link,
       "ituma_fr: le lien mène à une salle de l'édition anglaise, et ce programme joue l'édition "
       "française (utilisez ituma_en)\n",
       2},
      {server_->Address() + "/?room=" + code,
       "ituma_fr: impossible de rejoindre la salle : la salle joue l'édition anglaise\n", 1},
      {server_->Address() + "/fr.html?room=" + std::string(32, '0'),
       "ituma_fr: impossible de rejoindre la salle : cette salle n'existe pas ici", 1},
  };
  for (const auto& c : cases) {
    int status = -1;
    const std::string err = Output(
        "env -u DISPLAY -u WAYLAND_DISPLAY " + kFrench + " --terminal --join " + Quoted(c.link) + " 2>&1",
        &status);
    EXPECT_EQ(status, c.status) << c.link;
    EXPECT_EQ(err.substr(0, c.line.size()), c.line) << c.link;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

// A terminal that leaves keeps its seat: the game goes on without it to its
// own side's turn, and the same device opening the link again sees the
// room's screen as it is and plays that turn.
TEST_F(Rooms, ASeatLeftIsTakenBackByTheSameDevice) {
  auto south = Terminal("south", kEnglish, server_->Address());
  const std::string link = LinkOn(*south);
  ASSERT_FALSE(link.empty());
  south->Keys("Enter");
  auto north = Terminal("north", kEnglish, link);
  ASSERT_TRUE(Shows(*north, ""));
  north->Keys("Enter");
  ASSERT_TRUE(Shows(*south, "ENTER"));
  ASSERT_TRUE(Shows(*north, "ENTER"));
  north->Keys("C-c");  // the program, and the shell around it
  ASSERT_TRUE(north->WaitForExit());
  south->Keys("Enter");
  south->Keys("y");
  ASSERT_TRUE(Shows(*south, "ENTER ENTER y"));
  auto back = Terminal("back", kEnglish, link, "north");
  ASSERT_TRUE(Shows(*back, "ENTER ENTER y")) << "the room's screen rebuilt";
  back->Keys("Enter");
  back->Keys("y");
  ASSERT_TRUE(Shows(*south, "ENTER ENTER y ENTER y"));
  ASSERT_TRUE(Shows(*back, "ENTER ENTER y ENTER y"));
}

TEST_F(Rooms, AServerThatGoesAwayGivesEachTerminalBackSayingSo) {
  auto south = Terminal("south", kEnglish, server_->Address());
  const std::string link = LinkOn(*south);
  ASSERT_FALSE(link.empty());
  auto north = Terminal("north", kEnglish, link);
  ASSERT_TRUE(Shows(*north, ""));
  server_->Kill();
  for (const char* side : {"south", "north"}) {
    Tmux& pane = std::string(side) == "south" ? *south : *north;
    ASSERT_TRUE(pane.WaitForExit()) << side << " still runs";
    EXPECT_EQ(Read(std::string(side) + ".status"), "1\n") << side;
    EXPECT_EQ(
        Read(std::string(side) + ".err").rfind("ituma_en: left the room: the connection to the server", 0),
        0u)
        << side << ": " << Read(std::string(side) + ".err");
    // The terminal is given back: no mouse reporting left switched on.
    EXPECT_EQ(pane.Query("#{mouse_standard_flag}#{mouse_sgr_flag}"), "00") << side;
  }
}

// Whether something takes connections at the loopback `port`, tried until
// it does for up to `seconds`.
bool Listening(int port, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool taken = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(s);
    if (taken) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// The link of a server behind a balancer that ends TLS (HAProxy, with a
// certificate of the test's own for localhost): the terminals join by
// https://, trusting that certificate; one that does not trust it is
// refused, saying why.
TEST_F(Rooms, TerminalsJoinThroughABalancerThatEndsTls) {
  if (Output("command -v haproxy openssl >/dev/null && echo yes") != "yes\n")
    GTEST_SKIP() << "haproxy or openssl is not installed: no balancer to try";
  const std::string key = (folder_ / "key.pem").string(),
                    certificate = (folder_ / "certificate.pem").string();
  int status = -1;
  Output(
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost -addext "
      "subjectAltName=DNS:localhost -keyout " +
          Quoted(key) + " -out " + Quoted(certificate) + " 2>&1 && cat " + Quoted(certificate) + " " +
          Quoted(key) + " >" + Quoted((folder_ / "both.pem").string()),
      &status);
  ASSERT_EQ(status, 0) << "no certificate";
  const int port = test::UnusedLoopbackPort();
  {
    std::ofstream config(folder_ / "haproxy.cfg");
    config << "global\n  log stderr format raw local0 emerg\n"
              "defaults\n  mode http\n  timeout connect 5s\n  timeout client 30s\n  timeout server 30s\n"
              "  timeout tunnel 1h\n"
              "frontend rooms\n  bind 127.0.0.1:"
           << port << " ssl crt " << (folder_ / "both.pem").string()
           << "\n  default_backend servers\n"
              "backend servers\n  server s1 "
           << server_->Address().substr(7) << "\n";
  }
  const pid_t balancer = fork();
  if (balancer == 0) {
    const std::string config = (folder_ / "haproxy.cfg").string();
    execlp("haproxy", "haproxy", "-f", config.c_str(), "-db", nullptr);
    _exit(127);
  }
  struct Ended {
    pid_t pid;
    ~Ended() {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  } ended{balancer};
  ASSERT_TRUE(Listening(port, 20)) << "the balancer does not listen";
  const std::string address = "https://localhost:" + std::to_string(port);
  const std::string trust = "SSL_CERT_FILE=" + Quoted(certificate);
  auto south = Terminal("south", kEnglish, address, "", trust);
  const std::string link = LinkOn(*south);
  ASSERT_EQ(link.rfind(address + "/en.html?room=", 0), 0u) << link;
  auto north = Terminal("north", kEnglish, link, "", trust);
  ASSERT_TRUE(Shows(*north, ""));
  south->Keys("Enter");
  north->Keys("Enter");
  ASSERT_TRUE(Shows(*south, "ENTER"));
  ASSERT_TRUE(Shows(*north, "ENTER"));
  const std::string err = Output("env -u DISPLAY -u WAYLAND_DISPLAY SSL_CERT_FILE=/dev/null XDG_STATE_HOME=" +
                                     Quoted((folder_ / "state-stranger").string()) + " " + kEnglish +
                                     " --terminal --join " + Quoted(link) + " 2>&1",
                                 &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err, "ituma_en: cannot join the room: no secure connection to localhost:" + std::to_string(port) +
                     " (certificate verify failed)\n");
}

}  // namespace
}  // namespace ituma::test
