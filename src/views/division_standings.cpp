#include "views/views.h"

namespace tp {
void division_standings(Program&) {}
}  // namespace tp
