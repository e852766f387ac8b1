// Built when the terminal back end is not: the program says so and goes on.
#include "platform/FrontEnds.h"

namespace ituma {
std::unique_ptr<Backend> MakeTerminalBackend(const FrontEndOptions&, std::string& error) {
  error = "this program was built without the terminal front end";
  return nullptr;
}
}  // namespace ituma
