// Team scores: a team's final scores of the entered weeks; the arrow keys step
// round the teams.
#include <algorithm>
#include <string>
#include <vector>

#include "season/numbers.h"
#include "views/view_pieces.h"
#include "views/views.h"

namespace tp {

namespace {

Browse scores_page(Ui& ui, const Season& season, int team) {
  Screen& screen = ui.screen;
  int last_week = last_entered_week(season);
  new_page(ui);
  screen.print_at(1, 26, " SCORES FOR " + shown_name(season, team) + team_number_tag(team));

  // From week 16 on the table moves up a row and from week 17 on it loses the empty row
  // under it, so that 17 weeks of games fit above the footer.
  int top = last_week < 16 ? 4 : 3;
  screen.print_at(top, 20, "WEEK   VISITOR               HOST");
  screen.print_at(top + 1, 20, "----   ---------------   --------------");

  struct WeekGame {
    int week;
    Game game;
  };
  std::vector<WeekGame> games;
  for (int week = 1; week <= last_week; ++week) {
    if (std::optional<Game> game = game_of(season, team, week)) games.push_back({week, *game});
  }
  bool empty_row_after = last_week < 17;
  int first_row = top + 2;
  int room = kRows - kFooterRows - (empty_row_after ? 1 : 0) - first_row + 1;
  // More games than rows (more than 17 weeks entered): the latest stay in view, the
  // earliest make way, and the footer stays on the screen.
  size_t fits = static_cast<size_t>(std::max(room, 0));
  size_t skipped = games.size() > fits ? games.size() - fits : 0;

  int row = first_row;
  for (size_t i = skipped; i < games.size(); ++i, ++row) {
    screen.print_at(row, 21, print_using("##", {games[i].week}));
    score_row(ui, season, row, games[i].game, games[i].week);  // a 0-0 game keeps its week number alone
  }
  screen.locate(row, 1);
  if (empty_row_after) screen.newline();
  return browse_footer(ui, Unit::Teams);
}

}  // namespace

void team_scores(Ui& ui, const Season& season) { team_pages(ui, season, " View A Team's Scores ", scores_page); }

}  // namespace tp
