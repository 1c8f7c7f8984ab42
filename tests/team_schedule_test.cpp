#include <gtest/gtest.h>

#include <string>

#include "support/fixtures.h"
#include "support/games.h"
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
    EXPECT_EQ(text_at(screen.shown(), 1, 24, c.title.size() + 1), c.title + " ");
  }
}

TEST(TeamSchedule, ArrowsStepThroughTeamsAndWrapAtOneAndTwentyEight) {
  struct Case {
    const char* answer;
    int scan;
    int shown;
  };
  const Case cases[] = {
      {"1\r", scan::kUp, 28},    {"1\r", scan::kLeft, 28}, {"28\r", scan::kDown, 1},
      {"28\r", scan::kRight, 1}, {"5\r", scan::kDown, 6},  {"5\r", scan::kLeft, 4},
  };
  for (const Case& c : cases) {
    TeamSchedule screen;
    screen.keys.type(c.answer).extended(c.scan);
    EXPECT_FALSE(screen.run());
    std::string team = std::to_string(c.shown);
    std::string expected = " 1992 SCHEDULE FOR TEAM" + team + " (" + team + ") ";
    EXPECT_EQ(text_at(screen.shown(), 1, 24, expected.size()), expected)
        << c.answer << " then scan " << c.scan;
    EXPECT_EQ(screen.program.session.CURTEAM, c.shown);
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
  for (int week = 1; week <= 17; ++week) season.WEEKLABEL[week] = "SEPTEMBER " + std::to_string(week);
  season.TEAMNAME[3] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  add_game(season, 1, 1, 3);
  add_game(season, 10, 3, 1);
  TeamSchedule screen(season);
  screen.keys.type("1\r");
  EXPECT_FALSE(screen.run());
  EXPECT_EQ(trimmed_row(screen.shown(), 6), row_of({{7, "1"},
                                                    {14, "SEPTEMBE"},
                                                    {22, " @ ABCDEFGHIJ"},
                                                    {44, "10"},
                                                    {51, "SEPTEMBER"},
                                                    {60, "   ABCDEFGHIJ"}}));
}

TEST(TeamSchedule, TypedFractionShowsTheRoundedTeam) {
  Season season = season_without_games();
  add_game(season, 1, 8, 1);
  TeamSchedule screen(season);
  screen.keys.type("7.5\r");
  EXPECT_FALSE(screen.run());
  EXPECT_EQ(text_at(screen.shown(), 1, 24, 30), " 1992 SCHEDULE FOR TEAM8 (8)  ");
  EXPECT_EQ(text_at(screen.shown(), 6, 22, 12), " @ TEAM1    ");
}

}  // namespace
}  // namespace tp::testing
