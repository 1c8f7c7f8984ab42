/*
 * Replays known results through the same path as typed scores: for each week typed_results builds
 * a score table from the week's games, and close_week stores it, updates the ratings and saves.
 * Weeks must go in order, since each closing moves last_week on and changes the ratings that the
 * next one starts from.
 */
#include "engine/real_weeks.h"

#include <string>

#include "season/fatal_error.h"
#include "season/games.h"
#include "season/numbers.h"

namespace tp {

namespace {

// The most a score box holds: two digits.
constexpr float kMostBoxPoints = 99;

}  // namespace

ScoreTable typed_results(const Season& season, int week, const std::vector<Game>& games,
                         const std::vector<Result>& results, const std::filesystem::path& file) {
  // Row 0 stays zero, because store_typed_scores gives it to teams without a game.
  ScoreTable typed_scores{};
  int number = 0;
  for (const Game& game : games) {
    if (++number > kMostWeekGames) break;  // past the table: no form lists so many games
    const Result* found = result_of(results, week, game);
    const std::string what = "week " + std::to_string(week) + "'s game of " + season.team_name[game.visitor] + " at " +
                             season.team_name[game.host];
    if (found == nullptr) throw FatalError(FatalError::Kind::BadContent, file, "no result of " + what);
    if (found->visitor_points > kMostBoxPoints || found->host_points > kMostBoxPoints) {
      throw FatalError(FatalError::Kind::BadContent, file, what + " has a score over 99, which the form cannot hold");
    }
    typed_scores[static_cast<size_t>(number)][kVisitorSide] = found->visitor_points;
    typed_scores[static_cast<size_t>(number)][kHostSide] = found->host_points;
  }
  return typed_scores;
}

void enter_real_weeks(Season& season, const std::filesystem::path& folder, int through_week,
                      const std::vector<Result>& results, const std::filesystem::path& file) {
  for (int week = season.last_week + 1; week <= through_week && week <= season.league.weeks(); ++week) {
    const std::vector<Game> games = games_of_week(season, week);
    // The table is complete before close_week starts, so a missing result throws with this week
    // untouched, while the weeks before it stay closed and saved.
    close_week(season, folder, games, typed_results(season, week, games, results, file));
  }
}

}  // namespace tp
