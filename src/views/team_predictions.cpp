// Team predictions: one team's predicted results for the regular-season weeks still
// to be played, with its predicted wins and losses; the arrow keys step through the teams.
#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "season/numbers.h"
#include "shell/house_style.h"
#include "shell/keyboard.h"
#include "views/score_row.h"
#include "views/views.h"

namespace tp {

namespace {

void page_heading(Program& program, int team) {
  Screen& screen = program.screen;
  const Season& season = program.season;
  screen.locate(1, 25);
  screen.set_colour(kBrightWhite, kLightBlue);
  screen.print(" PREDICTIONS FOR " + shown_name(season, team) + team_number_tag(team));
  normal_colour(program);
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
Tally game_rows(Program& program, int team) {
  Screen& screen = program.screen;
  const Season& season = program.season;
  const float limit = season.LASTWEEK + 1;
  Tally tally;
  int row = 6;
  for (int week = std::max(1, whole(season.LASTWEEK) + 1); week <= REGWEEKS; ++week) {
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

void totals(Program& program, const Tally& tally) {
  Screen& screen = program.screen;
  screen.print_at(4, 64, "   TOTALS");
  screen.print_at(5, 65, "-----------");
  screen.print_at(6, 65, print_using("##", {static_cast<float>(tally.wins)}) + " WIN(S)");
  screen.print_at(7, 65, print_using("##", {static_cast<float>(tally.losses)}) + " LOSS(ES)");
}

// The predictions page for a team; returns the key read by the footer.
Key predictions_page(Program& program, int team) {
  Session& session = program.session;
  const float lastweek = program.season.LASTWEEK;
  new_page(program);
  page_heading(program, team);
  Tally tally = game_rows(program, team);
  totals(program, tally);

  int rows = tally.wins + tally.losses;
  int footer_row = rows < 2 ? 8 : (lastweek > 0 ? rows + 7 : rows + 6);
  session.FOOTERGAP = lastweek >= 2 ? 1 : 0;
  // The footer's last row never passes row 25, so the page never scrolls.
  footer_row = std::min(footer_row, kRows - 2 - session.FOOTERGAP);
  program.screen.locate(footer_row, 1);
  Key key = arrow_key_footer(program);
  session.FOOTERGAP = 0;
  return key;
}

// Shows pages from CURTEAM on until the user leaves them for the team selection.
void browse_teams(Program& program) {
  Session& session = program.session;
  for (;;) {
    // A typed fraction keeps its value in CURTEAM, so the arrows step from it.
    switch (browse_step(predictions_page(program, team_position(session.CURTEAM)))) {
      case Browse::Leave:
        return;
      case Browse::Previous:
        session.CURTEAM -= 1;
        if (session.CURTEAM < 1) session.CURTEAM = kTeams;
        break;
      case Browse::Next:
        session.CURTEAM += 1;
        if (session.CURTEAM > kTeams) session.CURTEAM = 1;
        break;
    }
  }
}

}  // namespace

void team_predictions(Program& program) {
  Session& session = program.session;
  for (;;) {
    if (program.season.LASTWEEK == REGWEEKS) return;  // no regular-season week left
    session.VIEWTITLE = " View Predictions For A Certain Team ";
    team_list(program);
    switch (team_number_prompt(program)) {
      case Prompt::MainMenu: return;
      case Prompt::StartOver: continue;
      case Prompt::Answer: browse_teams(program); break;
    }
  }
}

}  // namespace tp
