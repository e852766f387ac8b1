// Built when the window back end is not: the program says so and goes on.
#include "platform/FrontEnds.h"

namespace ituma {
std::unique_ptr<Backend> MakeWindowBackend(const FrontEndOptions&, std::string& error) {
  error = "this program was built without the window front end";
  return nullptr;
}
}  // namespace ituma
