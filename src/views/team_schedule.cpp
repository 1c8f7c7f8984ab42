// Team schedule: a team's opponents week by week, at home or away; the arrow keys
// step round the teams.
#include <string>

#include "season/numbers.h"
#include "views/view_pieces.h"
#include "views/views.h"

namespace tp {

namespace {

// " @ " and the name for an away game, three blanks and the name at home, nine
// hyphens where a name would start for a week without a game.
std::string opponent_entry(const Season& season, int team, int week) {
  std::optional<Game> game = game_of(season, team, week);
  if (!game) return "   ---------";
  return (game->hosted_by(team) ? "   " : " @ ") + shown_name(season, game->opponent_of(team));
}

Browse schedule_page(Ui& ui, const Season& season, int team) {
  Screen& screen = ui.screen;
  new_page(ui);
  screen.print_at(1, 24,
                  " " + season.league.year + " SCHEDULE FOR " + shown_name(season, team) + team_number_tag(team));

  screen.print_at(4, 5, "WEEK    WEEKEND     OPPONENT");
  screen.print_at(4, 43, "WEEK    WEEKEND     OPPONENT");
  screen.print_at(5, 5, std::string(30, '-'));
  screen.print_at(5, 43, std::string(30, '-'));
  for (int week = 1; week <= 9; ++week) {
    int row = 5 + week;
    screen.print_at(row, 7, plain_number(static_cast<float>(week)));
    screen.print_at(row, 14, cut(season.WEEKLABEL[week], 8));
    screen.print_at(row, 22, opponent_entry(season, team, week));
    if (week == 9) continue;
    screen.print_at(row, 44, print_using("##", {static_cast<float>(week + 9)}));
    screen.print_at(row, 51, cut(season.WEEKLABEL[week + 9], 9));
    screen.print_at(row, 60, opponent_entry(season, team, week + 9));
  }
  screen.locate(16, 1);  // row 15 stays empty
  return browse_footer(ui, Unit::Teams);
}

}  // namespace

void team_schedule(Ui& ui, const Season& season) {
  team_pages(ui, season, " View A Team's Schedule ", schedule_page);
}

}  // namespace tp
