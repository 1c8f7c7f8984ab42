#pragma once
// Pieces the team screens share, bounded by the season's league rather than by the
// 28 teams of 1992: a team's name and position, the score row with those names, and
// the team-based screens' loop. view_pieces' shown_name, team_position, score_row
// and team_pages do the same for 1992's 28 teams only.
#include <string>
#include <string_view>

#include "season/games.h"
#include "shell/program.h"
#include "views/view_pieces.h"

namespace tp {

// A team's name cut to kNameWidth; empty for a number that is no team of the league.
std::string league_team_name(const Season& season, int team);

// The team a typed or stepped CURTEAM stands for: 1 to the league's last team, or 0 for none.
int league_team_position(const Season& season, float value);

// score_row with the names of the league's teams.
bool league_score_row(Ui& ui, const Season& season, int row, const Game& game, int week);

// A team-based screen: the team list and prompt under VIEWTITLE, then `page` for
// CURTEAM with the arrow keys stepping round the league's teams. An answer below 0
// or past the last team shows the list again; any other key on a page goes back to
// the list. Returns when the user goes to the main menu.
void league_team_pages(Ui& ui, const Season& season, std::string_view VIEWTITLE, TeamPage page);

}  // namespace tp
