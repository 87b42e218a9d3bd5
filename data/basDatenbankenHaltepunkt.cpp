// The named points of the creation and the upgrade do nothing in the program. The definition is
// weak and alone in its file, so that a test executable can link its own, which may throw.
#include "data/basDatenbanken.h"

namespace basDatenbanken {

__attribute__((weak)) void Haltepunkt(const QString&) {}

} // namespace basDatenbanken
