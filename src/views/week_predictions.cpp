// Week predictions: every game of a week with its predicted winner and margin; the
// arrow keys step through the regular-season weeks.
#include <algorithm>
#include <string>

#include "console/colour_roles.h"
#include "engine/engine.h"
#include "season/numbers.h"
#include "shell/keyboard.h"
#include "views/view_pieces.h"
#include "views/views.h"

namespace tp {

namespace {

// For a week whose scores exist: the warning and the question. False when the user
// answers "N" and goes back to the week selection.
bool prediction_wanted_anyway(Ui& ui, const Season& season, int week) {
  Screen& screen = ui.screen;
  new_page(ui);
  screen.set_role(Role::Warning);
  screen.locate(4, 1);
  // The "#" marks are part of the message as it has always read.
  std::string exists = week < 10 ? "ACTUAL SCORES EXIST FOR WEEK #" : "ACTUAL SCORES EXIST FOR WEEK ##";
  centered_line(ui, exists + joined_number(week) + " - " + season.week_label[week]);
  screen.newline();
  centered_line(ui, "PREDICTIONS WILL REFLECT RATINGS AS OF WEEK" + joined_number(season.last_week));
  normal_colour(ui);
  screen.print_at(7, 23, "DO YOU WANT A PREDICTION ANYWAY? ");
  return read_menu_answer(ui, 1) != "N";
}

std::string team_entry(const Season& season, int team, bool home) {
  return shown_name(season, team) + (home ? "*" : "");
}

// The games, an empty row and "* HOME TEAM" end by row 20, above the footer.
constexpr int kLastGameRowAboveLegend = kLowestFooterBar - 3;
static_assert(kLastGameRowAboveLegend - kMostTeams / 2 + 1 >= 3, "the largest league's games fit under the header");

// The first game row: row 4, or row 3 for a league of 16 games a week.
int first_game_row(const League& league) {
  return std::min(4, kLastGameRowAboveLegend - most_games_a_week(league) + 1);
}

void game_rows(Screen& screen, const Season& season, int week) {
  int row = first_game_row(season.league);
  for (const Game& game : games_of_week(season, week)) {
    // Predicted from the side of the lower-numbered team, the team the list is ordered by.
    const int team = std::min(game.visitor, game.host);
    const Prediction prediction = predict(season, team, week, static_cast<float>(week));
    const int winner = prediction.signed_margin > 0 ? team : prediction.opponent;
    const int loser = winner == team ? prediction.opponent : team;
    screen.print_at(row, 21, team_entry(season, winner, game.hosted_by(winner)));
    screen.print_at(row, 33, " OVER ");
    screen.print_at(row, 41, team_entry(season, loser, game.hosted_by(loser)));
    screen.print_at(row, 54, " BY" + print_using(" ##", {prediction.margin}));
    ++row;
  }
  screen.locate(row + 1, 33);
  screen.print("* HOME TEAM");
  screen.newline();
}

// The predictions page for a week (0 for none: no games); returns the browsing step its footer asked for.
Browse predictions_page(Ui& ui, const Season& season, int week) {
  Screen& screen = ui.screen;
  new_page(ui);
  constexpr int kTitleCol = 24;
  screen.locate(1, kTitleCol);
  normal_colour(ui);
  const std::string head = " PREDICTIONS FOR WEEK" + joined_number(week) + ", ";
  // The label is cut so that the title, its closing blank too, still ends by column 80.
  const int label_room = kCols - kTitleCol + 1 - static_cast<int>(head.size()) - 1;
  screen.print(head + cut(season.week_label[week], label_room) + " ");
  normal_colour(ui);
  game_rows(screen, season, week);
  return browse_footer(ui, Unit::Weeks);
}

}  // namespace

void week_predictions(Ui& ui, const Season& season) {
  // No wrap at the ends: a step past week 1 or the last regular week goes back to the list.
  const float regular_weeks = static_cast<float>(season.league.regular_weeks);
  week_pages(ui, season, {" View Predictions For A Certain Week ", regular_weeks, regular_weeks, OutOfRange::StartOver},
             AtTheEnds::Stop, [&](int week) {
               const bool scores_exist = week >= 1 && week <= season.last_week;
               if (scores_exist && !prediction_wanted_anyway(ui, season, week)) return Browse::Leave;
               return predictions_page(ui, season, week);
             });
}

}  // namespace tp
