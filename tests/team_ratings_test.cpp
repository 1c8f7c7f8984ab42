// The team ratings page: power factors, ranking, comments, the two columns.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "support/fixtures.h"
#include "support/games.h"
#include "support/team_screens_shapes.h"
#include "views/views.h"

namespace tp {
namespace {

using testing::ScreenHarness;
using testing::add_game;
using testing::rated_teams_without_games;
using testing::row_of;
using testing::text_at;
using testing::trimmed_row;

// A home factor that gives a team of the rating without games exactly `excess` over it
// (found by stepping through neighbouring floats, as the sums are single precision).
float home_factor_giving(float excess, float rating, int last_week) {
  // The divisor shrinks as weeks are entered, so the same factor weighs more later: 0.33 * 23 =
  // 7.59 before week 1, 0.33 * 22 = 7.26 after it and 0.33 * 21 = 6.93 after week 2.
  const float divisor = 0.33f * (6.0f + 17.0f - last_week);
  // The rating has to be added and taken off again: the sum is rounded at the rating's size, so
  // the difference can miss the wanted excess by a few low bits.
  auto gives = [&](float factor) { return (rating + factor / divisor) - rating == excess; };
  float up = excess * divisor;
  float down = up;
  // The first pass tries the algebraic start itself, such as 10 * 7.26 = 72.6; later passes try
  // one neighbour above and one below. The limit ends the search when rounding leaves no solution
  // close by.
  for (int step = 0; step < 64; ++step) {
    if (gives(up)) return up;
    if (gives(down)) return down;
    up = std::nextafter(up, INFINITY);
    down = std::nextafter(down, -INFINITY);
  }
  ADD_FAILURE() << "no home factor gives an excess of " << excess;
  return 0;
}

// The comment beside a team, from whichever half of the page it stands in.
std::string comment_of(const Screen& screen, const std::string& name) {
  // The scan covers the 14 rows of a 28-team page. Padding to ten cells keeps TEAM1 from matching
  // TEAM10; a name longer than ten would wrap the unsigned subtraction, so callers must pass short
  // names.
  for (int row = 6; row <= 19; ++row) {
    std::string padded = name + std::string(10 - name.size(), ' ');
    // The comment field is 11 cells wide, the length of "Very Strong", so shorter comments come
    // back with trailing blanks that the caller trims.
    if (text_at(screen, row, 9, 10) == padded) return text_at(screen, row, 28, 11);
    if (text_at(screen, row, 46, 10) == padded) return text_at(screen, row, 65, 11);
  }
  return "(not listed)";
}

std::string trim(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

TEST(TeamRatings, BeforeAnyScoresRanksByRatingAndFactorsWithEqualFactorsInTeamOrder) {
  Season season = rated_teams_without_games(0);
  season.rating[3] = 27;
  season.home_factor[3] = 4.554f;  // 27.6 -> 28
  season.rating[9] = 27;
  season.home_factor[9] = 3.036f;  // 27.4 -> 27
  season.rating[5] = 25;  // 5 and 12 are equal: number order
  season.rating[12] = 25;
  season.visitor_factor[20] = 2.5f;  // rounds to 2: 20.26
  // The factor is rounded before the division, and this team shows it: 4 / 7.59 adds 0.53 and
  // displays 21, while 3.5 / 7.59 would add 0.46 and display 20.
  season.visitor_factor[21] = 3.5f;  // rounds to 4: 20.53

  ScreenHarness harness(season);
  // No key is queued, so run gives false with the page still up; a typed key, as in the
  // entered-weeks test below, makes it give true.
  EXPECT_FALSE(harness.run(team_ratings));
  const Screen& page = harness.shown();

  EXPECT_EQ(text_at(page, 1, 27, 27), " TEAM RATINGS After Week 0 ");
  EXPECT_EQ(trimmed_row(page, 3),
            std::string(5, ' ') + "               POWER    OVERALL                     POWER    OVERALL");
  EXPECT_EQ(trimmed_row(page, 4),
            std::string(5, ' ') + "#  TEAM       FACTOR  PERFORMANCE    #  TEAM       FACTOR  PERFORMANCE");
  EXPECT_EQ(trimmed_row(page, 5), "    " + std::string(71, '-'));

  // Ranking goes by the unrounded factor: team 20 at 20.26 stands before team 1 at exactly 20,
  // though both display 20. The rest, all equal, follow in number order.
  const std::vector<int> order = {3, 9, 5, 12, 21, 20, 1, 2, 4, 6, 7, 8, 10, 11,
                                  13, 14, 15, 16, 17, 18, 19, 22, 23, 24, 25, 26, 27, 28};
  const std::vector<std::string> left_power = {"28", "27", "25", "25", "21", "20", "20",
                                               "20", "20", "20", "20", "20", "20", "20"};
  for (int place = 1; place <= 14; ++place) {
    int left = order[place - 1];
    int right = order[place + 13];
    std::string place_text = std::to_string(place);
    EXPECT_EQ(trimmed_row(page, 5 + place),
              row_of({{7 - static_cast<int>(place_text.size()), place_text},
                       {9, "TEAM" + std::to_string(left)},
                       {22, left_power[place - 1]},
                       {28, "Ready To Go"},
                       {42, std::to_string(place + 14)},
                       {46, "TEAM" + std::to_string(right)},
                       {59, "20"},
                       {65, "Ready To Go"}}))
        << "place " << place;
  }
  EXPECT_EQ(trimmed_row(page, 20), "");
  EXPECT_EQ(text_at(page, 21, 1, 3), " \xB1\xB1");
  EXPECT_EQ(trimmed_row(page, 22), "");
  EXPECT_EQ(trimmed_row(page, 23), std::string(23, ' ') + "PRESS ANY KEY TO RETURN TO THE MENU");
}

// The cases sit on the thresholds themselves. An excess equal to one gets the lower comment: 10 is
// still Very Strong and 10.5 Awesome, -9.5 is Awful and -10 already Lame.
TEST(TeamRatings, CommentsFollowTheExcessWithStrictThresholds) {
  // One week has to be entered, because before week 1 the page shows Ready To Go for the teams
  // whatever their factor.
  const int last_week = 1;
  struct Case {
    float excess;
    float rating;  // high enough that the power factor lands on the excess exactly
    std::string comment;
  };
  const std::vector<Case> cases = {
      {10.5f, 20, "Awesome"}, {10, 20, "Very Strong"}, {6, 20, "Strong"},     {3, 20, "Good"},
      {1, 20, "As Expected"}, {0, 20, "As Expected"},  {-2, 20, "Struggling"}, {-4, 20, "Hurting"},
      {-6, 20, "Awful"},      {-9.5f, 40, "Awful"},    {-10, 40, "Lame"},      {-14, 40, "Lame"},
  };
  Season season = rated_teams_without_games(last_week);
  for (size_t i = 0; i < cases.size(); ++i) {
    season.rating[i + 1] = cases[i].rating;
    season.home_factor[i + 1] = home_factor_giving(cases[i].excess, cases[i].rating, last_week);
  }
  ScreenHarness harness(season);
  EXPECT_FALSE(harness.run(team_ratings));
  EXPECT_EQ(text_at(harness.shown(), 1, 27, 27), " TEAM RATINGS After Week 1 ");
  // Teams are looked up by name because the ranking mixes the cases: team 10 at 40 - 9.5 = 30.5
  // has the same power factor as team 1 at 20 + 10.5.
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(trim(comment_of(harness.shown(), "TEAM" + std::to_string(i + 1))), cases[i].comment)
        << "excess " << cases[i].excess;
  }
}

TEST(TeamRatings, PowerFactorsCountTheEnteredWeeksOnly) {
  Season season = rated_teams_without_games(2);
  add_game(season, 1, 2, 1, 10, 30);  // week 1: team 1 beats team 2 at home, 30-10
  add_game(season, 3, 1, 4, 0, 50);   // week 3 is not entered: its stored points do not count

  ScreenHarness harness(season);
  harness.keys.type("q");
  EXPECT_TRUE(harness.run(team_ratings));
  const Screen& page = harness.shown();
  // Team 1: 20 + 20 / 6.93; team 2: 20 - 20 / 6.93; everyone else exactly 20.
  EXPECT_EQ(trimmed_row(page, 6), row_of({{6, "1"}, {9, "TEAM1"}, {22, "23"}, {28, "Good"},
                                          {42, "15"}, {46, "TEAM16"}, {59, "20"}, {65, "As Expected"}}));
  EXPECT_EQ(trimmed_row(page, 7), row_of({{6, "2"}, {9, "TEAM3"}, {22, "20"}, {28, "As Expected"},
                                          {42, "16"}, {46, "TEAM17"}, {59, "20"}, {65, "As Expected"}}));
  // Team 2's 17.11 displays as 17, and its excess of -2.89 lies between -2 and -4, hence
  // Struggling; team 1's 2.89 lies between 1 and 3, hence Good.
  EXPECT_EQ(trimmed_row(page, 19), row_of({{5, "14"}, {9, "TEAM15"}, {22, "20"}, {28, "As Expected"},
                                           {42, "28"}, {46, "TEAM2"}, {59, "17"}, {65, "Struggling"}}));
}

TEST(TeamRatings, LongNamesAreCutBeforeThePowerFactor) {
  Season season = rated_teams_without_games(0);
  // With all factors equal, teams 1 and 15 head the two columns, so row 6 alone tests the cut in
  // both. Sixteen characters become ten, which keeps a gap before the power factor.
  season.team_name[1] = "ABCDEFGHIJKLMNOP";
  season.team_name[15] = "QRSTUVWXYZ123456";
  ScreenHarness harness(season);
  EXPECT_FALSE(harness.run(team_ratings));
  EXPECT_EQ(trimmed_row(harness.shown(), 6),
            row_of({{6, "1"}, {9, "ABCDEFGHIJ"}, {22, "20"}, {28, "Ready To Go"},
                     {42, "15"}, {46, "QRSTUVWXYZ"}, {59, "20"}, {65, "Ready To Go"}}));
}


// Whether one of the comments stands whole from `col`.
bool comment_stands_at(const Screen& screen, int row, int col) {
  for (const char* comment : {"Ready To Go", "Awesome", "Very Strong", "Strong", "Good", "As Expected", "Struggling",
                              "Hurting", "Awful", "Lame"}) {
    if (testing::stands_whole(screen, row, col, comment)) return true;
  }
  return false;
}

// A power factor of up to three digits in the cells `first`..`first + 2`, blanks around.
bool power_stands_at(const Screen& screen, int row, int first) {
  const std::string cells = text_at(screen, row, first - 1, 5);
  const size_t begin = cells.find_first_not_of(' ');
  const size_t end = cells.find_last_not_of(' ');
  // The npos test must come first, as blank cells leave nothing for substr to cut. For "  20 "
  // begin is 2 and end is 3; a blank between digits fails because it is not among the allowed
  // characters.
  return begin != std::string::npos && begin >= 1 && end <= 3 &&
         cells.substr(begin, end - begin + 1).find_first_not_of("-0123456789") == std::string::npos;
}

TEST(TeamRatings, EveryTeamOfEveryShapeRankedInTwoColumnsAboveTheFooter) {
  struct Layout {
    int teams, rows, bar;
  };
  // 28 teams as in 1992, and 26 a row shorter above the same bar; 30 keep an empty
  // row above the bar, moved to row 22; 31 and 32 fill rows 6-21, the bar right
  // under them.
  const Layout layouts[] = {{26, 13, 21}, {28, 14, 21}, {30, 15, 22}, {31, 16, 22}, {32, 16, 22}};
  for (const testing::Shape& shape : testing::kShapes) {
    for (int last_week : {0, 5, shape.regular_weeks + shape.playoff_weeks}) {
      SCOPED_TRACE(testing::shape_label(shape) + ", after week " + std::to_string(last_week));
      Layout layout{};
      // A team count missing from the table leaves the layout zeroed, and the assertion below
      // stops the test before rows are derived from it.
      for (const Layout& each : layouts) if (each.teams == shape.teams) layout = each;
      ASSERT_NE(layout.teams, 0);
      ScreenHarness harness(testing::shaped_season(shape, last_week));
      EXPECT_FALSE(harness.run(team_ratings));
      const Screen& page = harness.shown();
      EXPECT_EQ(trimmed_row(page, 4),
                std::string(5, ' ') + "#  TEAM       FACTOR  PERFORMANCE    #  TEAM       FACTOR  PERFORMANCE");
      std::vector<int> listed(static_cast<size_t>(shape.teams) + 1, 0);
      for (int place = 1; place <= shape.teams; ++place) {
        SCOPED_TRACE("place " + std::to_string(place));
        const bool left = place <= layout.rows;
        const int row = 5 + (left ? place : place - layout.rows);
        const std::string number = std::to_string(place);
        EXPECT_TRUE(testing::stands_whole(page, row, (left ? 7 : 44) - static_cast<int>(number.size()), number));
        const int name_col = left ? 9 : 46;
        // The order is not predicted here. Each place is compared with every name and the hits are
        // counted, so a team left out or listed twice shows up after the loop.
        for (int team = 1; team <= shape.teams; ++team) {
          if (testing::stands_whole(page, row, name_col, testing::full_width_name(team))) ++listed[team];
        }
        EXPECT_TRUE(power_stands_at(page, row, left ? 21 : 58));
        EXPECT_TRUE(comment_stands_at(page, row, left ? 28 : 65));
      }
      for (int team = 1; team <= shape.teams; ++team) {
        EXPECT_EQ(listed[team], 1) << "team " << team;
        EXPECT_EQ(testing::places_of(page, testing::full_width_name(team)).size(), 1u) << "team " << team;
      }
      // With 31 or 32 teams this starts at 6 + 16 = 22, the bar's own row, and checks nothing.
      for (int row = 6 + layout.rows; row < layout.bar; ++row) EXPECT_EQ(trimmed_row(page, row), "") << "row " << row;
      EXPECT_EQ(trimmed_row(page, layout.bar), testing::bar_row());
      EXPECT_EQ(trimmed_row(page, layout.bar + 1), "");
      EXPECT_EQ(trimmed_row(page, layout.bar + 2), std::string(23, ' ') + "PRESS ANY KEY TO RETURN TO THE MENU");
      EXPECT_TRUE(testing::fits_the_screen(page, layout.bar + 2));
    }
  }
}

TEST(TeamRatings, AnOddNumberOfTeamsLeavesTheLastRightRowEmpty) {
  ScreenHarness harness(testing::shaped_season(testing::league_of("2000", 31, 17, 4), 0));
  EXPECT_FALSE(harness.run(team_ratings));
  const Screen& page = harness.shown();
  // Sixteen places go left and fifteen right, so place 31 ends in row 20 and the right half of row
  // 21, columns 41 to 79, must stay blank.
  EXPECT_TRUE(testing::stands_whole(page, 21, 5, "16"));
  EXPECT_TRUE(testing::stands_whole(page, 20, 42, "31"));
  EXPECT_EQ(text_at(page, 21, 41, 39), std::string(39, ' '));
}

}  // namespace
}  // namespace tp
