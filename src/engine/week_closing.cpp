/*
 * Turns a filled score table into a closed week. The points must be stored first, because
 * close_entered_week rates the teams from season.points; it then advances last_week and saves the
 * season.
 */
#include "engine/week_closing.h"

#include "engine/engine.h"
#include "season/numbers.h"
#include "season/season_file.h"

namespace tp {

void store_typed_scores(Season& season, int week, const std::vector<Game>& games, const ScoreTable& typed_scores) {
  if (week < 1 || week > season.league.weeks()) return;
  // Each team's game and side in the table; game 0 (visitor side) for a team in no game.
  struct Place {
    int game = 0;
    int side = kVisitorSide;
  };
  std::array<Place, kMostTeams + 1> places{};
  for (size_t i = 0; i < games.size(); ++i) {
    // A game beyond the table's last row is mapped to game 0, so its teams get zero points instead
    // of a read past the end.
    const int game = i < static_cast<size_t>(kMostWeekGames) ? static_cast<int>(i) + 1 : 0;
    const Game& listed = games[i];
    if (listed.visitor >= 1 && listed.visitor <= kMostTeams) places[static_cast<size_t>(listed.visitor)] = {game, kVisitorSide};
    if (listed.host >= 1 && listed.host <= kMostTeams) places[static_cast<size_t>(listed.host)] = {game, kHostSide};
  }
  for (int team = 1; team <= season.league.teams; ++team) {
    const Place& place = places[static_cast<size_t>(team)];
    season.points[team][week] = typed_scores[static_cast<size_t>(place.game)][static_cast<size_t>(place.side)];
  }
}

void close_entered_week(Season& season, const std::filesystem::path& folder,
                        const std::function<void(int team)>& progress) {
  const int week = season.last_week + 1;
  if (week < 1 || week > season.league.weeks()) return;  // the season has no such week
  // The new table is built completely from the old ratings before it replaces them.
  season.rating = updated_ratings(season, week, progress);
  season.last_week = week;
  // If the save throws, the season in memory already has the new ratings and last_week, so a
  // repeated call would go on to the following week.
  save_season(season, folder);
}

void close_week(Season& season, const std::filesystem::path& folder, const std::vector<Game>& games,
                const ScoreTable& typed_scores) {
  store_typed_scores(season, season.last_week + 1, games, typed_scores);
  close_entered_week(season, folder);
}

}  // namespace tp
