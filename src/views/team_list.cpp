#include "views/views.h"

namespace tp {
void team_list(Program&) {}
}  // namespace tp
