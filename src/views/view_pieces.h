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
// Rows the arrow-key footer takes: its bar, the empty row of footer_gap 1, two text rows.
constexpr int kFooterRows = 4;
// The lowest row a week page's footer bar may take: the footer then ends on row 24.
constexpr int kLowestFooterBar = kRows - kFooterRows;
// The last row a week's list of games may use: the empty row and the footer still fit under it.
constexpr int kLastGameRow = kLowestFooterBar - 2;

// A team's name as the screens show it: cut to kNameWidth, empty for a position
// that holds no team of the league.
std::string shown_name(const Season& season, int team);

// A team's number as page titles show it: " (7) ", " (12) ".
std::string team_number_tag(int team);
// A week page's title on row 1 from `col`, in the normal colour: `head`, the week's
// label cut so that the title still ends by column 80, then `tail`.
void week_title(Ui& ui, const Season& season, int col, std::string_view head, int week, std::string_view tail);

// The team position a typed or stepped current_team stands for: one of the league's
// teams, or 0 for none.
int team_position(const League& league, float value);
// The week position a typed or stepped current_week stands for: one of the league's
// weeks, playoffs included, or 0 for none.
int week_position(const League& league, float value);

// last_week as a week of the season: 0 to its last week.
int last_entered_week(const Season& season);
// The most games a week of the league can hold: every team playing.
int most_games_a_week(const League& league);

// Visitor name padded to 12 columns, both points as "###  ", host name, from column 27
// of `row`. A game whose points add up to 0 has not been played and prints nothing;
// returns whether the row was printed.
bool score_row(Ui& ui, const Season& season, int row, const Game& game, int week);

// The arrow-key footer with footer_gap 1; the browsing step asked for.
Browse browse_footer(Ui& ui, Unit unit);
// The cursor to where the footer under a list goes, `next_row` being the row after
// the list: one empty row between them, left out where the footer would then end
// below row 24.
void locate_footer(Screen& screen, int next_row);

// A week-based screen: the week list and `prompt`, then `page` for current_week (the page
// of the week it stands for) with the arrow keys stepping through weeks 1 to
// offered_max; any other key goes back to the list. Returns when the user goes to the
// main menu.
using WeekPage = std::function<Browse(int week)>;
void week_pages(Ui& ui, const Season& season, const WeekPrompt& prompt, AtTheEnds ends, const WeekPage& page);

// A team-based screen: the team list and prompt under title, then `page` for
// current_team with the arrow keys stepping round the league's teams; any other key goes
// back to the list. Returns when the user goes to the main menu.
using TeamPage = Browse (*)(Ui& ui, const Season& season, int team);
void team_pages(Ui& ui, const Season& season, std::string_view title, TeamPage page);

}  // namespace tp
