/*
 * Derives the standings afresh from the stored points on each call: team_record counts results,
 * and division_standing joins them with team_statistics and sorts.
 */
#include "engine/standings.h"

#include <algorithm>
#include <optional>

#include "season/games.h"

namespace tp {

TeamRecord team_record(const Season& season, int team) {
  TeamRecord record;
  for (int week = 1; week <= season.league.weeks() && week <= season.last_week; ++week) {
    std::optional<Game> game = game_of(season, team, week);
    if (!game) continue;  // a week off counts nothing
    float points = season.points[team][week];
    float against = season.points[game->opponent_of(team)][week];
    if (points > against) ++record.won;
    else if (points < against) ++record.lost;
    else ++record.tied;
  }
  return record;
}

std::vector<TeamStanding> division_standing(const Season& season, const Division& division) {
  std::vector<TeamStanding> standing;
  for (int team = division.first_team; team <= division.last_team; ++team) {
    standing.push_back({team, team_record(season, team), team_statistics(season, team, season.last_week + 1)});
  }
  // Ties do not enter the difference: 9-3-0 and 8-2-2 both give 6, and the stable sort then leaves
  // the lower team number first.
  std::stable_sort(standing.begin(), standing.end(), [](const TeamStanding& a, const TeamStanding& b) {
    return a.record.won - a.record.lost > b.record.won - b.record.lost;
  });
  return standing;
}

}  // namespace tp
