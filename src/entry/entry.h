#pragma once
// Entry: the screens that change the season. The score form in score mode stores a
// week's results and closes it with the strength update; in picks mode it takes the
// user's own picks for a data code.
#include "shell/program.h"

namespace tp {

// Alt-E: the score form in score mode for current_week; returns after Alt-S (and the
// strength update) or Alt-Q.
void score_entry(Program& program);
// Main-menu choice 9: the user's picks for a week and their data code.
void own_picks(Program& program);

}  // namespace tp
