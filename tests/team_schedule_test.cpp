/*
 * Drives the schedule page through its keyboard and compares the drawn screen with the text
 * expected in given cells. Each test builds or takes a season, queues a team number with Enter and
 * perhaps one more key, and then calls run; the screen and the session's current team are read
 * after that. Up to week 9 a week w stands on the left in row 5 + w, later weeks on the right in
 * row w - 4, and the expected rows follow from this. Some tests repeat the checks over leagues of
 * other sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "season/games.h"
#include "support/fixtures.h"
#include "support/games.h"
#include "support/team_screens_shapes.h"
#include "views/views.h"

namespace tp::testing {
namespace {

// A harness at the team schedule (menu choice 2).
struct TeamSchedule : MenuScreen {
  explicit TeamSchedule(Season season = round_robin_season()) : MenuScreen(team_schedule, std::move(season)) {}
};

std::string title(const Screen& screen) { return text_at(screen, 1, 24, 40); }  // up to the header's season

TEST(TeamSchedule, PageShowsAwayHomeAndWeeksOff) {
  Season season = season_without_games();
  // Week, visitor, host: in week 1 team 2 plays at team 5, so the page marks the opponent with @.
  add_game(season, 1, 2, 5);   // away at TEAM5
  add_game(season, 10, 7, 2);  // home to TEAM7
  add_game(season, 9, 3, 2);
  add_game(season, 17, 2, 28);
  add_game(season, 4, 6, 8);  // not team 2's game
  TeamSchedule screen(season);
  screen.keys.type("2\r");
  EXPECT_FALSE(screen.run());
  const Screen& page = screen.shown();
  EXPECT_EQ(title(page), " 1992 SCHEDULE FOR TEAM2 (2) " + std::string(11, ' '));
  EXPECT_EQ(trimmed_row(page, 3), "");
  EXPECT_EQ(trimmed_row(page, 4),
            row_of({{5, "WEEK    WEEKEND     OPPONENT"}, {43, "WEEK    WEEKEND     OPPONENT"}}));
  EXPECT_EQ(trimmed_row(page, 5), row_of({{5, std::string(30, '-')}, {43, std::string(30, '-')}}));
  EXPECT_EQ(trimmed_row(page, 6),
            row_of({{7, "1"}, {14, "W1"}, {22, " @ TEAM5"}, {44, "10"}, {51, "W10"}, {60, "   TEAM7"}}));
  // Three cells stand before the opponent, either " @ " or blanks, so the dashes of a week off
  // line up with the names.
  EXPECT_EQ(
      trimmed_row(page, 7),
      row_of({{7, "2"}, {14, "W2"}, {22, "   ---------"}, {44, "11"}, {51, "W11"}, {60, "   ---------"}}));
  EXPECT_EQ(trimmed_row(page, 9),
            row_of({{7, "4"}, {14, "W4"}, {25, "---------"}, {44, "13"}, {51, "W13"}, {63, "---------"}}));
  EXPECT_EQ(trimmed_row(page, 13),
            row_of({{7, "8"}, {14, "W8"}, {25, "---------"}, {44, "17"}, {51, "W17"}, {60, " @ TEAM28"}}));
  EXPECT_EQ(trimmed_row(page, 14), row_of({{7, "9"}, {14, "W9"}, {25, "TEAM3"}}));
  EXPECT_EQ(trimmed_row(page, 15), "");
  EXPECT_EQ(trimmed_row(page, 16), bar_row());
  EXPECT_EQ(trimmed_row(page, 17), "");
  EXPECT_EQ(trimmed_row(page, 18), row_of({{24, "USE THE ARROW KEYS TO CHANGE TEAMS"}}));
  EXPECT_EQ(trimmed_row(page, 19), row_of({{30, "ANY OTHER KEY TO QUIT"}}));
  for (int row = 20; row <= kRows; ++row) EXPECT_EQ(trimmed_row(page, row), "") << "row " << row;
  // Column 23 holds the @ of week 1, so the colours are read from a drawn character.
  EXPECT_EQ(fg_at(page, 6, 23), kBrightWhite);
  EXPECT_EQ(bg_at(page, 6, 23), kBlue);
}

TEST(TeamSchedule, OneAndTwoDigitTeamInTheTitle) {
  struct Case {
    const char* answer;
    std::string title;
  };
  for (const Case& c :
       {Case{"9\r", " 1992 SCHEDULE FOR TEAM9 (9) "}, Case{"10\r", " 1992 SCHEDULE FOR TEAM10 (10) "}}) {
    TeamSchedule screen;
    screen.keys.type(c.answer);
    EXPECT_FALSE(screen.run());
    // One cell more than the title is compared, so stray text right behind it fails.
    EXPECT_EQ(text_at(screen.shown(), 1, 24, c.title.size() + 1), c.title + " ");
  }
}

TEST(TeamSchedule, ArrowsStepThroughTeamsAndWrapAtOneAndTwentyEight) {
  for (const testing::TeamStep& c : testing::kTeamSteps) {
    TeamSchedule screen;
    screen.keys.type(c.answer).extended(c.scan);
    EXPECT_FALSE(screen.run());
    std::string team = std::to_string(c.shown);
    std::string expected = " 1992 SCHEDULE FOR TEAM" + team + " (" + team + ") ";
    EXPECT_EQ(text_at(screen.shown(), 1, 24, expected.size()), expected)
        << c.answer << " then scan " << c.scan;
    EXPECT_EQ(screen.program.session.current_team, c.shown);
  }
}

TEST(TeamSchedule, PromptOutcomesAndLeavingThePage) {
  struct Case {
    std::string keys;
    bool to_menu;
  };
  // Empty and 0 go to the menu; -1, 29 and a non-arrow key on the page show the team list again.
  const Case cases[] = {{"\r", true}, {"0\r", true}, {"-1\r", false}, {"29\r", false}, {"4\rq", false}};
  for (const Case& c : cases) {
    TeamSchedule screen;
    screen.keys.type(c.keys);
    // True is the return to the menu, false a run that stops on a screen waiting for more keys; in
    // these cases that screen is the team list.
    EXPECT_EQ(screen.run(), c.to_menu) << c.keys;
    if (!c.to_menu) {
      const Screen& list = screen.shown();
      EXPECT_EQ(text_at(list, 1, 27, 24), " View A Team's Schedule ") << c.keys;
      EXPECT_EQ(text_at(list, 3, 32, 14), " TEAM NUMBERS:") << c.keys;
      EXPECT_EQ(trimmed_row(list, 16), row_of({{26, "ENTER THE TEAM NUMBER (1-28)"}})) << c.keys;
    }
  }
}

TEST(TeamSchedule, LongLabelsAndNamesAreCutToTheirFields) {
  Season season = season_without_games();
  for (int week = 1; week <= 17; ++week) season.week_label[week] = "SEPTEMBER " + std::to_string(week);
  season.team_name[3] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  add_game(season, 1, 1, 3);
  add_game(season, 10, 3, 1);
  TeamSchedule screen(season);
  screen.keys.type("1\r");
  EXPECT_FALSE(screen.run());
  // The label fields differ by one cell: the left one has columns 14 to 21, eight letters, and the
  // right one 51 to 59, nine. Names are cut to ten after the three-cell marker. Team 1 is away in
  // week 1 and home in week 10, so one row shows both cases.
  EXPECT_EQ(trimmed_row(screen.shown(), 6), row_of({{7, "1"},
                                                    {14, "SEPTEMBE"},
                                                    {22, " @ ABCDEFGHIJ"},
                                                    {44, "10"},
                                                    {51, "SEPTEMBER"},
                                                    {60, "   ABCDEFGHIJ"}}));
}

TEST(TeamSchedule, TypedFractionShowsTheRoundedTeam) {
  Season season = season_without_games();
  // Team 8 plays here, so the entry in row 6 proves that the rounded number picks the schedule and
  // not just the title.
  add_game(season, 1, 8, 1);
  TeamSchedule screen(season);
  screen.keys.type("7.5\r");
  EXPECT_FALSE(screen.run());
  EXPECT_EQ(text_at(screen.shown(), 1, 24, 30), " 1992 SCHEDULE FOR TEAM8 (8)  ");
  EXPECT_EQ(text_at(screen.shown(), 6, 22, 12), " @ TEAM1    ");
}


TEST(TeamSchedule, EveryRegularWeekOfEveryShapeInTwoColumnsOfNine) {
  for (const Shape& shape : kShapes) {
    for (int team : {1, shape.teams / 2, shape.teams}) {
      SCOPED_TRACE(shape_label(shape) + ", team " + std::to_string(team));
      const Season season = shaped_season(shape, 0);
      TeamSchedule screen(season);
      screen.keys.type(std::to_string(team) + "\r");
      EXPECT_FALSE(screen.run());
      const Screen& page = screen.shown();
      EXPECT_TRUE(stands_whole(page, 1, 25,
                               std::string(shape.year) + " SCHEDULE FOR " + full_width_name(team) + " (" +
                                   std::to_string(team) + ")"));
      EXPECT_EQ(trimmed_row(page, 4),
                row_of({{5, "WEEK    WEEKEND     OPPONENT"}, {43, "WEEK    WEEKEND     OPPONENT"}}));
      // Weeks 1-9 on the left, 10 to the last regular week on the right, a row each.
      for (int week = 1; week <= shape.regular_weeks; ++week) {
        SCOPED_TRACE("week " + std::to_string(week));
        const bool left = week <= 9;
        const int row = 5 + (left ? week : week - 9);
        const std::string number = std::to_string(week);
        // On the right the number ends in column 45, so two digits start at 44; on the left weeks
        // 1 to 9 have one digit and need no alignment.
        EXPECT_TRUE(stands_whole(page, row, left ? 7 : 46 - static_cast<int>(number.size()), number));
        EXPECT_TRUE(stands_whole(page, row, left ? 14 : 51, "W" + number));
        const int entry_col = left ? 22 : 60;
        // A week without a game gives an empty optional, and then the dashes are expected in place
        // of a name.
        if (std::optional<Game> game = game_of(season, team, week)) {
          EXPECT_EQ(text_at(page, row, entry_col, 3), game->hosted_by(team) ? "   " : " @ ");
          EXPECT_TRUE(stands_whole(page, row, entry_col + 3, full_width_name(game->opponent_of(team))));
        } else {
          EXPECT_TRUE(stands_whole(page, row, entry_col + 3, "---------"));
        }
      }
      // The playoff weeks are not on the page; the right column ends with the regular season.
      for (int week = shape.regular_weeks + 1; week <= shape.regular_weeks + shape.playoff_weeks; ++week) {
        EXPECT_TRUE(places_of(page, "W" + std::to_string(week)).empty()) << "week " << week;
      }
      // A 16-week season uses rows 6 to 12 on the right, so 13 and 14 must be blank; with 18 weeks
      // the start is row 15 and nothing is checked. The max keeps the start at row 6 for a season
      // of nine weeks or fewer.
      for (int row = 6 + std::max(shape.regular_weeks - 9, 0); row <= 14; ++row) {
        EXPECT_EQ(text_at(page, row, 41, 40), std::string(40, ' ')) << "row " << row;
      }
      // The footer does not move with the season's length: row 15 is blank and the bar stays in
      // row 16 even when the right column is short.
      EXPECT_EQ(trimmed_row(page, 15), "");
      EXPECT_TRUE(team_footer_at(page, 16));
      EXPECT_TRUE(fits_the_screen(page, 19));
    }
  }
}

TEST(TeamSchedule, TheLeaguesLastTeamBoundsTheAnswerAndTheArrowsWrapRoundIt) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape_label(shape));
    const std::string last = std::to_string(shape.teams);
    struct Case {
      std::string answer;
      int scan;   // 0: no key after the answer
      int shown;  // 0: the team list again
    };
    // The cases stand on both sides of the league's end: the last number is accepted, one more is
    // refused, and stepping past either end comes out at the other. With 30 teams, 29 then Right
    // shows 30, and 30 then Down shows 1.
    const Case cases[] = {
        {last, 0, shape.teams},
        {last, scan::kDown, 1},
        {"1", scan::kUp, shape.teams},
        {std::to_string(shape.teams - 1), scan::kRight, shape.teams},
        {std::to_string(shape.teams + 1), 0, 0},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.answer + " then scan " + std::to_string(c.scan));
      TeamSchedule screen(shaped_season(shape, 0));
      screen.keys.type(c.answer + "\r");
      if (c.scan != 0) screen.keys.extended(c.scan);
      EXPECT_FALSE(screen.run());
      if (c.shown == 0) {
        EXPECT_EQ(text_at(screen.shown(), 3, 32, 14), " TEAM NUMBERS:");
        // A refused answer leaves no schedule page, so there is no title or current team to
        // compare.
        continue;
      }
      const std::string number = std::to_string(c.shown);
      EXPECT_TRUE(stands_whole(screen.shown(), 1, 25,
                               std::string(shape.year) + " SCHEDULE FOR " + full_width_name(c.shown) + " (" + number + ")"));
      EXPECT_EQ(screen.program.session.current_team, c.shown);
    }
  }
}

}  // namespace
}  // namespace tp::testing
