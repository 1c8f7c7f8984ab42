// Team schedule: a team's opponents week by week, at home or away; the arrow keys
// step round the teams.
#include <string>
#include <string_view>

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

// The regular weeks in two columns of nine rows: weeks 1-9 on the left, 10 on to the
// last (17 or 18) on the right. The playoff weeks are not on the page.
constexpr int kColumnWeeks = 9;
static_assert(2 * kColumnWeeks >= kMostRegularWeeks, "every regular week has its row");
struct ScheduleColumn {
  int number_col;
  std::string_view number_picture;
  int label_col, label_width, opponent_col;
};
constexpr ScheduleColumn kLeftWeeks{7, "#", 14, 8, 22};
constexpr ScheduleColumn kRightWeeks{44, "##", 51, 9, 60};

void week_entry(Screen& screen, const Season& season, int team, int week) {
  const ScheduleColumn& column = week <= kColumnWeeks ? kLeftWeeks : kRightWeeks;
  int row = 6 + (week - 1) % kColumnWeeks;
  screen.print_at(row, column.number_col, print_using(column.number_picture, {week}));
  screen.print_at(row, column.label_col, cut(season.week_label[week], column.label_width));
  screen.print_at(row, column.opponent_col, opponent_entry(season, team, week));
}

Browse schedule_page(Ui& ui, const Season& season, int team) {
  Screen& screen = ui.screen;
  new_page(ui);
  screen.print_at(1, 24,
                  " " + season.league.year + " SCHEDULE FOR " + shown_name(season, team) +
                      team_number_tag(team));

  screen.print_at(4, 5, "WEEK    WEEKEND     OPPONENT");
  screen.print_at(4, 43, "WEEK    WEEKEND     OPPONENT");
  screen.print_at(5, 5, std::string(30, '-'));
  screen.print_at(5, 43, std::string(30, '-'));
  for (int week = 1; week <= season.league.regular_weeks; ++week) week_entry(screen, season, team, week);
  screen.locate(16, 1);  // row 15 stays empty
  return browse_footer(ui, Unit::Teams);
}

}  // namespace

void team_schedule(Ui& ui, const Season& season) {
  team_pages(ui, season, " View A Team's Schedule ", schedule_page);
}

}  // namespace tp
