#include "views/views.h"

namespace tp {
void week_schedule(Program&) {}
}  // namespace tp
