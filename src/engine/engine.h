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
  float OHOME = 0, DHOME = 0, OAWAY = 0, DAWAY = 0;
  int HOMEGAMES = 0;
  int16_t AWAYGAMES = 0;
  float HOMENET = 0;
  int16_t AWAYNET = 0;
  float HO = 0;    // net points per home game, with its fraction; HF without a home game
  int16_t AW = 0;  // net points per away game, a whole number; VF rounded without an away game
};
// B is the statistics limit: weeks 1 to B - 1 are counted (none when B <= 1).
TeamStats team_statistics(const Season& season, int T, float B);

// A game predicted from the side of team T.
struct Prediction {
  int16_t OPP = 0;   // SCHED(T, W) as a whole number: + T at home, - T away, 0 no game
  int opponent = 0;  // |OPP|
  float PS = 0;      // predicted margin from T's side, positive when T wins; |PS| >= 1
  float MARGIN = 0;  // |PS|
};
// T a team and W a week of the season, B the statistics limit used from week 5 on.
Prediction predict(const Season& season, int T, int W, float B);

// The change of one team's rating for a variance V in week W (change scale).
float rating_change(float V, int W);

// The ratings after week W = LASTWEEK + 1 has been played (its points already in
// SCORES): every prediction uses the ratings from before the update; none falls below 0.
// `progress` is called with each team that had a game, in team order.
TeamTable updated_ratings(const Season& season, int W, const std::function<void(int team)>& progress = {});

}  // namespace tp
