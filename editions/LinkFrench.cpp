// Links the French edition into a program.
#include "editions/Edition.h"

namespace ituma {
const Edition& LinkedEdition() { return FrenchEdition(); }
}  // namespace ituma
