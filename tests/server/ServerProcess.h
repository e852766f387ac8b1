// ituma_server run as a process of its own on the loopback, its port the
// one the system chose, read from its first line; its log kept in a file.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace ituma::test {

class ServerProcess {
 public:
  // Starts the server with `args` after --listen 127.0.0.1:0 (or `listen`).
  explicit ServerProcess(std::vector<std::string> args = {}, std::string listen = "127.0.0.1:0");
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // The port it listens at, 0 if it did not start (Failure says why).
  unsigned short Port() const { return port_; }
  const std::string& Failure() const { return failure_; }
  // Its log so far.
  std::string Log() const;
  // Waits until its log holds `text`.
  bool LogHolds(const std::string& text, std::chrono::seconds limit = std::chrono::seconds(30)) const;
  // Ends it with SIGTERM; its exit status (-1 if it did not end in time).
  int Stop();
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  unsigned short port_ = 0;
  std::string failure_;
  std::string logPath_;
};

}  // namespace ituma::test
