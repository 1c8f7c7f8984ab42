/*
 * Works out each team's power factor from its rating and team_statistics, then sorts team numbers
 * by that table.
 */
#include "engine/power_factors.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/engine.h"

namespace tp {

TeamTable power_factors(const Season& season, float current_week) {
  const float regular_weeks = static_cast<float>(season.league.regular_weeks);
  // Shrinks as weeks are entered, so margins weigh more: with 16 regular weeks, 0.33 * 12 = 3.96
  // after week 10, 1.98 after week 16.
  const float divisor = 0.33f * (6.0f + regular_weeks - season.last_week);
  TeamTable power{};
  for (int team = 1; team <= season.league.teams; ++team) {
    TeamStats stats = team_statistics(season, team, current_week + 1.0f);
    power[team] = season.rating[team] + (stats.home_net_per_game + static_cast<float>(stats.away_net_per_game)) / divisor;
  }
  return power;
}

std::vector<int> power_ranking(const Season& season, const TeamTable& power) {
  std::vector<int> order(static_cast<size_t>(season.league.teams));
  std::iota(order.begin(), order.end(), 1);
  // Plain > would make a NaN tie with every number, which breaks the strict ordering the sort
  // requires.
  auto higher = [&](int a, int b) {
    if (std::isnan(power[a])) return false;
    if (std::isnan(power[b])) return true;
    return power[a] > power[b];
  };
  std::stable_sort(order.begin(), order.end(), higher);
  return order;
}

}  // namespace tp
