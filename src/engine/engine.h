#pragma once
// The rating engine: team statistics, game prediction, strength update. Plain
// functions over the season; no screen in them, nothing changed but what they return.
#include <array>
#include <cstdint>
#include <functional>

#include "season/season.h"

namespace tp {

// One team's home and away figures over weeks 1 to statistics_limit - 1.
struct TeamStats {
  float scored_at_home = 0, allowed_at_home = 0, scored_away = 0, allowed_away = 0;
  int home_games = 0;
  int16_t away_games = 0;
  float home_net = 0;
  int16_t away_net = 0;
  float home_net_per_game = 0;    // net points per home game, with its fraction; home_factor without a home game
  int16_t away_net_per_game = 0;  // net points per away game, a whole number; visitor_factor rounded without an away game
};
// Weeks 1 to statistics_limit - 1 are counted (none when statistics_limit <= 1).
TeamStats team_statistics(const Season& season, int team, float statistics_limit);

// A game predicted from the side of a team.
struct Prediction {
  int16_t signed_opponent = 0;   // schedule(team, week) as a whole number: + the team at home, - away, 0 no game
  int opponent = 0;  // |signed_opponent|
  float signed_margin = 0;      // predicted margin from the team's side, positive when it wins; |signed_margin| >= 1
  float margin = 0;  // |signed_margin|
};
// The team's game of a week of the season; statistics_limit is used from week 5 on.
Prediction predict(const Season& season, int team, int week, float statistics_limit);

// The change of one team's rating for a variance (the played margin less the
// predicted one) in a week: the change scale.
float rating_change(float variance, int week);

// The ratings after `week` = last_week + 1 has been played (its points already in
// points): every prediction uses the ratings from before the update; none falls below 0.
// `progress` is called with each team that had a game, in team order.
TeamTable updated_ratings(const Season& season, int week, const std::function<void(int team)>& progress = {});

}  // namespace tp
