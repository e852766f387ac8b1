// Links the English edition into a program.
#include "editions/Edition.h"

namespace ituma {
const Edition& LinkedEdition() { return EnglishEdition(); }
}  // namespace ituma
