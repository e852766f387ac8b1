// The browser build has no libpng: the headless run there writes no picture.
#include "platform/headless/Png.h"

namespace ituma {

bool WritePng(const std::string& path, const Frame&, std::string& error) {
  error = "cannot write '" + path + "': this build writes no PNG pictures";
  return false;
}

}  // namespace ituma
