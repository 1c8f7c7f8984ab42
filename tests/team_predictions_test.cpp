// The team predictions screen: the remaining weeks of one team, totals, footer place, browsing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/fixtures.h"
#include "support/games.h"
#include "views/views.h"

namespace tp {
namespace {

using testing::add_game;
using testing::rated_teams_without_games;
using testing::round_robin_after;
using testing::row_of;
using testing::bg_at;
using testing::fg_at;
using testing::text_at;
using testing::trimmed_row;

// A harness at the team predictions (menu choice 8).
struct TeamHarness : testing::MenuScreen {
  explicit TeamHarness(Season season) : MenuScreen(team_predictions, std::move(season)) {}
};

bool at_team_selection(const Screen& screen) {
  return text_at(screen, 1, 20, 37) == " View Predictions For A Certain Team " &&
         text_at(screen, 16, 26, 29) == "ENTER THE TEAM NUMBER (1-28) ";
}

std::string page_title(const Screen& screen) {
  std::string title = text_at(screen, 1, 25, 38);
  while (!title.empty() && title.back() == ' ') title.pop_back();
  return title;
}

TEST(TeamPredictions, NoRegularSeasonWeekLeftReturnsToTheMenuAtOnce) {
  TeamHarness harness(round_robin_after(17));
  EXPECT_TRUE(harness.run());
  EXPECT_EQ(harness.keys.frames_shown(), 0);
}

TEST(TeamPredictions, AfterTheRegularSeasonThePageHasNoRowsAndZeroTotals) {
  TeamHarness harness(round_robin_after(18));
  harness.keys.type("1\r");
  EXPECT_FALSE(harness.run());
  const Screen& page = harness.shown();
  EXPECT_EQ(page_title(page), " PREDICTIONS FOR TEAM1 (1)");
  EXPECT_EQ(trimmed_row(page, 6), row_of({{66, "0 WIN(S)"}}));
  EXPECT_EQ(trimmed_row(page, 7), row_of({{66, "0 LOSS(ES)"}}));
  EXPECT_EQ(text_at(page, 8, 1, 3), " \xB1\xB1");
  EXPECT_EQ(trimmed_row(page, 9), "");
  EXPECT_EQ(trimmed_row(page, 10), row_of({{24, "USE THE ARROW KEYS TO CHANGE TEAMS"}}));
  EXPECT_EQ(trimmed_row(page, 11), row_of({{30, "ANY OTHER KEY TO QUIT"}}));
}

TEST(TeamPredictions, RowsShowWinsAndLossesWithAwayMarkAndMarginRoundedDown) {
  Season season = rated_teams_without_games(12);
  season.RATING[1] = 25;
  add_game(season, 5, 6, 1);  // played: not predicted
  add_game(season, 13, 1, 2);  // win away by 5
  add_game(season, 14, 3, 1);
  season.RATING[3] = 28.5f;  // loss at home by 3.5 -> 3
  // week 15: a bye
  add_game(season, 16, 4, 1);
  season.RATING[4] = 25;  // equal: tie-break, home team by 1
  add_game(season, 17, 1, 5);
  season.RATING[5] = 30;  // loss away by 5

  TeamHarness harness(season);
  harness.keys.type("1\r");
  EXPECT_FALSE(harness.run());
  const Screen& page = harness.shown();
  EXPECT_EQ(page_title(page), " PREDICTIONS FOR TEAM1 (1)");
  EXPECT_EQ(fg_at(page, 1, 25), kBrightWhite);
  EXPECT_EQ(bg_at(page, 1, 25), kBlue);
  EXPECT_EQ(trimmed_row(page, 4),
            row_of({{17, "WEEK"}, {25, "WIN OVER"}, {37, "BY"}, {44, "LOSE TO"}, {56, "BY"}, {67, "TOTALS"}}));
  EXPECT_EQ(trimmed_row(page, 5), row_of({{17, "----   ----------- ----   ----------- ----"}, {65, "-----------"}}));
  EXPECT_EQ(trimmed_row(page, 6), row_of({{18, "13"}, {26, "TEAM2*"}, {38, "5"}, {66, "2 WIN(S)"}}));
  EXPECT_EQ(trimmed_row(page, 7), row_of({{18, "14"}, {44, "TEAM3"}, {57, "3"}, {66, "2 LOSS(ES)"}}));
  EXPECT_EQ(trimmed_row(page, 8), row_of({{18, "16"}, {26, "TEAM4"}, {38, "1"}}));
  EXPECT_EQ(trimmed_row(page, 9), row_of({{18, "17"}, {44, "TEAM5*"}, {57, "5"}}));
  // Four rows after a played week: row 10 empty, the footer from row 11 with its gap.
  EXPECT_EQ(trimmed_row(page, 10), "");
  EXPECT_EQ(text_at(page, 11, 1, 3), " \xB1\xB1");
  EXPECT_EQ(trimmed_row(page, 12), "");
  EXPECT_EQ(trimmed_row(page, 13), row_of({{24, "USE THE ARROW KEYS TO CHANGE TEAMS"}}));
  EXPECT_EQ(trimmed_row(page, 14), row_of({{30, "ANY OTHER KEY TO QUIT"}}));
}

TEST(TeamPredictions, TheFooterFollowsTheRowsAndHasNoGapBeforeWeekTwo) {
  struct Case {
    std::string name;
    float lastweek;
    std::vector<int> byes;  // team 1's weeks without a game
    int bar_row;
    bool gap;
  };
  const std::vector<Case> cases = {
      {"17 rows, none entered", 0, {}, 23, false},
      {"16 rows, week 1 entered", 1, {}, 23, false},
      {"15 rows, two weeks entered", 2, {}, 22, true},
      {"14 rows with a bye", 2, {9}, 21, true},
      {"one row", 16, {}, 8, true},
      {"no row", 16, {17}, 8, true},
      {"one row, none entered", 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Season season = round_robin_after(c.lastweek);
    for (int week : c.byes) testing::give_week_off(season, week, 1);
    TeamHarness harness(season);
    harness.keys.type("1\r");
    EXPECT_FALSE(harness.run());
    const Screen& page = harness.shown();
    EXPECT_EQ(text_at(page, c.bar_row, 1, 3), " \xB1\xB1");
    EXPECT_NE(text_at(page, c.bar_row - 1, 1, 3), " \xB1\xB1");
    int text_row = c.bar_row + (c.gap ? 2 : 1);
    if (c.gap) {
      EXPECT_EQ(trimmed_row(page, c.bar_row + 1), "");
    }
    EXPECT_EQ(trimmed_row(page, text_row), row_of({{24, "USE THE ARROW KEYS TO CHANGE TEAMS"}}));
    EXPECT_EQ(trimmed_row(page, text_row + 1), row_of({{30, "ANY OTHER KEY TO QUIT"}}));
  }
}

TEST(TeamPredictions, ArrowsWrapAroundTheTwentyEightTeams) {
  struct Case {
    std::string typed;
    int scan;           // 0: a plain "x"
    std::string title;  // empty: back at the team selection
    float curteam;
  };
  const std::vector<Case> cases = {
      {"1", scan::kUp, " PREDICTIONS FOR TEAM28 (28)", 28},
      {"1", scan::kLeft, " PREDICTIONS FOR TEAM28 (28)", 28},
      {"28", scan::kDown, " PREDICTIONS FOR TEAM1 (1)", 1},
      {"28", scan::kRight, " PREDICTIONS FOR TEAM1 (1)", 1},
      {"9", scan::kDown, " PREDICTIONS FOR TEAM10 (10)", 10},
      {"10", scan::kUp, " PREDICTIONS FOR TEAM9 (9)", 9},
      {"5", 0, "", 5},
      {"5", scan::kF1, "", 5},
      // A typed fraction: the page shows the nearest team, the arrows step from the value.
      {"3.5", scan::kDown, " PREDICTIONS FOR TEAM4 (4)", 4.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed + " then key " + std::to_string(c.scan));
    TeamHarness harness(round_robin_after(3));
    harness.keys.type(c.typed + "\r");
    if (c.scan == 0) harness.keys.type("x");
    else harness.keys.extended(c.scan);
    EXPECT_FALSE(harness.run());
    if (c.title.empty()) {
      EXPECT_TRUE(at_team_selection(harness.shown())) << testing::screen_text(harness.shown());
    } else {
      EXPECT_EQ(page_title(harness.shown()), c.title);
    }
    EXPECT_EQ(harness.program.session.CURTEAM, c.curteam);
  }
}

TEST(TeamPredictions, AnEmptyAnswerOrZeroReturnsToTheMenuAndOutOfRangeStartsOver) {
  for (std::string typed : {"\r", "0\r", "29\r0\r", "-1\r\r"}) {
    SCOPED_TRACE(typed);
    TeamHarness harness(round_robin_after(3));
    harness.keys.type(typed);
    EXPECT_TRUE(harness.run());
  }
}

TEST(TeamPredictions, LongNamesAreCutSoTheMarginStaysInPlace) {
  Season season = rated_teams_without_games(15);
  add_game(season, 16, 1, 2);
  season.RATING[1] = 30;
  season.TEAMNAME[2] = "ABCDEFGHIJKLMN";
  TeamHarness harness(season);
  harness.keys.type("1\r");
  EXPECT_FALSE(harness.run());
  EXPECT_EQ(trimmed_row(harness.shown(), 6), row_of({{18, "16"}, {26, "ABCDEFGHIJ*"}, {37, "10"}, {66, "1 WIN(S)"}}));
}

}  // namespace
}  // namespace tp
