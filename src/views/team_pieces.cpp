#include "views/team_pieces.h"

#include "season/numbers.h"
#include "views/views.h"

namespace tp {

std::string league_team_name(const Season& season, int team) {
  if (team < 1 || team > season.league.teams) return "";
  return cut(season.TEAMNAME[team], kNameWidth);
}

int league_team_position(const Season& season, float value) {
  int team = table_index(value, season.league.teams);
  return team < 1 ? 0 : team;
}

bool league_score_row(Ui& ui, const Season& season, int row, const Game& game, int week) {
  float visitor_points = season.SCORES[game.visitor][week];
  float host_points = season.SCORES[game.host][week];
  if (visitor_points + host_points == 0) return false;
  ui.screen.print_at(row, 27,
                     fit(league_team_name(season, game.visitor), 12) + print_using("###  ", {visitor_points}) +
                         print_using("###  ", {host_points}) + league_team_name(season, game.host));
  return true;
}

void league_team_pages(Ui& ui, const Season& season, std::string_view VIEWTITLE, TeamPage page) {
  float& CURTEAM = ui.session.CURTEAM;
  const float last_team = static_cast<float>(season.league.teams);
  for (;;) {
    team_list(ui, season, VIEWTITLE);
    // The prompt's own bound is 1992's 28 teams: it hands every answer back and the
    // league's bound is checked here.
    PromptAnswer answer = team_number_prompt(ui, OutOfRange::Answer);
    CURTEAM = answer.value;
    if (answer.next == Prompt::MainMenu) return;
    if (CURTEAM < 0 || CURTEAM > last_team) continue;
    // A typed fraction keeps its value in CURTEAM, so the arrows step from it.
    browse_pages(CURTEAM, last_team, AtTheEnds::Wrap,
                 [&] { return page(ui, season, league_team_position(season, CURTEAM)); });
  }
}

}  // namespace tp
