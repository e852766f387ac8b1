#include <cstdio>
#include <string>
#include <vector>

#include "program/Run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ituma::FileSink out(stdout);
  ituma::FileSink err(stderr);
  return ituma::Run(args, ituma::LinkedEdition(), out, err);
}
