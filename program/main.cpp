#include <iostream>
#include <string>
#include <vector>

#include "program/Run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return ituma::Run(args, ituma::LinkedEdition(), std::cout, std::cerr);
}
