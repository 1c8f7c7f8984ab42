// Team predictions: one team's predicted results for the regular-season weeks still
// to be played, with its predicted wins and losses; the arrow keys step through the teams.
#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "season/numbers.h"
#include "views/view_pieces.h"
#include "views/views.h"

namespace tp {

namespace {

void page_heading(Ui& ui, const Season& season, int team) {
  Screen& screen = ui.screen;
  screen.locate(1, 25);
  screen.set_colour(kBrightWhite, kLightBlue);
  screen.print(" PREDICTIONS FOR " + shown_name(season, team) + team_number_tag(team));
  normal_colour(ui);
  screen.print_at(4, 17, "WEEK");
  screen.print_at(4, 25, "WIN OVER");
  screen.print_at(4, 37, "BY");
  screen.print_at(4, 44, "LOSE TO");
  screen.print_at(4, 56, "BY");
  screen.print_at(5, 17, "----   ----------- ----   ----------- ----");
}

struct Tally {
  int wins = 0, losses = 0;
};

// One row per remaining regular-season week with a game, from row 6.
Tally game_rows(Screen& screen, const Season& season, int team) {
  const float limit = season.LASTWEEK + 1;
  Tally tally;
  int row = 6;
  for (int week = std::max(1, whole(season.LASTWEEK) + 1); week <= season.league.regular_weeks; ++week) {
    Prediction game = predict(season, team, week, limit);
    if (game.OPP == 0) continue;  // no game that week, or no team on the page
    std::string opponent = shown_name(season, game.opponent) + (game.OPP < 0 ? "*" : "");
    std::string margin = print_using("##", {static_cast<float>(rounded_down(game.MARGIN))});
    screen.print_at(row, 18, print_using("##", {static_cast<float>(week)}));
    if (game.PS > 0) {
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

void totals(Screen& screen, const Tally& tally) {
  screen.print_at(4, 64, "   TOTALS");
  screen.print_at(5, 65, "-----------");
  screen.print_at(6, 65, print_using("##", {static_cast<float>(tally.wins)}) + " WIN(S)");
  screen.print_at(7, 65, print_using("##", {static_cast<float>(tally.losses)}) + " LOSS(ES)");
}

// The predictions page for a team; returns the browsing step its footer asked for.
Browse predictions_page(Ui& ui, const Season& season, int team) {
  const float lastweek = season.LASTWEEK;
  new_page(ui);
  page_heading(ui, season, team);
  Tally tally = game_rows(ui.screen, season, team);
  totals(ui.screen, tally);

  int rows = tally.wins + tally.losses;
  int footer_row = rows < 2 ? 8 : (lastweek > 0 ? rows + 7 : rows + 6);
  const int FOOTERGAP = lastweek >= 2 ? 1 : 0;
  // The footer's last row never passes row 25, so the page never scrolls.
  footer_row = std::min(footer_row, kRows - 2 - FOOTERGAP);
  ui.screen.locate(footer_row, 1);
  return browse_step(arrow_key_footer(ui, Unit::Teams, FOOTERGAP));
}

}  // namespace

void team_predictions(Ui& ui, const Season& season) {
  // No regular-season week left.
  if (season.LASTWEEK == static_cast<float>(season.league.regular_weeks)) return;
  team_pages(ui, season, " View Predictions For A Certain Team ", predictions_page);
}

}  // namespace tp
