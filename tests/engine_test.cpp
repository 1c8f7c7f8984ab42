#include "engine/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "season/numbers.h"
#include "season/season_file.h"
#include "support/fixtures.h"
#include "support/games.h"

namespace tp {
namespace {

using testing::add_game;

// A season with no games at all: every team has a bye every week until a test schedules one.
Season empty_season() { return testing::rated_teams_without_games(); }

// The round robin with ratings, factors and scores of a believable season, some ratings
// near 0 so that the floor comes into play.
Season varied_season(unsigned seed) {
  Season season = testing::round_robin_season();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> rating(0, 34), points(0, 45), factor(-8, 10), coin(0, 3);
  for (int t = 1; t <= kTeams; ++t) {
    season.rating[t] = static_cast<float>(rating(random));
    if (coin(random) == 0) season.rating[t] = static_cast<float>(coin(random));  // 0..3
    season.home_factor[t] = static_cast<float>(factor(random)) / 2.0f;  // halves included
    season.visitor_factor[t] = static_cast<float>(factor(random)) / 2.0f;
    for (int w = 1; w <= kWeeks; ++w) season.points[t][w] = static_cast<float>(points(random));
  }
  // A few byes and an untouched 0-0 game.
  for (int w : {6, 11}) testing::give_week_off(season, w, 3);
  int opponent = static_cast<int>(std::fabs(season.schedule[7][9]));
  season.points[7][9] = 0;
  season.points[opponent][9] = 0;
  season.last_week = 21;
  return season;
}

// --- Team statistics -------------------------------------------------------------------

TEST(TeamStatistics, HomeFigureKeepsItsFractionAwayFigureIsWhole) {
  Season season = empty_season();
  add_game(season, 1, 6, 5, 10, 24);
  add_game(season, 2, 7, 5, 24, 17);
  add_game(season, 3, 5, 8, 7, 10);  // away: 7 - 10
  add_game(season, 4, 5, 9, 10, 14);  // away: 10 - 14, total away net -7
  TeamStats stats = team_statistics(season, 5, 5);
  EXPECT_FLOAT_EQ(stats.scored_at_home, 41);
  EXPECT_FLOAT_EQ(stats.allowed_at_home, 34);
  EXPECT_EQ(stats.home_games, 2);
  EXPECT_FLOAT_EQ(stats.home_net, 7);
  EXPECT_FLOAT_EQ(stats.home_net_per_game, 3.5f);
  EXPECT_FLOAT_EQ(stats.scored_away, 17);
  EXPECT_FLOAT_EQ(stats.allowed_away, 24);
  EXPECT_EQ(stats.away_games, 2);
  EXPECT_EQ(stats.away_net, -7);
  EXPECT_EQ(stats.away_net_per_game, -4);  // -3.5 goes to the even -4
}

TEST(TeamStatistics, AwayFigureRoundsHalvesToEven) {
  struct Case { float net_first, net_second; int16_t away_net_per_game; };
  for (auto [first, second, away_net_per_game] : {Case{4, 3, 4}, {3, 2, 2}, {-3, -2, -2}, {7, 0, 4}, {-1, 0, -0}}) {
    Season season = empty_season();
    add_game(season, 1, 1, 2, 10 + first, 10);
    add_game(season, 2, 1, 3, 10 + second, 10);
    EXPECT_EQ(team_statistics(season, 1, 3).away_net_per_game, away_net_per_game) << first << " " << second;
  }
}

TEST(TeamStatistics, NetPointsAreRoundedDown) {
  Season season = empty_season();
  add_game(season, 1, 2, 1, 3, 10.5f);  // home net 7.5 -> 7
  add_game(season, 2, 1, 3, 3.5f, 10);  // away net -6.5 -> -7
  TeamStats stats = team_statistics(season, 1, 3);
  EXPECT_FLOAT_EQ(stats.home_net, 7);
  EXPECT_EQ(stats.away_net, -7);
  EXPECT_EQ(stats.away_net_per_game, -7);
}

TEST(TeamStatistics, WithoutGamesTheFactorsStandIn) {
  struct Case { float home_factor, visitor_factor; int16_t away_net_per_game; };
  for (auto [home_factor, visitor_factor, away_net_per_game] : {Case{2.5f, 2.5f, 2}, {-1.25f, 3.5f, 4}, {0, -2.5f, -2}, {1, 0.4f, 0}}) {
    Season season = testing::round_robin_season();
    season.home_factor[4] = home_factor;
    season.visitor_factor[4] = visitor_factor;
    for (float limit : {1.0f, 0.0f, -3.0f, 1.5f}) {
      TeamStats stats = team_statistics(season, 4, limit);
      EXPECT_EQ(stats.home_games + stats.away_games, 0) << limit;
      EXPECT_FLOAT_EQ(stats.home_net_per_game, home_factor);
      EXPECT_EQ(stats.away_net_per_game, away_net_per_game) << visitor_factor;
    }
  }
}

TEST(TeamStatistics, CountsWeeksUpToTheLimitMinusOne) {
  Season season = testing::round_robin_season();
  for (int w = 1; w <= kWeeks; ++w)
    for (int t = 1; t <= kTeams; ++t) season.points[t][w] = static_cast<float>(t + w);
  auto games = [&](float limit) {
    TeamStats stats = team_statistics(season, 1, limit);
    return stats.home_games + stats.away_games;
  };
  EXPECT_EQ(games(2), 1);
  EXPECT_EQ(games(8), 7);
  EXPECT_EQ(games(7.5f), 6);  // w <= 6.5
  EXPECT_EQ(games(8.0f), 7);
  EXPECT_EQ(games(22), 21);
  EXPECT_EQ(games(40), 21);  // the table ends at week 21
  EXPECT_EQ(games(1.9f), 0);
  TeamStats half = team_statistics(season, 1, 7.5f), whole_limit = team_statistics(season, 1, 7);
  EXPECT_FLOAT_EQ(half.scored_at_home, whole_limit.scored_at_home);
  EXPECT_FLOAT_EQ(half.allowed_away, whole_limit.allowed_away);
}

TEST(TeamStatistics, ByesChangeNothingAndUnplayedGamesCountAsNilNil) {
  Season season = empty_season();
  add_game(season, 1, 2, 1, 7, 21);
  add_game(season, 3, 3, 1, 6, 10);
  season.last_week = 6;
  add_game(season, 7, 4, 1);  // not yet played: 0-0
  add_game(season, 8, 5, 1);
  TeamStats played = team_statistics(season, 1, 7);
  EXPECT_EQ(played.home_games, 2);
  EXPECT_FLOAT_EQ(played.home_net_per_game, 9);
  TeamStats later = team_statistics(season, 1, 9);
  EXPECT_EQ(later.home_games, 4);
  EXPECT_FLOAT_EQ(later.home_net_per_game, 4.5f);
}

TEST(TeamStatistics, ChangesNothing) {
  Season season = varied_season(3);
  Season before = season;
  for (int t = 1; t <= kTeams; ++t) team_statistics(season, t, 22);
  predict(season, 1, 9, 9);
  EXPECT_EQ(season.rating, before.rating);
  EXPECT_EQ(season.points, before.points);
}

// --- Game prediction -------------------------------------------------------------------

struct PredictionCase {
  const char* name;
  Season season;
  int team, week;
  float limit;
  int16_t signed_opponent;
  float signed_margin, margin;
};

std::vector<PredictionCase> prediction_cases() {
  std::vector<PredictionCase> cases;
  {
    // Week 3: home 20 + 0.5 * 3 = 21.5, visitor 18 + 0.5 * 2 = 19.
    Season season = empty_season();
    add_game(season, 3, 11, 10);
    season.rating[10] = 20, season.home_factor[10] = 3, season.visitor_factor[10] = 9;
    season.rating[11] = 18, season.visitor_factor[11] = 2, season.home_factor[11] = 9;
    cases.push_back({"early home side", season, 10, 3, 3, 11, 2.5f, 2.5f});
    cases.push_back({"early visitor side", season, 11, 3, 3, -10, -2.5f, 2.5f});
  }
  {
    // Week 6: home 20 + 0.5 * 1.2 = 20.6 against visitor 21 + 0: the raw -0.4 goes to the home team.
    Season season = empty_season();
    for (int w = 1; w <= 5; ++w) add_game(season, w, 14 + w, 1, 10, w == 1 ? 16 : 10);  // 6 net in 5
    season.rating[1] = 20;
    season.rating[2] = 21;
    season.visitor_factor[2] = 7;  // no away game yet would use it; give team 2 one even away game
    add_game(season, 2, 2, 20, 13, 13);
    add_game(season, 6, 2, 1);
    cases.push_back({"tie-break home side", season, 1, 6, 6, 2, 1, 1});
    cases.push_back({"tie-break visitor side", season, 2, 6, 6, -1, -1, 1});
  }
  {
    // Equal unweighted figures: the home team wins the tie-break.
    Season season = empty_season();
    add_game(season, 2, 9, 4);
    season.home_factor[4] = 3, season.visitor_factor[9] = 3;
    cases.push_back({"equal factors home", season, 4, 2, 2, 9, 1, 1});
    cases.push_back({"equal factors visitor", season, 9, 2, 2, -4, -1, 1});
    Season later = season;
    add_game(later, 7, 9, 4);
    later.home_factor[4] = 2, later.visitor_factor[9] = 2.4f;  // no games before: home_net_per_game 2, away_net_per_game 2
    cases.push_back({"equal figures later", later, 9, 7, 7, -4, -1, 1});
  }
  {
    // Week 21: no site share; the tie-break still looks at home_net_per_game and away_net_per_game. A margin of exactly 1 stands,
    // 0.999 is tie-broken (here towards the visitor, whose away_net_per_game 5 beats home_net_per_game 0).
    Season season = empty_season();
    add_game(season, 21, 13, 12);
    season.home_factor[12] = 0, season.visitor_factor[13] = 5;
    season.rating[12] = 21, season.rating[13] = 20;
    cases.push_back({"exactly one", season, 12, 21, 21, 13, 1, 1});
    season.rating[12] = 20.999f;
    cases.push_back({"just under one", season, 12, 21, 21, 13, -1, 1});
    season.rating[12] = 30;
    season.home_factor[12] = 8;
    cases.push_back({"neutral site", season, 13, 21, 21, -12, -10, 10});
  }
  {
    // Early weeks: 0.999 is tie-broken too (visitor_factor 0.002 beats home_factor 0).
    Season season = empty_season();
    add_game(season, 1, 7, 6);
    season.rating[6] = 20, season.rating[7] = 19, season.visitor_factor[7] = 0.002f;
    cases.push_back({"early just under one", season, 6, 1, 1, 7, -1, 1});
  }
  {
    // Week 4 uses the factors although games were played; week 5 uses home_net_per_game and away_net_per_game.
    Season season = empty_season();
    for (int w = 1; w <= 3; ++w) add_game(season, w, 20 + w, 8, 10, 20);  // home_net_per_game 10
    add_game(season, 4, 15, 8);
    add_game(season, 5, 15, 8);
    season.rating[8] = 20, season.home_factor[8] = -4;
    season.rating[15] = 15, season.visitor_factor[15] = 3;  // no away games: away_net_per_game 3
    cases.push_back({"week 4 factors", season, 8, 4, 4, 15, 1.5f, 1.5f});    // 18 - 16.5
    cases.push_back({"week 5 statistics", season, 8, 5, 4, 15, 8.5f, 8.5f});  // 25 - 16.5
    cases.push_back({"week 5 limit 1", season, 8, 5, 1, 15, 1.5f, 1.5f});     // home_net_per_game = home_factor
  }
  {
    Season season = empty_season();
    cases.push_back({"bye", season, 3, 5, 5, 0, 0, 0});
  }
  return cases;
}

TEST(GamePrediction, WorkedCases) {
  for (const PredictionCase& c : prediction_cases()) {
    Prediction p = predict(c.season, c.team, c.week, c.limit);
    EXPECT_EQ(p.signed_opponent, c.signed_opponent) << c.name;
    EXPECT_EQ(p.opponent, std::abs(c.signed_opponent)) << c.name;
    if (c.signed_opponent == 0) continue;
    EXPECT_FLOAT_EQ(p.signed_margin, c.signed_margin) << c.name;
    EXPECT_FLOAT_EQ(p.margin, c.margin) << c.name;
  }
}

TEST(GamePrediction, MarginKeepsItsFraction) {
  Season season = empty_season();
  add_game(season, 2, 2, 1);
  season.rating[1] = 23.5f;
  EXPECT_FLOAT_EQ(predict(season, 1, 2, 2).margin, 3.5f);
}

TEST(GamePrediction, OutsideTheTablesThereIsNoGame) {
  Season season = testing::round_robin_season();
  for (auto [team, week] : {std::pair{0, 5}, {29, 5}, {1, 0}, {1, 22}, {-1, -1}}) {
    EXPECT_EQ(predict(season, team, week, static_cast<float>(week)).signed_opponent, 0) << team << " " << week;
  }
  season.schedule[1][5] = 40;  // a corrupt entry is no game rather than a read past the table
  EXPECT_EQ(predict(season, 1, 5, 5).signed_opponent, 0);
}

TEST(GamePrediction, EitherSideOfEveryGameAgrees) {
  for (unsigned seed : {1u, 2u, 3u}) {
    Season season = varied_season(seed);
    for (int week = 1; week <= kWeeks; ++week) {
      for (float limit : {static_cast<float>(week), 1.0f, 9.0f, 7.5f, 22.0f}) {
        for (int team = 1; team <= kTeams; ++team) {
          Prediction mine = predict(season, team, week, limit);
          if (mine.signed_opponent == 0) continue;
          Prediction theirs = predict(season, mine.opponent, week, limit);
          ASSERT_EQ(theirs.signed_opponent, mine.signed_opponent > 0 ? -team : team) << team << " week " << week;
          EXPECT_EQ(theirs.signed_margin, -mine.signed_margin) << team << " week " << week << " limit " << limit;
          EXPECT_EQ(theirs.margin, mine.margin);
          EXPECT_GE(mine.margin, 1.0f);
          EXPECT_EQ(mine.margin, std::fabs(mine.signed_margin));
        }
      }
    }
  }
}

// --- Change scale and strength update --------------------------------------------------

TEST(ChangeScale, BandsOfThirteen) {
  struct Case { float variance; int week; float change; };
  for (auto [variance, week, change] :
       {Case{0, 3, 0}, {12.5f, 8, 0}, {-12.5f, 8, 0}, {12.6f, 8, 1}, {13.5f, 8, 1}, {-13.5f, 8, -1},
        {25.5f, 8, 2}, {-25.5f, 8, -2}, {38.5f, 8, 2}, {39, 8, 3}, {51.4f, 8, 3}, {52, 5, 4}, {52, 6, 3},
        {-55, 3, -4}, {-55, 8, -3}, {99, 1, 4}, {-99, 21, -3}, {17, 2, 1}, {-42, 9, -3}}) {
    EXPECT_EQ(rating_change(variance, week), change) << variance << " week " << week;
  }
}

TEST(StrengthUpdate, WorkedCases) {
  struct Case {
    const char* name;
    int week;
    float host_rating, visitor_rating, host_points, visitor_points;
    float host_after, visitor_after;
    float host_HF = 0, visitor_VF = 0;
  };
  // Without factors signed_margin from the host's side is the rating difference (at least 1).
  for (const Case& c : {
           Case{"margin 3, win by 20", 2, 23, 20, 27, 7, 24, 19},
           Case{"margin 7, lose 0-35", 3, 27, 20, 0, 35, 24, 23},
           Case{"margin 10, lose by 45, early", 3, 30, 20, 0, 45, 26, 24},
           Case{"margin 10, lose by 45, later", 8, 30, 20, 0, 45, 27, 23},
           Case{"margin 10, lose by 45, week 5", 5, 30, 20, 0, 45, 26, 24},  // variance -55: still up to 4
           Case{"margin 10, lose by 45, week 6", 6, 30, 20, 0, 45, 27, 23},  // from here up to 3
           Case{"floor at 0", 2, 2, 2, 0, 42, 0, 5},  // tie-break signed_margin +1: variance -43 -> -3
           Case{"untouched game is a tie", 2, 40, 20, 0, 0, 39, 21},  // variance = -signed_margin = -20
           Case{"within the band", 2, 20, 20, 13, 0, 20, 20},  // variance = 12
           Case{"already at 0", 2, 0, 0, 0, 30, 0, 2},  // tie-break signed_margin +1: variance -31 -> -2, cut to 0
           // 13.5 points is a margin of 14 (half to even): variance 13. Unrounded it would be 12.5, no change.
           Case{"points to a whole margin", 2, 20, 20, 13.5f, 0, 21, 19},
           // signed_margin 20 + 3 - (20 - 1) = 4, variance -14; without the factors signed_margin 1 and variance -11 would change nothing.
           Case{"factors early", 2, 20, 20, 0, 10, 19, 21, 6, -2},
           // No site share: signed_margin 4, variance 13; with the factors signed_margin 8 and variance 9 would change nothing.
           Case{"neutral site", 21, 24, 20, 17, 0, 25, 19, 6, -2},
       }) {
    Season season = empty_season();
    add_game(season, c.week, 2, 1, c.visitor_points, c.host_points);
    season.rating[1] = c.host_rating;
    season.rating[2] = c.visitor_rating;
    season.home_factor[1] = c.host_HF;
    season.visitor_factor[2] = c.visitor_VF;
    season.last_week = c.week - 1;
    std::vector<int> shown;
    auto after = updated_ratings(season, c.week, [&](int team) { shown.push_back(team); });
    EXPECT_FLOAT_EQ(after[1], c.host_after) << c.name;
    EXPECT_FLOAT_EQ(after[2], c.visitor_after) << c.name;
    EXPECT_EQ(shown, (std::vector<int>{1, 2})) << c.name;
    for (int t = 3; t <= kTeams; ++t) EXPECT_EQ(after[t], season.rating[t]) << c.name;
  }
}

TEST(StrengthUpdate, UsesTheRatingsFromBeforeTheUpdate) {
  // Both sides see signed_margin +-1 from the old ratings; had team 1's new 23 been used, team 2 would
  // see signed_margin -3 and lose only 2.
  Season season = empty_season();
  add_game(season, 1, 2, 1, 0, 40);
  auto after = updated_ratings(season, 1);
  EXPECT_FLOAT_EQ(after[1], 23);  // variance 39
  EXPECT_FLOAT_EQ(after[2], 17);
  EXPECT_FLOAT_EQ(season.rating[1], 20);
}

TEST(StrengthUpdate, UpdatesEveryGameOfTheWeekOnItsOwn) {
  Season season = empty_season();
  add_game(season, 3, 7, 3, 35, 0);  // signed_margin 6 for 3: variance -41 -> -3
  season.rating[3] = 26;
  add_game(season, 3, 2, 9, 14, 14);  // signed_margin 1 for 9: variance -1, no change
  add_game(season, 3, 12, 4, 0, 30);  // signed_margin -20 for 4: variance 50 -> +3
  season.rating[4] = 1;
  season.rating[12] = 21;
  season.last_week = 2;
  std::vector<int> shown;
  auto after = updated_ratings(season, 3, [&](int team) { shown.push_back(team); });
  EXPECT_EQ(shown, (std::vector<int>{2, 3, 4, 7, 9, 12}));
  TeamTable expected = season.rating;
  expected[3] = 23, expected[7] = 23;
  expected[4] = 4, expected[12] = 18;
  EXPECT_EQ(after, expected);
}

TEST(StrengthUpdate, StatisticsLeaveTheClosedWeekOut) {
  Season season = empty_season();
  for (int w = 1; w <= 5; ++w) add_game(season, w, 10 + w, 1, 0, 30);  // home_net_per_game 30 over weeks 1-5
  add_game(season, 6, 2, 1, 0, 54);
  // Week 7 already holds points (typed ahead): they do not count either.
  add_game(season, 7, 2, 1, 0, 60);
  // The limit follows the week updated, whatever last_week says.
  for (int last_week : {5, 21}) {
    season.last_week = last_week;
    // signed_margin = 20 + 15 - 20 = 15 and variance = 39: +3. Counting week 6 itself would give signed_margin 17 and +2.
    auto after = updated_ratings(season, 6);
    EXPECT_FLOAT_EQ(after[1], 23) << last_week;
    EXPECT_FLOAT_EQ(after[2], 17) << last_week;
  }
}

TEST(StrengthUpdate, OutsideTheTablesNothingMoves) {
  Season season = varied_season(5);
  int calls = 0;
  for (int week : {0, 22, -1}) {
    EXPECT_EQ(updated_ratings(season, week, [&](int) { ++calls; }), season.rating);
  }
  EXPECT_EQ(calls, 0);
}

// The opponent of team team in week week, 0 for a week off; read from the schedule itself.
int opponent_of(const Season& season, int team, int week) { return std::abs(round_half_even(season.schedule[team][week])); }

void expect_equal_and_opposite_changes(const Season& season, const std::string& label) {
  for (int week = 1; week <= kWeeks; ++week) {
    auto after = updated_ratings(season, week);
    for (int team = 1; team <= kTeams; ++team) {
      const int other = opponent_of(season, team, week);
      if (other == 0) {
        EXPECT_EQ(after[team], season.rating[team]) << label << " bye " << team << " week " << week;
        continue;
      }
      float mine = after[team] - season.rating[team];
      float theirs = after[other] - season.rating[other];
      EXPECT_GE(after[team], 0.0f);
      EXPECT_LE(std::fabs(mine), 4.0f);
      if (week >= 6) {
        EXPECT_LE(std::fabs(mine), 3.0f);
      }
      if (after[team] == 0 || after[other] == 0) {
        // The floor cut the loser's change; the winner's stands in full.
        float gain = std::max(mine, theirs), loss = std::min(mine, theirs);
        EXPECT_GE(gain, 0.0f) << label;
        EXPECT_LE(-loss, gain) << label;
        continue;
      }
      EXPECT_EQ(mine, -theirs) << label << " team " << team << " week " << week;
    }
  }
}

TEST(StrengthUpdate, BothTeamsOfAGameMoveEquallyAndOppositely) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) expect_equal_and_opposite_changes(varied_season(seed), "seed");
}

TEST(StrengthUpdate, FloorCutsOnlyTheLoser) {
  // The season's low ratings reach the floor; the worked cases pin the cut itself.
  Season season = varied_season(7);
  expect_equal_and_opposite_changes(season, "seed 7");
  int cut = 0;
  for (int week = 1; week <= kWeeks; ++week) {
    auto after = updated_ratings(season, week);
    for (int team = 1; team <= kTeams; ++team) {
      const int other = opponent_of(season, team, week);
      if (other == 0) continue;
      // The winner gained more than the loser had: the loser stops at exactly 0.
      if (after[other] - season.rating[other] > season.rating[team]) {
        EXPECT_EQ(after[team], 0.0f) << "team " << team << " week " << week;
        ++cut;
      }
    }
  }
  EXPECT_GT(cut, 0);
}

// The season with every game of week week decided `beyond` points better for the host than
// its prediction, rounded to a whole number of points.
Season results_off_the_prediction(Season season, int week, int beyond) {
  for (int host = 1; host <= kTeams; ++host) {
    const Prediction p = predict(season, host, week, static_cast<float>(week));
    if (p.signed_opponent <= 0) continue;
    season.points[host][week] = static_cast<float>(70 + round_half_even(p.signed_margin) + beyond);
    season.points[p.opponent][week] = 70;
  }
  return season;
}

TEST(StrengthUpdate, OnlyResultsWellAwayFromThePredictionMoveRatings) {
  for (unsigned seed : {1u, 2u, 3u}) {
    const Season base = varied_season(seed);
    for (int week = 1; week <= kWeeks; ++week) {
      // Up to 12 points off, nothing moves; from 14 on, the side that did better gains.
      for (int beyond : {0, 1, -1, 12, -12, 14, -14, 40, -40}) {
        const Season season = results_off_the_prediction(base, week, beyond);
        auto after = updated_ratings(season, week);
        for (int host = 1; host <= kTeams; ++host) {
          if (season.schedule[host][week] <= 0) continue;
          const int visitor = opponent_of(season, host, week);
          const int better = beyond > 0 ? host : visitor, worse = beyond > 0 ? visitor : host;
          const float gain = after[better] - season.rating[better];
          const float loss = season.rating[worse] - after[worse];
          const std::string where =
              "seed " + std::to_string(seed) + " week " + std::to_string(week) + " beyond " + std::to_string(beyond);
          if (std::abs(beyond) <= 12) {
            EXPECT_EQ(gain, 0.0f) << where;
            EXPECT_EQ(loss, 0.0f) << where;
          } else {
            EXPECT_GE(gain, 1.0f) << where;
            EXPECT_TRUE(loss >= 1.0f || after[worse] == 0.0f) << where << " loss " << loss;
          }
        }
      }
    }
  }
}

TEST(StrengthUpdate, ShippedSeasonProperties) {
  Season season = load_season(testing::shipped_data());
  expect_equal_and_opposite_changes(season, "shipped");
  for (int week = 1; week <= kWeeks; ++week) {
    for (int team = 1; team <= kTeams; ++team) {
      Prediction mine = predict(season, team, week, season.last_week + 1);
      if (mine.signed_opponent == 0) continue;
      Prediction theirs = predict(season, mine.opponent, week, season.last_week + 1);
      EXPECT_EQ(theirs.signed_margin, -mine.signed_margin);
      EXPECT_EQ(theirs.margin, mine.margin);
    }
  }
}

}  // namespace
}  // namespace tp
