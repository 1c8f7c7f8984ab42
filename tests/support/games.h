#pragma once
// Small hand-made seasons for the screens, and expected rows.
#include <initializer_list>
#include <string>
#include <utility>

#include "console/screen.h"
#include "season/season.h"
#include "support/fixtures.h"

namespace tp::testing {

// Teams "TEAM1".."TEAM28", labels "W1".."W21", no games at all.
inline Season season_without_games() {
  Season season;
  for (int team = 1; team <= kTeams; ++team) season.team_name[team] = "TEAM" + std::to_string(team);
  for (int week = 1; week <= kWeeks; ++week) season.week_label[week] = "W" + std::to_string(week);
  return season;
}

// The same teams rated 20 (factors 0), last_week as given, still no games.
inline Season rated_teams_without_games(int last_week = 0) {
  Season season = season_without_games();
  for (int team = 1; team <= kTeams; ++team) season.rating[team] = 20;
  season.last_week = last_week;
  return season;
}

// The round robin with every game of weeks 1..last_week played (team t scored t points).
inline Season played_through(int last_week) {
  Season season = round_robin_after(last_week);
  for (int week = 1; week <= last_week; ++week)
    for (int team = 1; team <= kTeams; ++team) season.points[team][week] = static_cast<float>(team);
  return season;
}

// A game of `week`, recorded for both teams, with the points each side scored.
inline void add_game(Season& season, int week, int visitor, int host, float visitor_points = 0,
                     float host_points = 0) {
  season.schedule[host][week] = static_cast<int16_t>(visitor);
  season.schedule[visitor][week] = static_cast<int16_t>(-host);
  season.points[visitor][week] = visitor_points;
  season.points[host][week] = host_points;
}

// Takes a team's game of `week` away from both teams (a week off); nothing when it has none.
inline void give_week_off(Season& season, int week, int team) {
  if (season.schedule[team][week] == 0) return;
  int opponent =
      static_cast<int>(season.schedule[team][week] < 0 ? -season.schedule[team][week] : season.schedule[team][week]);
  season.schedule[team][week] = 0;
  season.schedule[opponent][week] = 0;
}

// Week 3 of the round robin played, two of its games taken out (byes for 4 teams),
// with ratings and factors of every kind: the week a strength update closes.
inline Season season_before_week_3() {
  Season season = round_robin_season();
  for (int t = 1; t <= kTeams; ++t) {
    season.rating[t] = static_cast<float>(t % 9 * 4);
    season.home_factor[t] = static_cast<float>(t % 5);
    season.visitor_factor[t] = static_cast<float>(t % 3) - 1;
    for (int w = 1; w <= 3; ++w) season.points[t][w] = static_cast<float>((t * 7 + w * 11) % 43);
  }
  for (int team : {5, 9}) give_week_off(season, 3, team);
  season.last_week = 2;
  return season;
}

// A screen row built from texts placed at columns, trailing blanks removed.
inline std::string row_of(std::initializer_list<std::pair<int, std::string>> pieces) {
  std::string row(kCols, ' ');
  for (const auto& [col, text] : pieces) row.replace(static_cast<size_t>(col - 1), text.size(), text);
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

// The separator bar as a trimmed row.
inline std::string bar_row() { return " " + std::string(78, static_cast<char>(177)); }

// Team 3: 3-1-1, difference 2 (home 21-10, 30-3, 17-17; away 14-7, 10-20). Team 2:
// 2-0 with byes, difference 2. Team 5: 3-0 at home, difference 3. Team 1: 0-1,
// difference -1. Team 4 has no game. All in the NFC EAST (teams 1 to 5).
inline Season east_after_week_5() {
  Season season = rated_teams_without_games(5);
  add_game(season, 1, 15, 3, 10, 21);
  add_game(season, 2, 3, 16, 14, 7);
  add_game(season, 3, 17, 3, 3, 30);
  add_game(season, 4, 3, 18, 10, 20);
  add_game(season, 5, 19, 3, 17, 17);
  add_game(season, 1, 20, 2, 0, 24);
  add_game(season, 3, 2, 21, 13, 10);
  add_game(season, 1, 22, 5, 0, 10);
  add_game(season, 2, 23, 5, 0, 10);
  add_game(season, 3, 24, 5, 0, 10);
  add_game(season, 1, 1, 25, 3, 27);
  return season;
}

// Team 6: wins in weeks 1-11 at home, a bye in week 12 (stale points stored), a tie in
// week 13, a loss in week 18 and a win in week 19 after the regular season; week 20 is
// not entered yet. Team 7: ten ties away. Team 8: never a game, points stored anyway.
inline Season central_after_week_19() {
  Season season = rated_teams_without_games(19);
  for (int week = 1; week <= 11; ++week) add_game(season, week, 15, 6, 0, 10);
  season.points[6][12] = 40;
  add_game(season, 13, 15, 6, 7, 7);
  add_game(season, 18, 6, 15, 0, 3);
  add_game(season, 19, 6, 15, 3, 0);
  add_game(season, 20, 15, 6, 0, 99);
  for (int week = 1; week <= 10; ++week) add_game(season, week, 7, 16, 0, 0);
  for (int week = 1; week <= 19; ++week) season.points[8][week] = 21;
  return season;
}

}  // namespace tp::testing
