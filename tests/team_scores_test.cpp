/*
 * Checks the page that lists one team's entered games, with keys queued before run and the screen
 * read after it. Two things decide the rows: the season's last entered week, which sets where the
 * table starts and whether an empty row fits above the footer, and the team's own games up to that
 * week, which take one row each. When the games outnumber the rows the oldest drop out, so the
 * footer still ends within the screen. Hand-built seasons and a table of cases fix these rules,
 * and a later test derives them again for each league shape.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "season/games.h"
#include "support/fixtures.h"
#include "support/games.h"
#include "support/team_screens_shapes.h"
#include "views/views.h"

namespace tp::testing {
namespace {

// A week number as the "##" column shows it.
std::string week_column(int week) { return (week < 10 ? " " : "") + std::to_string(week); }

// A harness at the team scores (menu choice 4).
struct TeamScores : MenuScreen {
  explicit TeamScores(Season season) : MenuScreen(team_scores, std::move(season)) {}
};

TEST(TeamScores, PageListsTheTeamsWeeksWithScores) {
  Season season = season_without_games();
  season.last_week = 5;
  add_game(season, 1, 2, 5, 10, 13);
  // The arguments are week, visitor, host, visitor's points, host's points. A 0 to 0 entry still
  // gets its row, but with the week number alone.
  add_game(season, 3, 3, 2, 0, 0);  // entered as 0 to 0
  add_game(season, 4, 9, 2, 7, 21);
  add_game(season, 5, 2, 1, 3, 3);
  add_game(season, 6, 2, 4, 30, 1);  // not entered yet
  add_game(season, 2, 6, 7, 1, 2);   // team 2 is off in week 2
  TeamScores screen(season);
  screen.keys.type("2\r");
  EXPECT_FALSE(screen.run());
  const Screen& page = screen.shown();
  EXPECT_EQ(text_at(page, 1, 26, 24), " SCORES FOR TEAM2 (2)   ");
  EXPECT_EQ(trimmed_row(page, 3), "");
  EXPECT_EQ(trimmed_row(page, 4), row_of({{20, "WEEK   VISITOR               HOST"}}));
  EXPECT_EQ(trimmed_row(page, 5), row_of({{20, "----   ---------------   --------------"}}));
  EXPECT_EQ(trimmed_row(page, 6), row_of({{22, "1"}, {27, "TEAM2"}, {40, "10"}, {45, "13"}, {49, "TEAM5"}}));
  EXPECT_EQ(trimmed_row(page, 7), row_of({{22, "3"}}));
  // Points are right-aligned, the visitor's ending in column 41 and the host's in column 46, so 7
  // starts one column after 10.
  EXPECT_EQ(trimmed_row(page, 8), row_of({{22, "4"}, {27, "TEAM9"}, {41, "7"}, {45, "21"}, {49, "TEAM2"}}));
  EXPECT_EQ(trimmed_row(page, 9), row_of({{22, "5"}, {27, "TEAM2"}, {41, "3"}, {46, "3"}, {49, "TEAM1"}}));
  EXPECT_EQ(trimmed_row(page, 10), "");
  EXPECT_EQ(trimmed_row(page, 11), bar_row());
  EXPECT_EQ(trimmed_row(page, 12), "");
  EXPECT_EQ(trimmed_row(page, 13), row_of({{24, "USE THE ARROW KEYS TO CHANGE TEAMS"}}));
  EXPECT_EQ(trimmed_row(page, 14), row_of({{30, "ANY OTHER KEY TO QUIT"}}));
  for (int row = 15; row <= kRows; ++row) EXPECT_EQ(trimmed_row(page, row), "") << "row " << row;
  EXPECT_EQ(fg_at(page, 6, 22), kBrightWhite);
  EXPECT_EQ(bg_at(page, 6, 22), kBlue);
}

TEST(TeamScores, TablePlaceDependsOnTheLastEnteredWeek) {
  struct Case {
    int last_week;
    int week_off;  // 0: none
    int heading_row;
    int first_week;  // shown on the first game row
    int last_game_row;
    int bar_row;
  };
  // Games start two rows below the heading. After week 15 they use rows 6 to 20; week 16 needs the
  // heading a row higher; week 17 gives up the empty row. From then on 17 games fit, so week 21
  // starts at 21 - 17 + 1 = 5, while week 19 with week 9 off has 18 games, drops one and starts at
  // week 2.
  const Case cases[] = {
      {1, 0, 4, 1, 6, 8},    {5, 0, 4, 1, 10, 12},  {15, 0, 4, 1, 20, 22}, {16, 0, 3, 1, 20, 22},
      {17, 9, 3, 1, 20, 21}, {17, 0, 3, 1, 21, 22}, {19, 9, 3, 2, 21, 22}, {21, 0, 3, 5, 21, 22},
  };
  for (const Case& c : cases) {
    Season season = played_through(c.last_week);
    if (c.week_off) give_week_off(season, c.week_off, 3);
    TeamScores screen(season);
    screen.keys.type("3\r");
    EXPECT_FALSE(screen.run());
    const Screen& page = screen.shown();
    std::string label = "LASTWEEK " + std::to_string(c.last_week) + " off " + std::to_string(c.week_off);
    EXPECT_EQ(text_at(page, c.heading_row, 20, 4), "WEEK") << label;
    EXPECT_EQ(text_at(page, c.heading_row + 1, 20, 4), "----") << label;
    EXPECT_EQ(text_at(page, c.heading_row + 2, 21, 2), week_column(c.first_week)) << label;
    EXPECT_EQ(text_at(page, c.last_game_row, 21, 2), week_column(c.last_week)) << label;
    // Index 26 is column 27, where the visitor's name starts; text there shows that the last row
    // holds a game and not just a week number.
    EXPECT_NE(trimmed_row(page, c.last_game_row).substr(26), "") << label;
    // After week 17 with week 9 off the games end in row 20 and the bar is in row 21, so there is
    // no empty row to check.
    if (c.bar_row > c.last_game_row + 1) {
      EXPECT_EQ(trimmed_row(page, c.last_game_row + 1), "") << label;
    }
    EXPECT_EQ(trimmed_row(page, c.bar_row), bar_row()) << label;
    EXPECT_EQ(trimmed_row(page, c.bar_row + 1), "") << label;
    EXPECT_EQ(trimmed_row(page, c.bar_row + 2), row_of({{24, "USE THE ARROW KEYS TO CHANGE TEAMS"}}))
        << label;
    EXPECT_EQ(trimmed_row(page, c.bar_row + 3), row_of({{30, "ANY OTHER KEY TO QUIT"}})) << label;
    // Row 1 still holds the page header: nothing scrolled.
    EXPECT_EQ(text_at(page, 1, 6, 13), "TALLYPICK 1.0") << label;
  }
}

TEST(TeamScores, WeekOffIsSkippedInTheWeekColumn) {
  Season season = played_through(6);
  give_week_off(season, 4, 3);
  TeamScores screen(season);
  screen.keys.type("3\r");
  EXPECT_FALSE(screen.run());
  int row = 6;
  // Rows are counted by games, not weeks: week 5 takes row 9, straight after week 3 in row 8.
  for (int week : {1, 2, 3, 5, 6}) EXPECT_EQ(text_at(screen.shown(), row++, 21, 2), week_column(week));
  EXPECT_EQ(trimmed_row(screen.shown(), 11), "");
}

TEST(TeamScores, OneAndTwoDigitTeamInTheTitle) {
  struct Case {
    const char* answer;
    std::string title;
  };
  for (const Case& c : {Case{"9\r", " SCORES FOR TEAM9 (9) "}, Case{"10\r", " SCORES FOR TEAM10 (10) "}}) {
    TeamScores screen(played_through(3));
    screen.keys.type(c.answer);
    EXPECT_FALSE(screen.run());
    EXPECT_EQ(text_at(screen.shown(), 1, 26, c.title.size() + 1), c.title + " ");
  }
}

TEST(TeamScores, ArrowsStepThroughTeamsAndWrapAtOneAndTwentyEight) {
  for (const testing::TeamStep& c : testing::kTeamSteps) {
    TeamScores screen(played_through(3));
    screen.keys.type(c.answer).extended(c.scan);
    EXPECT_FALSE(screen.run());
    std::string team = std::to_string(c.shown);
    std::string expected = " SCORES FOR TEAM" + team + " (" + team + ") ";
    EXPECT_EQ(text_at(screen.shown(), 1, 26, expected.size()), expected) << c.answer << " scan " << c.scan;
    EXPECT_EQ(screen.program.session.current_team, c.shown);
  }
}

TEST(TeamScores, PromptOutcomesAndLeavingThePage) {
  struct Case {
    std::string keys;
    bool to_menu;
  };
  // An answer that is no number goes to the menu as 0 does; -1 and 29 bring the team list back,
  // and so does Escape from team 4's page.
  const Case cases[] = {{"\r", true},    {"0\r", true},   {"x\r", true},
                        {"-1\r", false}, {"29\r", false}, {"4\r\x1b", false}};
  for (const Case& c : cases) {
    TeamScores screen(played_through(3));
    screen.keys.type(c.keys);
    EXPECT_EQ(screen.run(), c.to_menu) << c.keys;
    if (!c.to_menu) {
      EXPECT_EQ(text_at(screen.shown(), 1, 28, 22), " View A Team's Scores ") << c.keys;
      EXPECT_EQ(text_at(screen.shown(), 3, 32, 14), " TEAM NUMBERS:") << c.keys;
    }
  }
}

TEST(TeamScores, FractionBelowOneHalfStandsForNoTeamAndListsNothing) {
  TeamScores screen(played_through(3));
  // 0.4 is not 0, so it does not lead to the menu, but it rounds to 0, which is no team: the table
  // has no rows and the bar moves up to row 7.
  screen.keys.type(".4\r");
  EXPECT_FALSE(screen.run());
  EXPECT_EQ(trimmed_row(screen.shown(), 6), "");
  EXPECT_EQ(trimmed_row(screen.shown(), 7), bar_row());
  // Up from 0.4 passes below 1 and wraps to team 28.
  TeamScores stepped(played_through(3));
  stepped.keys.type(".4\r").extended(scan::kUp);
  EXPECT_FALSE(stepped.run());
  EXPECT_EQ(stepped.program.session.current_team, 28);
}


TEST(TeamScores, TheLatestGamesOfEveryShapeAboveTheFooter) {
  for (const Shape& shape : kShapes) {
    const int weeks = shape.regular_weeks + shape.playoff_weeks;
    for (int last_week : {1, 9, 15, 16, 17, shape.regular_weeks, weeks}) {
      if (last_week > weeks) continue;
      for (int team : {1, shape.teams}) {
        SCOPED_TRACE(shape_label(shape) + ", after week " + std::to_string(last_week) + ", team " +
                     std::to_string(team));
        const Season season = shaped_season(shape, last_week);
        std::vector<int> played;
        for (int week = 1; week <= last_week; ++week) {
          if (game_of(season, team, week)) played.push_back(week);
        }
        // The table moves up a row from week 16 on and loses the empty row under it from
        // week 17 on; then rows 5-21 hold the latest 17 games.
        const int heading = last_week < 16 ? 4 : 3;
        const bool empty_row = last_week < 17;
        const int first_row = heading + 2;
        // The last usable row is 21, which gives 21 - 1 - 6 + 1 = 15 rows before week 16, 21 - 1 -
        // 5 + 1 = 16 in week 16 and 21 - 5 + 1 = 17 after it.
        const int room = 21 - (empty_row ? 1 : 0) - first_row + 1;
        // The comparison must guard the subtraction, since size_t would wrap when there are fewer
        // games than rows. With 21 games and 17 rows the first 4 are skipped.
        const size_t skipped = played.size() > static_cast<size_t>(room) ? played.size() - static_cast<size_t>(room) : 0;

        TeamScores screen(season);
        screen.keys.type(std::to_string(team) + "\r");
        EXPECT_FALSE(screen.run());
        const Screen& page = screen.shown();
        EXPECT_TRUE(stands_whole(page, 1, 27,
                                 "SCORES FOR " + full_width_name(team) + " (" + std::to_string(team) + ")"));
        EXPECT_EQ(trimmed_row(page, heading), row_of({{20, "WEEK   VISITOR               HOST"}}));
        int row = first_row;
        for (size_t i = skipped; i < played.size(); ++i, ++row) {
          const int week = played[i];
          const Game game = *game_of(season, team, week);
          SCOPED_TRACE("week " + std::to_string(week));
          EXPECT_TRUE(stands_whole(page, row, week < 10 ? 22 : 21, std::to_string(week)));
          EXPECT_TRUE(stands_whole(page, row, 27, full_width_name(game.visitor)));
          // The visitor's 0 is printed because the host has 12; a score of 0 to 0 would leave the
          // row with its week number alone.
          EXPECT_TRUE(stands_whole(page, row, 41, "0"));
          EXPECT_TRUE(stands_whole(page, row, 45, "12"));
          EXPECT_TRUE(stands_whole(page, row, 49, full_width_name(game.host)));
        }
        // The loop left row one past the last game, so it now points at the empty row, or at the
        // bar when there is none.
        if (empty_row) {
          EXPECT_EQ(trimmed_row(page, row), "");
          ++row;
        }
        EXPECT_TRUE(team_footer_at(page, row));
        EXPECT_LE(row + 3, kRows);
        EXPECT_TRUE(fits_the_screen(page, row + 3));
      }
    }
  }
}

TEST(TeamScores, TwentyTwoWeeksEnteredShowWeeksSixToTwentyTwo) {
  TeamScores screen(shaped_season(league_of("2025", 32, 18, 4), 22));
  screen.keys.type("32\r");
  EXPECT_FALSE(screen.run());
  const Screen& page = screen.shown();
  // The 17 rows from 5 to 21 hold weeks 6 to 22, as 22 - 17 + 1 = 6, and the footer takes the four
  // rows after them.
  EXPECT_TRUE(stands_whole(page, 5, 22, "6"));
  EXPECT_TRUE(stands_whole(page, 21, 21, "22"));
  EXPECT_TRUE(team_footer_at(page, 22));
}

TEST(TeamScores, TheLeaguesLastTeamBoundsTheAnswerAndTheArrowsWrapRoundIt) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape_label(shape));
    const std::string last = std::to_string(shape.teams);
    TeamScores wrapped(shaped_season(shape, 3));
    wrapped.keys.type("1\r").extended(scan::kLeft);
    EXPECT_FALSE(wrapped.run());
    EXPECT_TRUE(stands_whole(wrapped.shown(), 1, 27, "SCORES FOR " + full_width_name(shape.teams) + " (" + last + ")"));
    TeamScores past(shaped_season(shape, 3));
    // The bound is the league's size and not a fixed 28: in a 32-team league 33 is the first
    // number refused.
    past.keys.type(std::to_string(shape.teams + 1) + "\r");
    EXPECT_FALSE(past.run());
    EXPECT_EQ(text_at(past.shown(), 3, 32, 14), " TEAM NUMBERS:");
  }
}

}  // namespace
}  // namespace tp::testing
