#include "engine/engine.h"

#include <cmath>
#include <optional>

#include "season/games.h"
#include "season/numbers.h"

namespace tp {

namespace {

// A whole-number field of 16 bits, clamped so that no stray value wraps around.
int16_t whole16(float value) {
  int number = round_half_even(value);
  if (number > INT16_MAX) return INT16_MAX;
  if (number < INT16_MIN) return INT16_MIN;
  return static_cast<int16_t>(number);
}

bool is_team(const Season& season, int team) { return team >= 1 && team <= season.league.teams; }
bool is_week(const Season& season, int week) { return week >= 1 && week <= season.league.weeks(); }

}  // namespace

TeamStats team_statistics(const Season& season, int team, float statistics_limit) {
  TeamStats stats;
  if (!is_team(season, team)) return stats;
  // The limit may carry a fraction: every week with week <= statistics_limit - 1 counts,
  // and the table ends at the season's last week.
  const float last_counted = statistics_limit - 1.0f;
  for (int week = 1; week <= season.league.weeks() && static_cast<float>(week) <= last_counted; ++week) {
    std::optional<Game> game = game_of(season, team, week);
    if (!game) continue;
    const int opponent = game->opponent_of(team);
    if (game->hosted_by(team)) {
      stats.scored_at_home = stats.scored_at_home + season.points[team][week];
      stats.allowed_at_home = stats.allowed_at_home + season.points[opponent][week];
      stats.home_games += 1;
    } else {
      stats.scored_away = stats.scored_away + season.points[team][week];
      stats.allowed_away = stats.allowed_away + season.points[opponent][week];
      stats.away_games = static_cast<int16_t>(stats.away_games + 1);
    }
  }
  stats.home_net = static_cast<float>(rounded_down(stats.scored_at_home - stats.allowed_at_home));
  stats.away_net = static_cast<int16_t>(rounded_down(stats.scored_away - stats.allowed_away));
  stats.home_net_per_game = stats.home_games > 0 ? stats.home_net / static_cast<float>(stats.home_games) : season.home_factor[team];
  stats.away_net_per_game = stats.away_games > 0 ? whole16(static_cast<float>(stats.away_net) / static_cast<float>(stats.away_games))
                                 : whole16(season.visitor_factor[team]);
  return stats;
}

Prediction predict(const Season& season, int team, int week, float statistics_limit) {
  Prediction result;
  if (!is_team(season, team) || !is_week(season, week)) return result;
  const std::optional<Game> game = game_of(season, team, week);
  if (!game) return result;
  const int opponent = game->opponent_of(team);
  const int16_t signed_opponent = static_cast<int16_t>(game->hosted_by(team) ? opponent : -opponent);
  result.signed_opponent = signed_opponent;
  result.opponent = opponent;

  // The championship game is played at a neutral site: no home or away share.
  const float site = week == season.league.neutral_week() ? 0.0f : 1.0f;
  const int home_team = signed_opponent > 0 ? team : opponent;
  const int visiting_team = signed_opponent > 0 ? opponent : team;

  // The home and away figures: last season's factors early on, this season's scoring later.
  float home_figure = 0;
  float visitor_figure = 0;
  if (static_cast<float>(week) < kEarlyWeeks) {
    home_figure = season.home_factor[home_team];
    visitor_figure = season.visitor_factor[visiting_team];
  } else {
    const TeamStats of_team = team_statistics(season, team, statistics_limit);
    const TeamStats of_opponent = team_statistics(season, opponent, statistics_limit);
    const TeamStats& home = home_team == team ? of_team : of_opponent;
    const TeamStats& visitor = visiting_team == team ? of_team : of_opponent;
    home_figure = home.home_net_per_game;
    visitor_figure = static_cast<float>(visitor.away_net_per_game);
  }
  const float home_strength = season.rating[home_team] + kFactorWeight * site * home_figure;
  const float visitor_strength = season.rating[visiting_team] + kFactorWeight * site * visitor_figure;

  float signed_margin = home_team == team ? home_strength - visitor_strength : visitor_strength - home_strength;
  float margin = std::fabs(signed_margin);
  if (margin < 1.0f) {
    // Never a margin under one point: the unweighted figures name the winner.
    margin = 1.0f;
    const bool visitor_wins = visitor_figure > home_figure;
    const int winner = visitor_wins ? visiting_team : home_team;
    signed_margin = winner == team ? 1.0f : -1.0f;
  }
  result.signed_margin = signed_margin;
  result.margin = margin;
  return result;
}

float rating_change(float variance, int week) {
  const int whole_variance = round_half_even(std::fabs(variance));
  const float sign = variance < 0 ? -1.0f : 1.0f;
  // One step per 13 points of variance; at most 4 in the first five weeks, 3 after.
  int steps = whole_variance / kMarginStep;
  if (steps >= 4) steps = week < 6 ? 4 : 3;
  return static_cast<float>(steps) * sign;
}

TeamTable updated_ratings(const Season& season, int week, const std::function<void(int team)>& progress) {
  TeamTable new_ratings = season.rating;
  if (!is_week(season, week)) return new_ratings;
  for (int team = 1; team <= season.league.teams; ++team) {
    // Predicted with the ratings from before the update: `season` is never changed here.
    const Prediction prediction = predict(season, team, week, static_cast<float>(week));
    if (prediction.signed_opponent == 0) continue;
    if (progress) progress(team);
    const int16_t played_margin = whole16(season.points[team][week] - season.points[prediction.opponent][week]);
    const float variance = static_cast<float>(played_margin) - prediction.signed_margin;
    new_ratings[team] = new_ratings[team] + rating_change(variance, week);
    if (new_ratings[team] < 0.0f) new_ratings[team] = 0.0f;
  }
  return new_ratings;
}

}  // namespace tp
