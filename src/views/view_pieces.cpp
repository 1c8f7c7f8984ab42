/*
 * Holds the shared parts of the views, with each bound taken from the season's league, so leagues
 * of different sizes use the same code. The small functions cut names and labels, turn floats into
 * table positions and place the footer. week_pages and team_pages are the outer loops: each shows
 * a list, stores the prompt's answer in the session, then hands that same field to browse_pages
 * together with a callback that draws the page.
 */
#include "views/view_pieces.h"

#include <algorithm>

#include "season/numbers.h"
#include "views/views.h"

namespace tp {

std::string shown_name(const Season& season, int team) {
  // The range check comes before the table is read, so position 0 from team_position gives an
  // empty name.
  if (team < 1 || team > season.league.teams) return "";
  return cut(season.team_name[team], kNameWidth);
}

std::string team_number_tag(int team) { return " (" + plain_number(team) + ") "; }

void week_title(Ui& ui, const Season& season, int col, std::string_view head, int week, std::string_view tail) {
  int label_room = kCols - col + 1 - static_cast<int>(head.size() + tail.size());
  normal_colour(ui);
  ui.screen.print_at(1, col, std::string(head) + cut(season.week_label[week], label_room) + std::string(tail));
}

int team_position(const League& league, float value) {
  int team = table_index(value, league.teams);
  return team < 1 ? 0 : team;
}

int week_position(const League& league, float value) {
  int week = table_index(value, league.weeks());
  return week < 1 ? 0 : week;
}

int last_entered_week(const Season& season) { return std::clamp(season.last_week, 0, season.league.weeks()); }

// Each game takes two teams, so 28 teams give 14 games and 32 give 16.
int most_games_a_week(const League& league) { return league.teams / 2; }

bool score_row(Ui& ui, const Season& season, int row, const Game& game, int week) {
  float visitor_points = season.points[game.visitor][week];
  float host_points = season.points[game.host][week];
  // The sum is the only test: 3-0 is printed, while a real 0-0 result looks the same as a game not
  // yet played.
  if (visitor_points + host_points == 0) return false;
  ui.screen.print_at(row, 27,
                     fit(shown_name(season, game.visitor), 12) + print_using("###  ", {visitor_points}) +
                         print_using("###  ", {host_points}) + shown_name(season, game.host));
  return true;
}

Browse browse_footer(Ui& ui, Unit unit) { return browse_step(arrow_key_footer(ui, unit, 1)); }

void locate_footer(Screen& screen, int next_row) {
  // With the lowest bar on row 21, a next_row of 20 moves down to 21, while 21 stays where it is.
  screen.locate(next_row < kLowestFooterBar ? next_row + 1 : next_row, 1);
}

void week_pages(Ui& ui, const Season& season, const WeekPrompt& prompt, AtTheEnds ends, const WeekPage& page) {
  float& current_week = ui.session.current_week;
  for (;;) {
    week_list(ui, season);
    PromptAnswer answer = week_number_prompt(ui, prompt);
    // Stored before the answer is examined, so leaving for the main menu or starting over also
    // overwrites current_week.
    current_week = answer.value;
    if (answer.next == Prompt::MainMenu) return;
    if (answer.next == Prompt::StartOver) continue;
    // A typed fraction keeps its value in current_week, so the arrows step from it.
    browse_pages(current_week, prompt.offered_max, ends, [&] { return page(week_position(season.league, current_week)); });
  }
}

void team_pages(Ui& ui, const Season& season, std::string_view title, TeamPage page) {
  // A reference to the session's own field: the callback below reads it afresh for every page, so
  // a stepped value selects the next team.
  float& current_team = ui.session.current_team;
  for (;;) {
    team_list(ui, season, title);
    // The prompt gets the same last team as browse_pages below, so typing and stepping share one
    // limit.
    PromptAnswer answer = team_number_prompt(ui, OutOfRange::StartOver, season.league.teams);
    current_team = answer.value;
    if (answer.next == Prompt::MainMenu) return;
    if (answer.next == Prompt::StartOver) continue;
    // A typed fraction keeps its value in current_team, so the arrows step from it.
    browse_pages(current_team, static_cast<float>(season.league.teams), AtTheEnds::Wrap,
                 [&] { return page(ui, season, team_position(season.league, current_team)); });
  }
}

}  // namespace tp
