// Whether a process waits in the open of a FIFO for the other end, by the
// kernel's own account of it (/proc/PID/syscall, and /proc/PID/wchan where
// the kernel names the wait): what a test waits for to know that a program
// has reached that open, rather than guessing a time.
#pragma once

#include <sys/syscall.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace ituma::test {

inline bool WaitsInAFifosOpen(const std::string& pid) {
  std::ifstream call("/proc/" + pid + "/syscall");
  long number = -1;
  if (!(call >> number) || number != SYS_openat) return false;
  std::ifstream wait("/proc/" + pid + "/wchan");
  std::string where;
  wait >> where;
  return where == "wait_for_partner" || where == "0" || where.empty();
}

// Whether a process's main thread sleeps in poll(2) or ppoll(2): with the
// FIFO it writes to full, what a test waits for to know that the program is
// held up by it.
inline bool WaitsInPoll(const std::string& pid) {
  std::ifstream call("/proc/" + pid + "/syscall");
  long number = -1;
  return (call >> number) && (number == SYS_poll || number == SYS_ppoll);
}

// Whether a process's main thread sleeps in poll(2) itself, not ppoll(2):
// in the terminal, the wait for a file to take more, where the waits for
// keys and the sleeps are in ppoll(2). Always false where the machine has
// no poll(2) call of its own.
inline bool WaitsInPollItself(const std::string& pid) {
#ifdef SYS_poll
  std::ifstream call("/proc/" + pid + "/syscall");
  long number = -1;
  return (call >> number) && number == SYS_poll;
#else
  (void)pid;
  return false;
#endif
}

// Whether one of a process's threads has the name `name` (its comm): the
// window names the thread that watches a file it waits to write.
inline bool HasThreadNamed(const std::string& pid, const std::string& name) {
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + pid + "/task", error)) {
    std::ifstream comm(task.path() / "comm");
    std::string taskName;
    if (std::getline(comm, taskName) && taskName == name) return true;
  }
  return false;
}

}  // namespace ituma::test
