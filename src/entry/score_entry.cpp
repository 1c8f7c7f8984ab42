#include "entry/entry.h"

namespace tp {
void score_entry(Program&) {}
}  // namespace tp
