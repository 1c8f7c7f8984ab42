/*
 * Turns the signed schedule table into games. game_of decodes one team's entry, and games_of_week
 * asks it for each team in turn, dropping games whose teams are already listed.
 */
#include "season/games.h"

#include <array>
#include <cmath>

#include "season/numbers.h"

namespace tp {

std::optional<Game> game_of(const Season& season, int team, int week) {
  const int teams = season.league.teams;
  if (team < 1 || team > teams || week < 1 || week > season.league.weeks()) return std::nullopt;
  const int entry = season.schedule[team][week];
  const int opponent = std::abs(entry) <= teams ? std::abs(entry) : -1;
  if (opponent < 1 || opponent == team) return std::nullopt;
  // The sign is seen from `team`: for team 3, -5 means 3 visits 5, and 5 means 3 hosts 5.
  if (entry < 0) return Game{team, opponent};
  return Game{opponent, team};
}

std::vector<Game> games_of_week(const Season& season, int week) {
  std::vector<Game> games;
  std::array<bool, kMostTeams + 1> listed{};
  for (int team = 1; team <= season.league.teams; ++team) {
    std::optional<Game> game = game_of(season, team, week);
    if (!game || listed[game->visitor] || listed[game->host]) continue;
    listed[game->visitor] = listed[game->host] = true;
    games.push_back(*game);
  }
  return games;
}

}  // namespace tp
