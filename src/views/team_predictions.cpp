#include "views/views.h"

namespace tp {
void team_predictions(Program&) {}
}  // namespace tp
