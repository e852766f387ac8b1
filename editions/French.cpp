// The French edition, V.1.6. (Placeholder until its texts are written: the
// English values, so that both programs build.)
#include "editions/Edition.h"

namespace ituma {

const Edition& FrenchEdition() { return EnglishEdition(); }

}  // namespace ituma
