// Team ratings: every team ranked by its power factor, in two columns (of 14 for 28
// teams), with a one-word comment on how it does against its rating.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/power_factors.h"
#include "season/numbers.h"
#include "shell/keyboard.h"
#include "views/view_pieces.h"
#include "views/views.h"

namespace tp {

namespace {

std::string_view comment(float last_week, float excess) {
  if (last_week == 0) return "Ready To Go";
  if (excess > 10) return "Awesome";
  if (excess > 6) return "Very Strong";
  if (excess > 3) return "Strong";
  if (excess > 1) return "Good";
  if (excess > -2) return "As Expected";
  if (excess > -4) return "Struggling";
  if (excess > -6) return "Hurting";
  if (excess > -10) return "Awful";
  return "Lame";
}

struct Half {
  int place_col, name_col, power_col, comment_col;
  std::string_view place_picture, power_picture;
};
constexpr Half kLeftHalf{1, 9, 20, 28, "    ##  ", " ### "};
constexpr Half kRightHalf{41, 46, 58, 65, " ##  ", "### "};

void ranked_team(Screen& screen, const Season& season, int row, const Half& half, int place, int team,
                 const TeamTable& power) {
  screen.print_at(row, half.place_col, print_using(half.place_picture, {place}));
  screen.print_at(row, half.name_col, shown_name(season, team));
  screen.print_at(row, half.power_col, print_using(half.power_picture, {power[team]}));
  screen.print_at(row, half.comment_col, comment(season.last_week, power[team] - season.rating[team]));
}

}  // namespace

void team_ratings(Ui& ui, const Season& season) {
  Screen& screen = ui.screen;
  new_page(ui);
  screen.locate(1, 27);
  normal_colour(ui);
  screen.print(" TEAM RATINGS After Week" + free_number(season.last_week));
  screen.newline();
  screen.print_at(3, 6, "               POWER    OVERALL                     POWER    OVERALL  ");
  screen.print_at(4, 6, "#  TEAM       FACTOR  PERFORMANCE    #  TEAM       FACTOR  PERFORMANCE");
  screen.print_at(5, 5, std::string(71, '-'));

  TeamTable power = power_factors(season, ui.session.current_week);
  std::vector<int> order = power_ranking(season, power);
  // The left column takes the odd team: 14 rows (6-19) for 28 teams, 16 (6-21) for 32.
  const int teams = season.league.teams;
  const int rows = (teams + 1) / 2;
  for (int place = 1; place <= teams; ++place) {
    bool left = place <= rows;
    int row = 5 + (left ? place : place - rows);
    ranked_team(screen, season, row, left ? kLeftHalf : kRightHalf, place, order[place - 1], power);
  }

  // The bar on row 21 under an empty row; a longer table pushes it down, no further
  // than row 22, so that the key line still ends on row 24.
  const int bar_row = std::clamp(7 + rows, 21, 22);
  screen.locate(bar_row, 1);
  separator_bar(ui);
  screen.print_at(bar_row + 2, 24, "PRESS ANY KEY TO RETURN TO THE MENU");
  wait_any_key(ui);
}

}  // namespace tp
