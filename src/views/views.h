#pragma once
// The views: the screens of main-menu choices 1 to 8, which show the season and
// change nothing of it, and the week and team lists they choose from. Each screen
// returns when the user goes back to the main menu.
#include <string_view>

#include "season/season.h"
#include "shell/program.h"

namespace tp {

// Week list of weeks 1 to 17 with their labels; leaves the cursor at the start of row 16.
void week_list(Ui& ui, const Season& season);
// Team list under title; leaves the cursor at the start of row 12.
void team_list(Ui& ui, const Season& season, std::string_view title);

void week_schedule(Ui& ui, const Season& season);
void team_schedule(Ui& ui, const Season& season);
void week_scores(Ui& ui, const Season& season);
void team_scores(Ui& ui, const Season& season);
void division_standings(Ui& ui, const Season& season);
void team_ratings(Ui& ui, const Season& season);
void week_predictions(Ui& ui, const Season& season);
void team_predictions(Ui& ui, const Season& season);

}  // namespace tp
