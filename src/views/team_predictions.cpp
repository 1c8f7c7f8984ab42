// Team predictions: one team's predicted results for the regular-season weeks still
// to be played, with its predicted wins and losses; the arrow keys step through the teams.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "season/numbers.h"
#include "views/view_pieces.h"
#include "views/views.h"

namespace tp {

namespace {

// The table's heading on row `top` and the hyphens under it, the totals beside.
void page_heading(Ui& ui, const Season& season, int team, int top) {
  Screen& screen = ui.screen;
  screen.locate(1, 25);
  normal_colour(ui);
  screen.print(" PREDICTIONS FOR " + shown_name(season, team) + team_number_tag(team));
  normal_colour(ui);
  screen.print_at(top, 17, "WEEK");
  screen.print_at(top, 25, "WIN OVER");
  screen.print_at(top, 37, "BY");
  screen.print_at(top, 44, "LOSE TO");
  screen.print_at(top, 56, "BY");
  screen.print_at(top + 1, 17, "----   ----------- ----   ----------- ----");
}

struct WeekPrediction {
  int week;
  Prediction game;
};

// The remaining regular-season weeks in which the team has a game.
std::vector<WeekPrediction> remaining_games(const Season& season, int team) {
  const float limit = season.last_week + 1;
  std::vector<WeekPrediction> games;
  for (int week = std::max(1, season.last_week + 1); week <= season.league.regular_weeks; ++week) {
    Prediction game = predict(season, team, week, limit);
    if (game.signed_opponent != 0) games.push_back({week, game});  // none: no game that week, or no team on the page
  }
  return games;
}

struct Tally {
  int wins = 0, losses = 0;
};

// One row per game from `first_row`.
Tally game_rows(Screen& screen, const Season& season, const std::vector<WeekPrediction>& games, int first_row) {
  Tally tally;
  int row = first_row;
  for (const auto& [week, game] : games) {
    std::string opponent = shown_name(season, game.opponent) + (game.signed_opponent < 0 ? "*" : "");
    std::string margin = print_using("##", {rounded_down(game.margin)});
    screen.print_at(row, 18, print_using("##", {week}));
    if (game.signed_margin > 0) {
      screen.print_at(row, 26, opponent);
      screen.print_at(row, 37, margin);
      ++tally.wins;
    } else {
      screen.print_at(row, 44, opponent);
      screen.print_at(row, 56, margin);
      ++tally.losses;
    }
    ++row;
  }
  return tally;
}

// The totals on the table's heading rows and the two rows under them.
void totals(Screen& screen, const Tally& tally, int top) {
  screen.print_at(top, 64, "   TOTALS");
  screen.print_at(top + 1, 65, "-----------");
  screen.print_at(top + 2, 65, print_using("##", {tally.wins}) + " WIN(S)");
  screen.print_at(top + 3, 65, print_using("##", {tally.losses}) + " LOSS(ES)");
}

// The predictions page for a team; returns the browsing step its footer asked for.
Browse predictions_page(Ui& ui, const Season& season, int team) {
  const float last_week = season.last_week;
  const std::vector<WeekPrediction> games = remaining_games(season, team);
  const int rows = static_cast<int>(games.size());
  const int footer_gap = last_week >= 2 ? 1 : 0;
  // The footer's last row never passes row 25, so the page never scrolls.
  const int last_footer_row = kRows - 2 - footer_gap;
  // The table starts on row 4; 18 weeks to come would run into the footer there, so
  // the page moves up a row.
  const int top = 6 + rows > last_footer_row ? 3 : 4;
  const int first_row = top + 2;

  new_page(ui);
  page_heading(ui, season, team, top);
  Tally tally = game_rows(ui.screen, season, games, first_row);
  totals(ui.screen, tally, top);

  // The footer under the rows, after an empty row once a week is entered, and never
  // above the totals.
  int footer_row = std::max(first_row + rows + (last_week > 0 ? 1 : 0), top + 4);
  footer_row = std::min(footer_row, last_footer_row);
  ui.screen.locate(footer_row, 1);
  return browse_step(arrow_key_footer(ui, Unit::Teams, footer_gap));
}

}  // namespace

void team_predictions(Ui& ui, const Season& season) {
  // No regular-season week left.
  if (season.last_week == season.league.regular_weeks) return;
  team_pages(ui, season, " View Predictions For A Certain Team ", predictions_page);
}

}  // namespace tp
