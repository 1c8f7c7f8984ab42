#pragma once
// Pieces the views share: a team's game in a week, team names cut to the width the
// screens are laid out for, the score row, the arrow-key footer and its wrap.
#include <optional>
#include <string>
#include <string_view>

#include "shell/keyboard.h"
#include "shell/program.h"

namespace tp {

// The width every screen leaves for a team name.
constexpr int kNameWidth = 10;
// Rows the arrow-key footer takes: its bar, the empty row of FOOTERGAP 1, two text rows.
constexpr int kFooterRows = 4;

// A team's name as the screens show it: cut to kNameWidth, empty for a position
// that holds no team.
std::string shown_name(const Season& season, int team);

// A team's number as page titles show it: " (7) ", " (12) ".
std::string team_number_tag(int team);
// A week page's title on row 1 from `col`, in the normal colour: `head`, the week's
// label cut so that the title still ends by column 80, then `tail`.
void week_title(Program& program, int col, std::string_view head, int week, std::string_view tail);

// The team position a typed or stepped CURTEAM stands for: 1..28, or 0 for none.
int team_position(float value);
// The week position a typed or stepped CURWEEK stands for: 1..21, or 0 for none.
int week_position(float value);

// LASTWEEK as a week of the tables: 0..21.
int last_entered_week(const Season& season);

struct Game {
  int visitor;
  int host;
};
// The game of a team in a week, read from SCHED; none when the team has no game or
// the entry names no team.
std::optional<Game> game_of(const Season& season, int team, int week);

// Visitor name padded to 12 columns, both points as "###  ", host name, from column 27
// of `row`. A game whose points add up to 0 has not been played and prints nothing;
// returns whether the row was printed.
bool score_row(Program& program, int row, const Game& game, int week);

// The arrow-key footer with FOOTERGAP 1 (set back to 0 after it); the browsing step asked for.
Browse browse_footer(Program& program);
// The arrow keys' end rule: below 1 wraps to `last`, past `last` wraps to 1.
void wrap_step(float& value, Browse step, float last);

// A team-based screen: the team list and prompt under `title`, then `page` for CURTEAM
// with the arrow keys stepping through the 28 teams; any other key goes back to the
// list. Returns when the user goes to the main menu.
void team_pages(Program& program, std::string_view title, void (*page)(Program&));

}  // namespace tp
