#include "views/views.h"

namespace tp {
void week_list(Program&) {}
}  // namespace tp
