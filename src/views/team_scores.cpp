#include "views/views.h"

namespace tp {
void team_scores(Program&) {}
}  // namespace tp
