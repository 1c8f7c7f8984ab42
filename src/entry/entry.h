#pragma once
// The score form (score mode and picks mode) and the own picks.
#include "shell/program.h"

namespace tp {

// Alt-E: the score form in score mode for CURWEEK; returns after Alt-S (and the
// strength update) or Alt-Q.
void score_entry(Program& program);
// Main-menu choice 9: the user's picks for a week and their data code.
void own_picks(Program& program);

}  // namespace tp
