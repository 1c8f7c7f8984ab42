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

TeamStats team_statistics(const Season& season, int T, float B) {
  TeamStats stats;
  if (!is_team(season, T)) return stats;
  // B may carry a fraction: every week w with w <= B - 1 counts, and the table ends at the season's last week.
  const float last = B - 1.0f;
  for (int w = 1; w <= season.league.weeks() && static_cast<float>(w) <= last; ++w) {
    std::optional<Game> game = game_of(season, T, w);
    if (!game) continue;
    const int opponent = game->opponent_of(T);
    if (game->hosted_by(T)) {
      stats.scored_at_home = stats.scored_at_home + season.points[T][w];
      stats.allowed_at_home = stats.allowed_at_home + season.points[opponent][w];
      stats.home_games += 1;
    } else {
      stats.scored_away = stats.scored_away + season.points[T][w];
      stats.allowed_away = stats.allowed_away + season.points[opponent][w];
      stats.away_games = static_cast<int16_t>(stats.away_games + 1);
    }
  }
  stats.home_net = static_cast<float>(rounded_down(stats.scored_at_home - stats.allowed_at_home));
  stats.away_net = static_cast<int16_t>(rounded_down(stats.scored_away - stats.allowed_away));
  stats.home_net_per_game = stats.home_games > 0 ? stats.home_net / static_cast<float>(stats.home_games) : season.home_factor[T];
  stats.away_net_per_game = stats.away_games > 0 ? whole16(static_cast<float>(stats.away_net) / static_cast<float>(stats.away_games))
                                 : whole16(season.visitor_factor[T]);
  return stats;
}

Prediction predict(const Season& season, int T, int W, float B) {
  Prediction result;
  if (!is_team(season, T) || !is_week(season, W)) return result;
  const std::optional<Game> game = game_of(season, T, W);
  if (!game) return result;
  const int opponent = game->opponent_of(T);
  const int16_t signed_opponent = static_cast<int16_t>(game->hosted_by(T) ? opponent : -opponent);
  result.signed_opponent = signed_opponent;
  result.opponent = opponent;

  // The championship game is played at a neutral site: no home or away share.
  const float site = W == season.league.neutral_week() ? 0.0f : 1.0f;
  const int home_team = signed_opponent > 0 ? T : opponent;
  const int visiting_team = signed_opponent > 0 ? opponent : T;

  // The home and away figures: last season's factors early on, this season's scoring later.
  float home_figure = 0;
  float visitor_figure = 0;
  if (static_cast<float>(W) < kEarlyWeeks) {
    home_figure = season.home_factor[home_team];
    visitor_figure = season.visitor_factor[visiting_team];
  } else {
    const TeamStats of_team = team_statistics(season, T, B);
    const TeamStats of_opponent = team_statistics(season, opponent, B);
    const TeamStats& home = home_team == T ? of_team : of_opponent;
    const TeamStats& visitor = visiting_team == T ? of_team : of_opponent;
    home_figure = home.home_net_per_game;
    visitor_figure = static_cast<float>(visitor.away_net_per_game);
  }
  const float home_strength = season.rating[home_team] + kFactorWeight * site * home_figure;
  const float visitor_strength = season.rating[visiting_team] + kFactorWeight * site * visitor_figure;

  float signed_margin = home_team == T ? home_strength - visitor_strength : visitor_strength - home_strength;
  float margin = std::fabs(signed_margin);
  if (margin < 1.0f) {
    // Never a margin under one point: the unweighted figures name the winner.
    margin = 1.0f;
    const bool visitor_wins = visitor_figure > home_figure;
    const int winner = visitor_wins ? visiting_team : home_team;
    signed_margin = winner == T ? 1.0f : -1.0f;
  }
  result.signed_margin = signed_margin;
  result.margin = margin;
  return result;
}

float rating_change(float V, int W) {
  const int A = round_half_even(std::fabs(V));
  const float S = V < 0 ? -1.0f : 1.0f;
  int steps = A / kMarginStep;
  if (steps >= 4) steps = W < 6 ? 4 : 3;
  return static_cast<float>(steps) * S;
}

TeamTable updated_ratings(const Season& season, int W, const std::function<void(int team)>& progress) {
  TeamTable new_ratings = season.rating;
  if (!is_week(season, W)) return new_ratings;
  for (int T = 1; T <= season.league.teams; ++T) {
    // Predicted with the ratings from before the update: `season` is never changed here.
    const Prediction prediction = predict(season, T, W, static_cast<float>(W));
    if (prediction.signed_opponent == 0) continue;
    if (progress) progress(T);
    const int16_t M = whole16(season.points[T][W] - season.points[prediction.opponent][W]);
    const float V = static_cast<float>(M) - prediction.signed_margin;
    new_ratings[T] = new_ratings[T] + rating_change(V, W);
    if (new_ratings[T] < 0.0f) new_ratings[T] = 0.0f;
  }
  return new_ratings;
}

}  // namespace tp
