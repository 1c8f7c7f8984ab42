#pragma once
// The rating engine: team statistics, game prediction, strength update. Plain
// functions over the season; no screen in them, nothing changed but what they return.
#include <array>
#include <cstdint>
#include <functional>

#include "season/season.h"

namespace tp {

// One team's home and away figures over weeks 1 to B - 1.
struct TeamStats {
  float scored_at_home = 0, allowed_at_home = 0, scored_away = 0, allowed_away = 0;
  int home_games = 0;
  int16_t away_games = 0;
  float home_net = 0;
  int16_t away_net = 0;
  float home_net_per_game = 0;    // net points per home game, with its fraction; home_factor without a home game
  int16_t away_net_per_game = 0;  // net points per away game, a whole number; visitor_factor rounded without an away game
};
// B is the statistics limit: weeks 1 to B - 1 are counted (none when B <= 1).
TeamStats team_statistics(const Season& season, int T, float B);

// A game predicted from the side of team T.
struct Prediction {
  int16_t signed_opponent = 0;   // schedule(T, W) as a whole number: + T at home, - T away, 0 no game
  int opponent = 0;  // |signed_opponent|
  float signed_margin = 0;      // predicted margin from T's side, positive when T wins; |signed_margin| >= 1
  float margin = 0;  // |signed_margin|
};
// T a team and W a week of the season, B the statistics limit used from week 5 on.
Prediction predict(const Season& season, int T, int W, float B);

// The change of one team's rating for a variance V in week W (change scale).
float rating_change(float V, int W);

// The ratings after week W = last_week + 1 has been played (its points already in
// points): every prediction uses the ratings from before the update; none falls below 0.
// `progress` is called with each team that had a game, in team order.
TeamTable updated_ratings(const Season& season, int W, const std::function<void(int team)>& progress = {});

}  // namespace tp
