#include "views/views.h"

namespace tp {
void week_predictions(Program&) {}
}  // namespace tp
