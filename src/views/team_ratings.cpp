#include "views/views.h"

namespace tp {
void team_ratings(Program&) {}
}  // namespace tp
