#include "entry/entry.h"

namespace tp {
void own_picks(Program&) {}
}  // namespace tp
