// Built outside the browser: there is no web front end.
#include "platform/FrontEnds.h"

namespace ituma {
std::unique_ptr<Backend> MakeWebBackend(const FrontEndOptions&, std::string& error) {
  error = "the web front end exists only in the browser build";
  return nullptr;
}
std::unique_ptr<PageRoom> MakePageRoom() { return nullptr; }
}  // namespace ituma
