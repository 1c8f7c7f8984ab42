#pragma once
// Pieces the views share: team names cut to the width the screens are laid out for,
// page titles, week and team positions, the score row, the browsing footer and the
// team-based screens' loop.
#include <functional>
#include <string>
#include <string_view>

#include "season/games.h"
#include "shell/browsing.h"
#include "shell/house_style.h"

namespace tp {

// The width every screen leaves for a team name.
constexpr int kNameWidth = 10;
// Rows the arrow-key footer takes: its bar, the empty row of FOOTERGAP 1, two text rows.
constexpr int kFooterRows = 4;
// The last row a week's list of games may use: the empty row and the footer still fit under it.
constexpr int kLastGameRow = kRows - kFooterRows - 1;

// A team's name as the screens show it: cut to kNameWidth, empty for a position
// that holds no team.
std::string shown_name(const Season& season, int team);

// A team's number as page titles show it: " (7) ", " (12) ".
std::string team_number_tag(int team);
// A week page's title on row 1 from `col`, in the normal colour: `head`, the week's
// label cut so that the title still ends by column 80, then `tail`.
void week_title(Ui& ui, const Season& season, int col, std::string_view head, int week, std::string_view tail);

// The team position a typed or stepped CURTEAM stands for: 1..28, or 0 for none.
int team_position(float value);
// The week position a typed or stepped CURWEEK stands for: 1..21, or 0 for none.
int week_position(float value);

// LASTWEEK as a week of the tables: 0..21.
int last_entered_week(const Season& season);

// Visitor name padded to 12 columns, both points as "###  ", host name, from column 27
// of `row`. A game whose points add up to 0 has not been played and prints nothing;
// returns whether the row was printed.
bool score_row(Ui& ui, const Season& season, int row, const Game& game, int week);

// The arrow-key footer with FOOTERGAP 1; the browsing step asked for.
Browse browse_footer(Ui& ui, Unit unit);

// A week-based screen: the week list and `prompt`, then `page` for CURWEEK (the page
// of the week it stands for) with the arrow keys stepping through weeks 1 to
// PROMPTMAX; any other key goes back to the list. Returns when the user goes to the
// main menu.
using WeekPage = std::function<Browse(int week)>;
void week_pages(Ui& ui, const Season& season, const WeekPrompt& prompt, AtTheEnds ends, const WeekPage& page);

// A team-based screen: the team list and prompt under VIEWTITLE, then `page` for
// CURTEAM with the arrow keys stepping round the 28 teams; any other key goes back
// to the list. Returns when the user goes to the main menu.
using TeamPage = Browse (*)(Ui& ui, const Season& season, int team);
void team_pages(Ui& ui, const Season& season, std::string_view VIEWTITLE, TeamPage page);

}  // namespace tp
