// The ratings screen's arithmetic: power factors over the entered weeks, and the
// ranking by them.
#include "engine/power_factors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/fixtures.h"
#include "support/games.h"

namespace tp {
namespace {

using testing::add_game;
using testing::rated_teams_without_games;

TEST(PowerFactors, TheRatingPlusTheNetPerGameOverTheWeeksToCome) {
  struct Case {
    const char* what;
    int last_week;
    int team;
    float home_factor, visitor_factor;
    float expected;
  };
  // Before week 1 the factors stand in for the games: 20 + (4.554 + 0) / (0.33 * 23).
  const float before_any = 0.33f * (6.0f + 17.0f - 0.0f);
  const Case cases[] = {
      {"a home factor", 0, 3, 4.554f, 0, 20 + 4.554f / before_any},
      {"a visitor factor, rounded half to even", 0, 20, 0, 2.5f, 20 + 2.0f / before_any},
      {"a visitor factor rounded up", 0, 21, 0, 3.5f, 20 + 4.0f / before_any},
      {"a negative home factor", 0, 4, -6, 0, 20 + -6.0f / before_any},
      {"late in the season", 16, 3, 4, 0, 20 + 4.0f / (0.33f * (6.0f + 17.0f - 16.0f))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Season season = rated_teams_without_games(c.last_week);
    season.home_factor[c.team] = c.home_factor;
    season.visitor_factor[c.team] = c.visitor_factor;
    const TeamTable power = power_factors(season, c.last_week);
    EXPECT_EQ(power[c.team], c.expected);
    EXPECT_EQ(power[c.team == 1 ? 2 : 1], 20);
  }
}

TEST(PowerFactors, CountTheWeeksUpToTheCurrentWeekOnly) {
  Season season = rated_teams_without_games(2);
  add_game(season, 1, 2, 1, 10, 30);  // week 1: team 1 beats team 2 at home, 30-10
  add_game(season, 3, 1, 4, 0, 50);   // week 3 is not entered: its stored points do not count
  const float divisor = 0.33f * (6.0f + 17.0f - 2.0f);
  const TeamTable power = power_factors(season, 2);
  EXPECT_EQ(power[1], 20 + 20.0f / divisor);
  EXPECT_EQ(power[2], 20 + -20.0f / divisor);
  for (int team = 3; team <= kTeams; ++team) EXPECT_EQ(power[team], 20) << team;
  // A current week past the entered ones counts what its weeks hold.
  const TeamTable with_week_3 = power_factors(season, 3);
  EXPECT_EQ(with_week_3[4], 20 + 50.0f / divisor);
}

TEST(PowerRanking, HighestFirstEqualFactorsInTeamOrderAndNotANumberLast) {
  Season season = rated_teams_without_games(0);
  season.league.teams = 6;
  TeamTable power{};
  power[1] = 20;
  power[2] = std::nanf("");
  power[3] = 25;
  power[4] = 20;
  power[5] = 27.5f;
  power[6] = 20;
  EXPECT_EQ(power_ranking(season, power), (std::vector<int>{5, 3, 1, 4, 6, 2}));
}

}  // namespace
}  // namespace tp
