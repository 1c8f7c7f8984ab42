#include "views/views.h"

namespace tp {
void week_scores(Program&) {}
}  // namespace tp
