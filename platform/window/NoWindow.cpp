// Built when the window back end is not: the program says so and goes on.
#include "platform/FrontEnds.h"

namespace ituma {
std::unique_ptr<Backend> MakeWindowBackend(const FrontEndOptions& options, std::string& error) {
  error = std::string(options.messages->withoutWindow);
  return nullptr;
}
}  // namespace ituma
