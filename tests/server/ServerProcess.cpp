/*
 * Runs the server as a child with its standard output on a pipe and its standard error in a
 * temporary log file. The constructor blocks until the first line has come and takes the port from
 * it; on failure the port stays 0 and a reason is kept. Log and LogHolds read the file afresh each
 * time, and the destructor stops the child before removing it.
 */
#include "tests/server/ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace ituma::test {

ServerProcess::ServerProcess(std::vector<std::string> args, std::string listen) {
  char logTemplate[] = "/tmp/ituma-server-log.XXXXXX";
  const int log = mkstemp(logTemplate);
  logPath_ = logTemplate;
  int out[2];
  if (log < 0 || pipe2(out, O_CLOEXEC) != 0) {
    failure_ = "cannot make the log or the pipe";
    return;
  }
  std::vector<std::string> all = {ITUMA_SERVER, "--listen", listen};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of `all`, which must stay unchanged until the spawn.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, log, STDERR_FILENO);
  if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end open, a server that exits early would never show as end of file,
  // and the loop below would wait its full 30 s.
  close(out[1]);
  close(log);
  if (pid_ < 0) {
    failure_ = "cannot start " + all[0];
    close(out[0]);
    return;
  }
  // Its first line names the port: "... listening at http://ADDRESS:PORT/ ...".
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (line.find('\n') == std::string::npos) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{out[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    char chunk[256];
    const ssize_t n = read(out[0], chunk, sizeof chunk);
    if (n <= 0) break;
    line.append(chunk, static_cast<std::size_t>(n));
  }
  close(out[0]);
  const std::size_t at = line.find("http://");
  const std::size_t colon = at == std::string::npos ? std::string::npos : line.find("]:", at);
  const std::size_t portAt =
      colon != std::string::npos ? colon + 2 : (at == std::string::npos ? at : line.find(':', at + 7) + 1);
  if (portAt == std::string::npos || portAt == 0) {
    failure_ = "no port in its first line: " + line + Log();
    return;
  }
  port_ = static_cast<unsigned short>(std::atoi(line.c_str() + portAt));
}

ServerProcess::~ServerProcess() {
  Stop();
  if (!logPath_.empty()) unlink(logPath_.c_str());
}

std::string ServerProcess::Log() const {
  std::ifstream in(logPath_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool ServerProcess::LogHolds(const std::string& text, std::chrono::seconds limit) const {
  // Woken by every write to the log, and looked at again each second.
  const int watch = inotify_init1(IN_CLOEXEC);
  // Set before the first look, so a write between a look and the poll still wakes it. Without a
  // watch, poll ignores the negative descriptor and just sleeps a second.
  if (watch >= 0) inotify_add_watch(watch, logPath_.c_str(), IN_MODIFY);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  bool found = false;
  while (!(found = Log().find(text) != std::string::npos) && std::chrono::steady_clock::now() < deadline) {
    pollfd p{watch, POLLIN, 0};
    if (poll(&p, 1, 1000) > 0) {
      char events[4096];
      // Unread events would make every later poll return at once.
      [[maybe_unused]] const ssize_t n = read(watch, events, sizeof events);
    }
  }
  if (watch >= 0) close(watch);
  return found;
}

int ServerProcess::Stop() {
  // Also keeps kill from getting -1, which would signal every process it may.
  if (pid_ <= 0) return -1;
  // Its end is waited for on its pidfd, 30 s at most; then it is killed.
  const int ended = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
  kill(pid_, SIGTERM);
  int status = 0;
  if (ended >= 0) {
    pollfd p{ended, POLLIN, 0};
    poll(&p, 1, 30'000);
    close(ended);
  }
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    pid_ = -1;
    // A server that had already exited still gives its own status here; one ended by SIGTERM gives
    // 128 + 15 = 143.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return -1;
}

}  // namespace ituma::test
