/*
 * Turns entries of the season tables into text for the views and runs the browsing loop of the
 * team screens. Typed or stepped numbers are floats and become table positions in team_position
 * and week_position, where 0 stands for none. game_of works out visitor and host from one schedule
 * entry, and score_row prints the pair it is given. team_pages ties the list, prompt, page and
 * footer together through the session: CURTEAM holds the chosen team between pages, and wrap_step
 * moves it.
 */
#include "views/score_row.h"

#include <algorithm>
#include <cmath>

#include "season/numbers.h"
#include "shell/house_style.h"
#include "views/views.h"

namespace tp {

std::string shown_name(const Season& season, int team) {
  if (team < 1 || team > kTeams) return "";
  return cut(season.TEAMNAME[team], kNameWidth);
}

std::string team_number_tag(int team) { return " (" + plain_number(static_cast<float>(team)) + ") "; }

void week_title(Program& program, int col, std::string_view head, int week, std::string_view tail) {
  // The columns from col to the right edge, less head and tail: on 80 columns, col 25 with 15
  // characters of head and tail leaves 80 - 25 + 1 - 15 = 41 for the label.
  int label_room = kCols - col + 1 - static_cast<int>(head.size() + tail.size());
  normal_colour(program);
  program.screen.print_at(1, col,
                          std::string(head) + cut(program.season.WEEKLABEL[week], label_room) + std::string(tail));
}

int team_position(float value) {
  int team = table_index(value, kTeams);
  return team < 1 ? 0 : team;
}

int week_position(float value) {
  int week = table_index(value, kWeeks);
  return week < 1 ? 0 : week;
}

int last_entered_week(const Season& season) { return std::clamp(whole(season.LASTWEEK), 0, kWeeks); }

std::optional<Game> game_of(const Season& season, int team, int week) {
  if (team < 1 || team > kTeams || week < 1 || week > kWeeks) return std::nullopt;
  float code = season.SCHED[team][week];
  int opponent = table_index(std::fabs(code), kTeams);
  if (opponent < 1) return std::nullopt;
  // The sign tells who hosts: an entry of -12 for team 3 makes 3 the visitor and 12 the host,
  // while +12 makes 12 the visitor.
  if (code < 0) return Game{team, opponent};
  return Game{opponent, team};
}

bool score_row(Program& program, int row, const Game& game, int week) {
  const Season& season = program.season;
  float visitor_points = season.SCORES[game.visitor][week];
  float host_points = season.SCORES[game.host][week];
  if (visitor_points + host_points == 0) return false;
  program.screen.print_at(row, 27,
                          fit(shown_name(season, game.visitor), 12) + print_using("###  ", {visitor_points}) +
                              print_using("###  ", {host_points}) + shown_name(season, game.host));
  return true;
}

Browse browse_footer(Program& program) {
  program.session.FOOTERGAP = 1;
  Key key = arrow_key_footer(program);
  program.session.FOOTERGAP = 0;
  return browse_step(key);
}

void wrap_step(float& value, Browse step, float last) {
  if (step == Browse::Previous) {
    value = value - 1.0f;
    // With last at 28, stepping back from 1 gives 0 and so 28. A fraction wraps too: 27.5 stepped
    // forward is 28.5, past the end, and becomes 1.
    if (value <= 0) value = last;
  } else if (step == Browse::Next) {
    value = value + 1.0f;
    if (value > last) value = 1;
  }
}

void team_pages(Program& program, std::string_view title, void (*page)(Program&)) {
  Session& session = program.session;
  for (;;) {
    // team_list takes no title, so the session must hold it before the call.
    session.VIEWTITLE = std::string(title);
    team_list(program);
    Prompt answer = team_number_prompt(program);
    if (answer == Prompt::MainMenu) return;
    if (answer == Prompt::StartOver) continue;
    for (;;) {
      page(program);
      Browse step = browse_footer(program);
      // Leaves the inner loop only, so the outer one shows the list again.
      if (step == Browse::Leave) break;
      wrap_step(session.CURTEAM, step, static_cast<float>(kTeams));
    }
  }
}

}  // namespace tp
