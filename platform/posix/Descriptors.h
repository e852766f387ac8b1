// Whether the process may still open files: under a low limit (ulimit -n)
// the libraries below a front end fail with reasons of their own ("no such
// terminal", "x11 not available"), and the real one is said instead.
#pragma once

#include <string>

namespace ituma::posix {

// "" when `count` more file descriptors can be opened now; else the
// system's reason ("Too many open files").
std::string DescriptorShortage(int count);

}  // namespace ituma::posix
