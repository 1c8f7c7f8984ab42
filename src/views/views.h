#pragma once
// The screens of main-menu choices 1 to 8 and the two selection lists they share.
#include "shell/program.h"

namespace tp {

// Week list of weeks 1 to 17 with their labels; leaves the cursor at the start of row 16.
void week_list(Program& program);
// Team list under VIEWTITLE; leaves the cursor at the start of row 12.
void team_list(Program& program);

// Each screen returns when the user goes back to the main menu.
void week_schedule(Program& program);       // 1
void team_schedule(Program& program);       // 2
void week_scores(Program& program);         // 3
void team_scores(Program& program);         // 4
void division_standings(Program& program);  // 5
void team_ratings(Program& program);        // 6
void week_predictions(Program& program);    // 7
void team_predictions(Program& program);    // 8

}  // namespace tp
