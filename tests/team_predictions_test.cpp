// The team predictions screen: the remaining weeks of one team, totals, footer place, browsing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "season/games.h"
#include "support/fixtures.h"
#include "support/games.h"
#include "support/predictions_screens.h"
#include "support/team_screens_shapes.h"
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
using TeamHarness = testing::ViewHarness<team_predictions>;

// The prompt text names teams 1 to 28, so this fits only seasons with that many teams.
bool at_team_selection(const Screen& screen) {
  return testing::at_selection(screen, " View Predictions For A Certain Team ", 16, 26,
                               "ENTER THE TEAM NUMBER (1-28) ");
}

// The title's text starts at column 26; reading from 25 takes in the blank before it, which is why
// the expected titles begin with a blank.
std::string page_title(const Screen& screen) { return testing::title_at(screen, 25, 38); }

TEST(TeamPredictions, NoRegularSeasonWeekLeftReturnsToTheMenuAtOnce) {
  TeamHarness harness(round_robin_after(17));
  // run gives true once the view has returned, and no frame shown means that it never asked for a
  // team.
  EXPECT_TRUE(harness.run());
  EXPECT_EQ(harness.keys.frames_shown(), 0);
}

TEST(TeamPredictions, AfterTheRegularSeasonThePageHasNoRowsAndZeroTotals) {
  // One week further than in the test above: here the view does ask for a team and shows its page.
  TeamHarness harness(round_robin_after(18));
  harness.keys.type("1\r");
  EXPECT_FALSE(harness.run());
  const Screen& page = harness.shown();
  EXPECT_EQ(page_title(page), " PREDICTIONS FOR TEAM1 (1)");
  EXPECT_EQ(trimmed_row(page, 6), row_of({{66, "0 WIN(S)"}}));
  EXPECT_EQ(trimmed_row(page, 7), row_of({{66, "0 LOSS(ES)"}}));
  // The two totals take rows 6 and 7 even without games, so the bar cannot stand higher than row
  // 8.
  EXPECT_EQ(text_at(page, 8, 1, 3), " \xB1\xB1");
  EXPECT_EQ(trimmed_row(page, 9), "");
  EXPECT_EQ(trimmed_row(page, 10), row_of({{24, "USE THE ARROW KEYS TO CHANGE TEAMS"}}));
  EXPECT_EQ(trimmed_row(page, 11), row_of({{30, "ANY OTHER KEY TO QUIT"}}));
}

// Each game sets up one case: a win away, a loss at home, a tie and a loss away. Team 1 is rated
// 25, and the opponents' ratings decide the margins.
TEST(TeamPredictions, RowsShowWinsAndLossesWithAwayMarkAndMarginRoundedDown) {
  Season season = rated_teams_without_games(12);
  season.rating[1] = 25;
  add_game(season, 5, 6, 1);  // played: not predicted
  // The away team comes before the home team. The star on the page marks the games team 1 plays
  // away, here and in week 17.
  add_game(season, 13, 1, 2);  // win away by 5
  add_game(season, 14, 3, 1);
  season.rating[3] = 28.5f;  // loss at home by 3.5 -> 3
  // week 15: a bye
  add_game(season, 16, 4, 1);
  season.rating[4] = 25;  // equal: tie-break, home team by 1
  add_game(season, 17, 1, 5);
  season.rating[5] = 30;  // loss away by 5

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
  // The totals share the first two table rows with the games. WIN(S) is on the first and LOSS(ES)
  // on the second, whatever those games' results are.
  EXPECT_EQ(trimmed_row(page, 6), row_of({{18, "13"}, {26, "TEAM2*"}, {38, "5"}, {66, "2 WIN(S)"}}));
  EXPECT_EQ(trimmed_row(page, 7), row_of({{18, "14"}, {44, "TEAM3"}, {57, "3"}, {66, "2 LOSS(ES)"}}));
  // Week 15 has no game and leaves no empty row: week 16 follows 14 directly.
  EXPECT_EQ(trimmed_row(page, 8), row_of({{18, "16"}, {26, "TEAM4"}, {38, "1"}}));
  EXPECT_EQ(trimmed_row(page, 9), row_of({{18, "17"}, {44, "TEAM5*"}, {57, "5"}}));
  // Four rows after a played week: row 10 empty, the footer from row 11 with its gap.
  EXPECT_EQ(trimmed_row(page, 10), "");
  EXPECT_EQ(text_at(page, 11, 1, 3), " \xB1\xB1");
  EXPECT_EQ(trimmed_row(page, 12), "");
  EXPECT_EQ(trimmed_row(page, 13), row_of({{24, "USE THE ARROW KEYS TO CHANGE TEAMS"}}));
  EXPECT_EQ(trimmed_row(page, 14), row_of({{30, "ANY OTHER KEY TO QUIT"}}));
}

// The bar's row comes from the number of rows, the gap below it from the weeks entered. 17 rows
// fill 6 to 22 and put the bar on 23; 15 rows end on 20, and after an empty row the bar is on 22.
TEST(TeamPredictions, TheFooterFollowsTheRowsAndHasNoGapBeforeWeekTwo) {
  struct Case {
    std::string name;
    int last_week;
    std::vector<int> byes;  // team 1's weeks without a game
    // The screen row of the bar, from 1.
    int bar_row;
    // Whether an empty row parts the bar from the text; it does from two entered weeks on.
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
    Season season = round_robin_after(c.last_week);
    // Taking games from team 1 shortens its table without changing the number of weeks entered, so
    // the two effects can be told apart.
    for (int week : c.byes) testing::give_week_off(season, week, 1);
    TeamHarness harness(season);
    harness.keys.type("1\r");
    EXPECT_FALSE(harness.run());
    const Screen& page = harness.shown();
    EXPECT_EQ(text_at(page, c.bar_row, 1, 3), " \xB1\xB1");
    // The row above must not be a bar too, or a footer that starts a row early could pass.
    EXPECT_NE(text_at(page, c.bar_row - 1, 1, 3), " \xB1\xB1");
    int text_row = c.bar_row + (c.gap ? 2 : 1);
    if (c.gap) {
      EXPECT_EQ(trimmed_row(page, c.bar_row + 1), "");
    }
    EXPECT_EQ(trimmed_row(page, text_row), row_of({{24, "USE THE ARROW KEYS TO CHANGE TEAMS"}}));
    EXPECT_EQ(trimmed_row(page, text_row + 1), row_of({{30, "ANY OTHER KEY TO QUIT"}}));
  }
}

// Up and left go to the team before, down and right to the one after, round the ends of the list.
// Another key, plain or extended, goes back to the team selection.
TEST(TeamPredictions, ArrowsWrapAroundTheTwentyEightTeams) {
  struct Case {
    std::string typed;
    int scan;           // 0: a plain "x"
    std::string title;  // empty: back at the team selection
    // What the session is to remember, which can be a fraction because the prompt accepts one: 3.5
    // and a step down give 4.5, shown as TEAM4.
    float current_team;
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
    // False for both outcomes, as the page and the team selection each wait for a key; the screen
    // tells which one it is.
    EXPECT_FALSE(harness.run());
    if (c.title.empty()) {
      EXPECT_TRUE(at_team_selection(harness.shown())) << testing::screen_text(harness.shown());
    } else {
      EXPECT_EQ(page_title(harness.shown()), c.title);
    }
    // An exact comparison works here, since whole numbers and halves of this size have exact float
    // values.
    EXPECT_EQ(harness.program.session.current_team, c.current_team);
  }
}

TEST(TeamPredictions, AnEmptyAnswerOrZeroReturnsToTheMenuAndOutOfRangeStartsOver) {
  // 29 and -1 are out of range and bring the prompt back, so those cases need a second answer, 0
  // or empty, to reach the menu.
  for (std::string typed : {"\r", "0\r", "29\r0\r", "-1\r\r"}) {
    SCOPED_TRACE(typed);
    TeamHarness harness(round_robin_after(3));
    harness.keys.type(typed);
    EXPECT_TRUE(harness.run());
  }
}

// The tightest row: a name of ten columns from 26 to 35, the away mark on 36 and a margin of two
// digits on 37 and 38, with no blank left between them.
TEST(TeamPredictions, LongNamesAreCutSoTheMarginStaysInPlace) {
  Season season = rated_teams_without_games(15);
  add_game(season, 16, 1, 2);
  season.rating[1] = 30;
  season.team_name[2] = "ABCDEFGHIJKLMN";
  TeamHarness harness(season);
  harness.keys.type("1\r");
  EXPECT_FALSE(harness.run());
  EXPECT_EQ(trimmed_row(harness.shown(), 6), row_of({{18, "16"}, {26, "ABCDEFGHIJ*"}, {37, "10"}, {66, "1 WIN(S)"}}));
}

// Chosen teams as the page shows them to the letter: each week's winner or loser, the
// away mark, the margin rounded down, the totals and the footer's place. TEAM01NAME's
// week 1, away at TEAM28NAME: 16 against 16 + 0.5, under a point, so the home team
// by 1; week 2, away at TEAM03NAME: 16 against 18 + 0.5, a loss by 2.5 -> 2.
TEST(TeamPredictions, ChosenTeamsShowThesePages) {
  const std::string kBar = testing::bar_row();
  // Each case gives the year of the league's shape, the weeks entered, the team typed and the page
  // from row 1 down. In the first, 18 games fill rows 5 to 22 and the bar stands on 23; in the
  // others eight games fill rows 6 to 13, and the bar follows on 15 after an empty row.
  const std::vector<testing::ChosenPage> cases = {
      // 18 weeks to come: the table from row 3, the footer without its gap.
      {"1993", 0, 1,
       {
           "     TALLYPICK 1.0       PREDICTIONS FOR TEAM01NAME (1)         1993 SEASON",
           kBar,
           "                WEEK    WIN OVER    BY     LOSE TO     BY         TOTALS",
           "                ----   ----------- ----   ----------- ----      -----------",
           "                  1                        TEAM28NAME*  1        2 WIN(S)",
           "                  2                        TEAM03NAME*  2       16 LOSS(ES)",
           "                  3                        TEAM05NAME*  3",
           "                  4                        TEAM07NAME*  6",
           "                  5                        TEAM09NAME*  1",
           "                  6      TEAM11NAME* 1",
           "                  7                        TEAM13NAME*  3",
           "                  8                        TEAM15NAME*  4",
           "                  9                        TEAM17NAME*  7",
           "                 10                        TEAM19NAME*  1",
           "                 11                        TEAM21NAME*  1",
           "                 12                        TEAM23NAME*  4",
           "                 13                        TEAM25NAME*  5",
           "                 14      TEAM27NAME* 1",
           "                 15                        TEAM02NAME   2",
           "                 16                        TEAM04NAME   3",
           "                 17                        TEAM06NAME   5",
           "                 18                        TEAM08NAME   8",
           kBar,
           "                       USE THE ARROW KEYS TO CHANGE TEAMS",
           "                             ANY OTHER KEY TO QUIT",
       }},
      // 31 teams, nine weeks entered: a week off (9), eight rows, the footer after an empty row.
      {"2000", 9, 31,
       {
           "     TALLYPICK 1.0       PREDICTIONS FOR TEAM31NAME (31)        2000 SEASON",
           kBar,
           "",
           "                WEEK    WIN OVER    BY     LOSE TO     BY         TOTALS",
           "                ----   ----------- ----   ----------- ----      -----------",
           "                 10                        TEAM20NAME* 10        2 WIN(S)",
           "                 11                        TEAM22NAME* 12        6 LOSS(ES)",
           "                 12                        TEAM24NAME* 14",
           "                 13                        TEAM26NAME*  9",
           "                 14                        TEAM28NAME*  3",
           "                 15                        TEAM30NAME*  4",
           "                 16      TEAM01NAME  8",
           "                 17      TEAM03NAME  6",
           "",
           kBar,
           "",
           "                       USE THE ARROW KEYS TO CHANGE TEAMS",
           "                             ANY OTHER KEY TO QUIT",
       }},
      // Nine regular weeks, one entered.
      {"1982", 1, 28,
       {
           "     TALLYPICK 1.0       PREDICTIONS FOR TEAM28NAME (28)        1982 SEASON",
           kBar,
           "",
           "                WEEK    WIN OVER    BY     LOSE TO     BY         TOTALS",
           "                ----   ----------- ----   ----------- ----      -----------",
           "                  2                        TEAM02NAME   1        4 WIN(S)",
           "                  3                        TEAM03NAME   1        4 LOSS(ES)",
           "                  4                        TEAM04NAME   2",
           "                  5      TEAM05NAME  1",
           "                  6      TEAM06NAME  1",
           "                  7      TEAM07NAME  1",
           "                  8                        TEAM08NAME   1",
           "                  9      TEAM09NAME  7",
           "",
           kBar,
           "                       USE THE ARROW KEYS TO CHANGE TEAMS",
           "                             ANY OTHER KEY TO QUIT",
       }},
  };
  for (const testing::ChosenPage& c : cases) {
    SCOPED_TRACE(std::string(c.year) + ", team " + std::to_string(c.typed));
    // The names in these seasons are ten characters long, so the pages also show the columns at
    // their full width.
    TeamHarness harness(testing::shaped_season(testing::shape_of(c.year), c.weeks_entered));
    harness.keys.type(std::to_string(c.typed) + "\r");
    EXPECT_FALSE(harness.run());
    testing::expect_page(harness.shown(), c.rows);
  }
}

// A name that stands at `col` with a blank before it, the away mark or a blank after.
bool opponent_at(const Screen& screen, int row, int col, const std::string& name) {
  // Compares ten columns, so the name must be exactly that long. The cell after it is left out
  // because the away mark may stand there.
  return text_at(screen, row, col - 1, 1) == " " && text_at(screen, row, col, 10) == name;
}

// Works out the expected place of each part from the games themselves, for the first and last team
// of a shape after every possible number of entered weeks.
TEST(TeamPredictions, TheRemainingWeeksOfEveryShapeAboveTheFooter) {
  for (const testing::Shape& shape : testing::kShapes) {
    // Stops one short of the regular season, so at least one week is still to come.
    for (int last_week = 0; last_week < shape.regular_weeks; ++last_week) {
      for (int team : {1, shape.teams}) {
        SCOPED_TRACE(testing::shape_label(shape) + ", after week " + std::to_string(last_week) + ", team " +
                     std::to_string(team));
        const Season season = testing::shaped_season(shape, last_week);
        std::vector<int> weeks;
        for (int week = last_week + 1; week <= shape.regular_weeks; ++week) {
          // A week off gives no row, so the table can be shorter than the number of weeks left.
          if (game_of(season, team, week)) weeks.push_back(week);
        }
        const int rows = static_cast<int>(weeks.size());
        // 18 weeks to come move the table up a row so that they end above the footer.
        const int top = rows == 18 ? 3 : 4;
        // The same rule as in the footer test above: the gap comes with the second entered week.
        const int gap = last_week >= 2 ? 1 : 0;

        TeamHarness harness(season);
        harness.keys.type(std::to_string(team) + "\r");
        EXPECT_FALSE(harness.run());
        const Screen& page = harness.shown();
        EXPECT_TRUE(testing::stands_whole(page, 1, 26,
                                          "PREDICTIONS FOR " + testing::full_width_name(team) + " (" +
                                              std::to_string(team) + ")"));
        EXPECT_EQ(trimmed_row(page, top),
                  row_of({{17, "WEEK"}, {25, "WIN OVER"}, {37, "BY"}, {44, "LOSE TO"}, {56, "BY"}, {67, "TOTALS"}}));
        int row = top + 2;
        for (int week : weeks) {
          SCOPED_TRACE("week " + std::to_string(week));
          const std::string opponent = testing::full_width_name(game_of(season, team, week)->opponent_of(team));
          // Week numbers are aligned on column 19, so two digits start at 18.
          EXPECT_TRUE(testing::stands_whole(page, row, week < 10 ? 19 : 18, std::to_string(week)));
          // The opponent must be in exactly one of the two columns, WIN OVER at 26 or LOSE TO at
          // 44. Which one is left open, as this test does not work out the prediction.
          EXPECT_NE(opponent_at(page, row, 26, opponent), opponent_at(page, row, 44, opponent));
          ++row;
        }
        // Two columns hold the count, aligned to the right; stoi skips the blank before a single
        // digit.
        int wins = std::stoi(text_at(page, top + 2, 65, 2));
        int losses = std::stoi(text_at(page, top + 3, 65, 2));
        EXPECT_TRUE(testing::stands_whole(page, top + 2, 68, "WIN(S)"));
        EXPECT_TRUE(testing::stands_whole(page, top + 3, 68, "LOSS(ES)"));
        // Each game listed counts once, as a win or as a loss.
        EXPECT_EQ(wins + losses, rows);
        // Under the rows and the totals, after an empty row once a week is entered
        // where that still fits; the footer's text never below row 25.
        int bar = std::max(row + (last_week > 0 ? 1 : 0), top + 4);
        // Two lines of text follow the bar and the gap, so the bar may be no lower than 23, or 22
        // with the gap. With 17 games after week 1 the table ends on row 22; the empty row would
        // put the bar on 24, so it is dropped and the bar stands on 23.
        bar = std::min(bar, kRows - 2 - gap);
        // The limit may take away the empty row but must not put the bar on a game.
        EXPECT_GE(bar, row);
        // Starts below the totals, which fill two rows even when there is just one game.
        for (int empty = std::max(row, top + 4); empty < bar; ++empty) EXPECT_EQ(trimmed_row(page, empty), "");
        EXPECT_TRUE(testing::team_footer_at(page, bar, gap == 1));
        // The last line of the footer is two rows below the bar, or three with the gap; nothing
        // may stand lower.
        EXPECT_TRUE(testing::fits_the_screen(page, bar + gap + 2));
      }
    }
  }
}

// The fullest page. Starting a row lower, the 18 games would end on row 23 and push the last
// footer line to row 26, off the screen.
TEST(TeamPredictions, EighteenWeeksToComeStartOnRowFive) {
  TeamHarness harness(testing::shaped_season(testing::league_of("2025", 32, 18, 4), 0));
  harness.keys.type("32\r");
  EXPECT_FALSE(harness.run());
  const Screen& page = harness.shown();
  EXPECT_EQ(text_at(page, 3, 17, 4), "WEEK");
  EXPECT_EQ(text_at(page, 4, 17, 4), "----");
  EXPECT_EQ(text_at(page, 3, 67, 6), "TOTALS");
  EXPECT_EQ(text_at(page, 6, 68, 8), "LOSS(ES)");
  EXPECT_EQ(text_at(page, 5, 19, 1), "1");
  // Week 1 on row 5 puts week 18 on row 22, directly above the bar.
  EXPECT_EQ(text_at(page, 22, 18, 2), "18");
  EXPECT_TRUE(testing::team_footer_at(page, 23, false));
}

// Three harnesses for each shape: a step down from the last team reaches team 1, the last team's
// own number is accepted, and the number after it is refused.
TEST(TeamPredictions, TheLeaguesLastTeamBoundsTheAnswerAndTheArrowsWrapRoundIt) {
  for (const testing::Shape& shape : testing::kShapes) {
    SCOPED_TRACE(testing::shape_label(shape));
    const std::string last = std::to_string(shape.teams);
    TeamHarness wrapped(testing::shaped_season(shape, 3));
    wrapped.keys.type(last + "\r").extended(scan::kDown);
    EXPECT_FALSE(wrapped.run());
    EXPECT_EQ(page_title(wrapped.shown()), " PREDICTIONS FOR " + testing::full_width_name(1) + " (1)");
    TeamHarness shown(testing::shaped_season(shape, 3));
    shown.keys.type(last + "\r");
    EXPECT_FALSE(shown.run());
    EXPECT_EQ(page_title(shown.shown()), " PREDICTIONS FOR " + testing::full_width_name(shape.teams) + " (" + last + ")");
    TeamHarness past(testing::shaped_season(shape, 3));
    past.keys.type(std::to_string(shape.teams + 1) + "\r");
    EXPECT_FALSE(past.run());
    // The heading of the team list shows that the view is back at the selection instead of on a
    // page.
    EXPECT_EQ(text_at(past.shown(), 3, 32, 14), " TEAM NUMBERS:");
  }
}

}  // namespace
}  // namespace tp
