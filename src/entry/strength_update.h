#pragma once
// The strength update that closes an entered week.
#include "shell/program.h"

namespace tp {

// Week LASTWEEK + 1 has its points in SCORES: every rating moves by the change scale,
// LASTWEEK becomes that week and the season file is rewritten. Shows each team's
// number while it works. A failed save throws FatalError.
void strength_update(Program& program);

}  // namespace tp
