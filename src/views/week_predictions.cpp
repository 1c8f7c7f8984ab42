// Week predictions: every game of a week with its predicted winner and margin; the
// arrow keys step through the regular-season weeks.
#include <array>
#include <string>

#include "engine/engine.h"
#include "season/numbers.h"
#include "shell/house_style.h"
#include "shell/keyboard.h"
#include "views/score_row.h"
#include "views/views.h"

namespace tp {

namespace {

// For a week whose scores exist: the warning and the question. False when the user
// answers "N" and goes back to the week selection.
bool prediction_wanted_anyway(Program& program, int week) {
  Screen& screen = program.screen;
  const Season& season = program.season;
  new_page(program);
  screen.set_colour(kLightRed, kLightBlue);
  screen.locate(4, 1);
  // The "#" marks are part of the message as it has always read.
  std::string exists = week < 10 ? "ACTUAL SCORES EXIST FOR WEEK #" : "ACTUAL SCORES EXIST FOR WEEK ##";
  centered_line(program, exists + joined_number(static_cast<float>(week)) + " - " + season.WEEKLABEL[week]);
  screen.newline();
  centered_line(program, "PREDICTIONS WILL REFLECT RATINGS AS OF WEEK" + joined_number(season.LASTWEEK));
  normal_colour(program);
  screen.print_at(7, 23, "DO YOU WANT A PREDICTION ANYWAY? ");
  program.session.ANSWERLEN = 1;
  // A typed answer never holds Esc, so the exit prompt cannot run here.
  read_menu_key(program);
  return program.session.KEYIN != "N";
}

std::string team_entry(const Season& season, int team, bool home) {
  return shown_name(season, team) + (home ? "*" : "");
}

void game_rows(Program& program, int week) {
  Screen& screen = program.screen;
  const Season& season = program.season;
  std::array<bool, kTeams + 1> listed{};
  int row = 4;
  for (int team = 1; team <= kTeams; ++team) {
    if (listed[team]) continue;
    listed[team] = true;
    Prediction game = predict(season, team, week, static_cast<float>(week));
    if (game.OPP == 0) continue;  // no game for the team, or no week on the page
    listed[game.opponent] = true;
    int winner = game.PS > 0 ? team : game.opponent;
    int loser = winner == team ? game.opponent : team;
    int home = game.OPP > 0 ? team : game.opponent;
    screen.print_at(row, 21, team_entry(season, winner, winner == home));
    screen.print_at(row, 33, " OVER ");
    screen.print_at(row, 41, team_entry(season, loser, loser == home));
    screen.print_at(row, 54, " BY" + print_using(" ##", {game.MARGIN}));
    ++row;
  }
  screen.locate(row + 1, 33);
  screen.print("* HOME TEAM");
  screen.newline();
}

// The predictions page for a week (0 for none: no games); returns the browsing step its footer asked for.
Browse predictions_page(Program& program, int week) {
  Screen& screen = program.screen;
  new_page(program);
  screen.locate(1, 24);
  screen.set_colour(kBrightWhite, kLightBlue);
  screen.print(" PREDICTIONS FOR WEEK" + joined_number(static_cast<float>(week)) + ", " +
               program.season.WEEKLABEL[week] + " ");
  normal_colour(program);
  game_rows(program, week);
  return browse_footer(program);
}

// Shows pages from CURWEEK on until the user leaves them for the week selection.
void browse_weeks(Program& program) {
  Session& session = program.session;
  for (;;) {
    // A typed fraction keeps its value in CURWEEK, so the arrows step from it.
    int week = week_position(session.CURWEEK);
    bool scores_exist = week >= 1 && static_cast<float>(week) <= program.season.LASTWEEK;
    if (scores_exist && !prediction_wanted_anyway(program, week)) return;
    switch (predictions_page(program, week)) {
      case Browse::Leave:
        return;
      case Browse::Previous:
        session.CURWEEK -= 1;
        if (session.CURWEEK < 1) {  // no wrap: week 1 is the end
          session.CURWEEK = 1;
          return;
        }
        break;
      case Browse::Next:
        session.CURWEEK += 1;
        if (session.CURWEEK > REGWEEKS) {
          session.CURWEEK = REGWEEKS;
          return;
        }
        break;
    }
  }
}

}  // namespace

void week_predictions(Program& program) {
  Session& session = program.session;
  for (;;) {
    session.VIEWTITLE = " View Predictions For A Certain Week ";
    week_list(program);
    session.PROMPTMAX = REGWEEKS;
    switch (week_number_prompt(program)) {
      case Prompt::MainMenu: return;
      case Prompt::StartOver: continue;
      case Prompt::Answer: browse_weeks(program); break;
    }
  }
}

}  // namespace tp
