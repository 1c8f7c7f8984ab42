#pragma once
// The strength update that closes an entered week, on screen.
#include "shell/program.h"

namespace tp {

// close_entered_week on the program's season and folder, showing each team's number
// while it works.
void strength_update(Program& program);

}  // namespace tp
