#include "views/views.h"

namespace tp {
void team_schedule(Program&) {}
}  // namespace tp
