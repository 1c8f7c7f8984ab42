// The standings' arithmetic: won-lost records over the entered weeks, point totals,
// and the order of a division.
#include "engine/standings.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/fixtures.h"
#include "support/games.h"

namespace tp {
namespace {

using testing::central_after_week_19;
using testing::east_after_week_5;

// Each case runs team_record on a hand-made season. What counts is a scheduled opponent in a week
// up to last_week, not the stored points: team 7's ten 0-0 games are ten ties, while team 8's
// stored 21s give no result at all.
TEST(TeamRecord, CountsTheEnteredWeeksPlayoffsIncludedAndNothingForAWeekOff) {
  struct Case {
    const char* what;
    Season season;
    int team;
    int won, lost, tied;
  };
  Season not_entered = testing::round_robin_after(0);
  // Team 1 hosts team 28 in week 1 of the round robin, so 35 to 0 would be a win if the week
  // counted; with last_week 0 it must not.
  not_entered.points[1][1] = 35;
  const Case cases[] = {
      {"wins, a loss and a tie, home and away", east_after_week_5(), 3, 3, 1, 1},
      {"wins with byes", east_after_week_5(), 2, 2, 0, 0},
      {"a loss away", east_after_week_5(), 1, 0, 1, 0},
      {"no game", east_after_week_5(), 4, 0, 0, 0},
      {"a bye with stale points, playoff weeks, a week not entered", central_after_week_19(), 6, 12, 1, 1},
      {"the other side of the same games", central_after_week_19(), 15, 1, 12, 1},
      {"ten ties", central_after_week_19(), 7, 0, 0, 10},
      {"points stored without a game", central_after_week_19(), 8, 0, 0, 0},
      {"points of a week not entered", not_entered, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TeamRecord record = team_record(c.season, c.team);
    EXPECT_EQ(record.won, c.won);
    EXPECT_EQ(record.lost, c.lost);
    EXPECT_EQ(record.tied, c.tied);
  }
}

TEST(DivisionStanding, OrdersByWinsMinusLossesWithLowerNumberFirstOnEqualDifference) {
  const Season season = east_after_week_5();
  const std::vector<TeamStanding> standing = division_standing(season, season.league.divisions[0]);
  std::vector<int> order;
  for (const TeamStanding& line : standing) order.push_back(line.team);
  // The differences are 3, 2, 2, 0 and -1. Teams 2 (2-0) and 3 (3-1-1) are level, so the lower
  // number leads although team 3 has more wins; team 4, without a game, stands above team 1, which
  // lost its only one.
  EXPECT_EQ(order, (std::vector<int>{5, 2, 3, 4, 1}));
  for (const TeamStanding& line : standing) {
    SCOPED_TRACE(line.team);
    const TeamRecord record = team_record(season, line.team);
    EXPECT_EQ(line.record.won, record.won);
    EXPECT_EQ(line.record.lost, record.lost);
    EXPECT_EQ(line.record.tied, record.tied);
  }
}

// Team 6 scores eleven times 10 and then 7 at home, which makes 117. Such small whole numbers add
// up exactly in a float, so plain equality is enough.
TEST(DivisionStanding, TotalsCountTheEnteredWeeksOnly) {
  struct Case {
    const char* what;
    Season season;
    int division;
    int team;
    float scored_at_home, allowed_at_home, scored_away, allowed_away;
  };
  const Case cases[] = {
      {"home and away", east_after_week_5(), 0, 3, 68, 30, 24, 27},
      {"home only", east_after_week_5(), 0, 5, 30, 0, 0, 0},
      // Week 20's 99 is not entered yet.
      {"playoff weeks in, a week not entered out", central_after_week_19(), 1, 6, 117, 7, 3, 3},
      {"points stored without a game", central_after_week_19(), 1, 8, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this count a team missing from its division would pass, since none of the checks in
    // the loop would run.
    int found = 0;
    for (const TeamStanding& line : division_standing(c.season, c.season.league.divisions[static_cast<size_t>(c.division)])) {
      if (line.team != c.team) continue;
      ++found;
      EXPECT_EQ(line.totals.scored_at_home, c.scored_at_home);
      EXPECT_EQ(line.totals.allowed_at_home, c.allowed_at_home);
      EXPECT_EQ(line.totals.scored_away, c.scored_away);
      EXPECT_EQ(line.totals.allowed_away, c.allowed_away);
    }
    EXPECT_EQ(found, 1);
  }
}

}  // namespace
}  // namespace tp
