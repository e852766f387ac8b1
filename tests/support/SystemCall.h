// Whether a process waits in the open of a FIFO for the other end, by the
// kernel's own account of it (/proc/PID/syscall, and /proc/PID/wchan where
// the kernel names the wait): what a test waits for to know that a program
// has reached that open, rather than guessing a time.
#pragma once

#include <sys/syscall.h>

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

}  // namespace ituma::test
