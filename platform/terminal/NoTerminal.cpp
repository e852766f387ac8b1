// Built when the terminal back end is not: the program says so and goes on.
#include "platform/FrontEnds.h"

namespace ituma {
std::unique_ptr<Backend> MakeTerminalBackend(const FrontEndOptions& options, std::string& error) {
  error = std::string(options.messages->withoutTerminal);
  return nullptr;
}
}  // namespace ituma
