// Two ituma_servers behind Debian's HAProxy on the loopback, as the manual
// page sets them up: new rooms spread over both, and a device that joins by
// a room's link is routed by the code in it to the server that holds it.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "tests/server/RoomClient.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/LoopbackPort.h"

namespace ituma::test {
namespace {

std::string HAProxy() {
  for (const char* path : {"/usr/sbin/haproxy", "/usr/bin/haproxy", "/usr/local/sbin/haproxy"})
    if (access(path, X_OK) == 0) return path;
  return "";
}

TEST(ServerBalancer, RoutesEachRoomToTheServerThatMadeIt) {
  const std::string haproxy = HAProxy();
  if (haproxy.empty()) GTEST_SKIP() << "haproxy is not installed (tools/install-deps test installs it)";
  ServerProcess s1({"--name", "s1"});
  ServerProcess s2({"--name", "s2"});
  ASSERT_NE(s1.Port(), 0) << s1.Failure();
  ASSERT_NE(s2.Port(), 0) << s2.Failure();
  const unsigned short port = test::UnusedLoopbackPort();
  char folder[] = "/tmp/ituma-haproxy.XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string config = std::string(folder) + "/haproxy.cfg";
  std::ofstream(config) << "global\n"
                           "  maxconn 100\n"
                           "defaults\n"
                           "  mode http\n"
                           "  timeout connect 5s\n"
                           "  timeout client 60s\n"
                           "  timeout server 60s\n"
                           "  timeout tunnel 1h\n"
                           "frontend ituma\n"
                           "  bind 127.0.0.1:"
                        << port
                        << "\n"
                           "  default_backend ituma_servers\n"
                           "backend ituma_servers\n"
                           "  balance roundrobin\n"
                           "  use-server s1 if { urlp(room) -m beg s1- }\n"
                           "  use-server s2 if { urlp(room) -m beg s2- }\n"
                           "  server s1 127.0.0.1:"
                        << s1.Port() << "\n  server s2 127.0.0.1:" << s2.Port() << "\n";
  std::string check = haproxy + " -c -q -f " + config;
  ASSERT_EQ(std::system(check.c_str()), 0) << "haproxy refuses the manual page's configuration";
  // As a daemon, HAProxy returns once it listens; its pid in a file.
  const std::string pidFile = std::string(folder) + "/haproxy.pid";
  const std::string run = haproxy + " -D -p " + pidFile + " -f " + config;
  ASSERT_EQ(std::system(run.c_str()), 0) << "haproxy did not start";
  pid_t pid = 0;
  std::ifstream(pidFile) >> pid;
  ASSERT_GT(pid, 0);

  std::set<std::string> servers;
  for (int room = 0; room < 6; ++room) {
    RoomClient maker;
    std::string error;
    ASSERT_TRUE(maker.Open("127.0.0.1", port, "/room", error)) << error;
    maker.Send("hello 1 en new");
    const std::string code = maker.LineBeginning("room ").substr(5);
    ASSERT_TRUE(code.rfind("s1-", 0) == 0 || code.rfind("s2-", 0) == 0) << code;
    servers.insert(code.substr(0, 2));
    // The link's code routes the joiner to the room's server: anywhere
    // else there is no such room.
    RoomClient joiner;
    ASSERT_TRUE(joiner.Open("127.0.0.1", port, "/room?room=" + code, error)) << error;
    joiner.Send("hello 1 en join " + code);
    EXPECT_EQ(joiner.LineBeginning("seat ").substr(0, 11), "seat north ") << joiner.Transcript();
  }
  EXPECT_EQ(servers, (std::set<std::string>{"s1", "s2"}))
      << "the new rooms were not spread over both servers";
  kill(pid, SIGTERM);
  std::remove(pidFile.c_str());
  std::remove(config.c_str());
  rmdir(folder);
}

}  // namespace
}  // namespace ituma::test
