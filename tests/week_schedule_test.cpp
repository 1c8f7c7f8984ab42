/*
 * Drives the week schedule screen from a typed answer to the drawn page and checks the text and
 * colours a user would see. A test builds a season, queues keys on the harness, calls run() and
 * then reads the screen by row and column. The keys have to be queued before run(), which gives
 * false when the screen is left waiting for another key and true when it has gone back to the
 * menu. Between page and menu lies the week list with its prompt. Some tests also read the
 * session's current week, which the arrows move.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/games.h"
#include "support/week_screens_shapes.h"
#include "views/views.h"

namespace tp::testing {
namespace {

// A harness at the week schedule (menu choice 1).
struct WeekSchedule : MenuScreen {
  // The season is taken by value and moved on, so several screens can be built from one season and
  // each works on its own copy.
  explicit WeekSchedule(Season season = round_robin_season()) : MenuScreen(week_schedule, std::move(season)) {}
};

// Row 1 from column 23 up to the header's season, blanks around it removed.
std::string title(const Screen& screen) {
  // The 42 characters reach column 64, enough for the 34 that the title of a two-digit week takes
  // with its blanks.
  std::string text = text_at(screen, 1, 23, 42);
  text.erase(0, text.find_first_not_of(' '));
  // On a blank row nothing is left to find, and npos + 1 wraps to 0, so the result is an empty
  // string rather than an error.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The games go in as 2-9, 1-3 and 12-5 and must come out by their lower team, 1, 2, 5, whether
// that team is visitor or host. Three games take rows 4 to 6, so after one empty row the bar is on
// row 8 and the key help on rows 10 and 11.
TEST(WeekSchedule, PageListsEachGameOnceInOrderOfItsLowerTeam) {
  Season season = season_without_games();
  add_game(season, 4, 2, 9);   // TEAM2 at TEAM9
  add_game(season, 4, 1, 3);   // TEAM1 at TEAM3: listed first, through team 1
  add_game(season, 4, 12, 5);  // listed through team 5
  WeekSchedule screen(season);
  screen.keys.type("4\r");
  EXPECT_FALSE(screen.run());
  const Screen& page = screen.shown();
  EXPECT_EQ(text_at(page, 1, 23, 32), " SCHEDULE FOR WEEK 4 - W4, 1992 ");
  EXPECT_EQ(trimmed_row(page, 2), bar_row());
  EXPECT_EQ(trimmed_row(page, 3), "");
  // Visitors end in column 35, so TEAM1 starts in 31 and the longer TEAM12 in 30. The ten
  // characters around AT fill columns 36 to 45, and hosts start in 46.
  EXPECT_EQ(trimmed_row(page, 4), row_of({{31, "TEAM1"}, {36, "    AT    "}, {46, "TEAM3"}}));
  EXPECT_EQ(trimmed_row(page, 5), row_of({{31, "TEAM2"}, {40, "AT"}, {46, "TEAM9"}}));
  EXPECT_EQ(trimmed_row(page, 6), row_of({{30, "TEAM12"}, {40, "AT"}, {46, "TEAM5"}}));
  EXPECT_EQ(trimmed_row(page, 7), "");
  EXPECT_EQ(trimmed_row(page, 8), bar_row());
  EXPECT_EQ(trimmed_row(page, 9), "");
  EXPECT_EQ(trimmed_row(page, 10), row_of({{24, "USE THE ARROW KEYS TO CHANGE WEEKS"}}));
  EXPECT_EQ(trimmed_row(page, 11), row_of({{30, "ANY OTHER KEY TO QUIT"}}));
  for (int row = 12; row <= kRows; ++row) EXPECT_EQ(trimmed_row(page, row), "") << "row " << row;
  EXPECT_EQ(fg_at(page, 4, 31), kBrightWhite);
  EXPECT_EQ(bg_at(page, 4, 31), kBlue);
  EXPECT_EQ(fg_at(page, 1, 30), kBrightWhite);
}

// A full week's 14 games fill rows 4 to 17. A week off for team 7 takes its opponent's game away
// too, so one row goes, the last game is on row 16 and the footer moves up with it.
TEST(WeekSchedule, FullWeekAndWeekWithTwoTeamsOff) {
  struct Case {
    int teams_off;
    int last_game_row;
  };
  for (Case c : {Case{0, 17}, Case{2, 16}}) {
    Season season = round_robin_season();
    if (c.teams_off) give_week_off(season, 6, 7);
    WeekSchedule screen(season);
    screen.keys.type("6\r");
    EXPECT_FALSE(screen.run());
    const Screen& page = screen.shown();
    EXPECT_EQ(text_at(page, 4, 36, 10), "    AT    ");
    EXPECT_EQ(text_at(page, c.last_game_row, 36, 10), "    AT    ") << c.teams_off;
    EXPECT_EQ(trimmed_row(page, c.last_game_row + 1), "") << c.teams_off;
    EXPECT_EQ(trimmed_row(page, c.last_game_row + 2), bar_row()) << c.teams_off;
    EXPECT_EQ(trimmed_row(page, c.last_game_row + 4), row_of({{24, "USE THE ARROW KEYS TO CHANGE WEEKS"}}));
    EXPECT_EQ(trimmed_row(page, c.last_game_row + 5), row_of({{30, "ANY OTHER KEY TO QUIT"}}));
  }
}

TEST(WeekSchedule, OneAndTwoDigitWeekInTheTitle) {
  struct Case {
    const char* answer;
    std::string title;
  };
  for (const Case& c :
       {Case{"9\r", "SCHEDULE FOR WEEK 9 - W9, 1992"}, Case{"10\r", "SCHEDULE FOR WEEK 10 - W10, 1992"}}) {
    WeekSchedule screen;
    screen.keys.type(c.answer);
    EXPECT_FALSE(screen.run());
    EXPECT_EQ(title(screen.shown()), c.title);
  }
}

TEST(WeekSchedule, ArrowsStepThroughWeeksAndWrapAtOneAndSeventeen) {
  struct Case {
    const char* answer;
    int scan;
    int shown;
  };
  // Up and left step back, down and right step forward. The cases from week 5 check a plain step,
  // the others the wrap.
  const Case cases[] = {
      {"1\r", scan::kUp, 17},    {"1\r", scan::kLeft, 17}, {"17\r", scan::kDown, 1},
      {"17\r", scan::kRight, 1}, {"5\r", scan::kDown, 6},  {"5\r", scan::kUp, 4},
  };
  for (const Case& c : cases) {
    WeekSchedule screen;
    screen.keys.type(c.answer).extended(c.scan);
    EXPECT_FALSE(screen.run());
    std::string week = std::to_string(c.shown);
    EXPECT_EQ(title(screen.shown()), "SCHEDULE FOR WEEK " + week + " - W" + week + ", 1992")
        << c.answer << " then scan " << c.scan;
    // The step has to reach the session as well as the title.
    EXPECT_EQ(screen.program.session.current_week, c.shown);
  }
}

// run() is false because the key leaves the page for the list, which then waits for an answer, and
// not for the menu. Enter counts as such a key here, though at the prompt it ends an answer.
TEST(WeekSchedule, OtherKeysGoBackToTheWeekList) {
  for (const Key& key : {ordinary_key('x'), ordinary_key(kEnter), extended_key(scan::kF1)}) {
    WeekSchedule screen;
    screen.keys.type("3\r").key(key);
    EXPECT_FALSE(screen.run());
    const Screen& list = screen.shown();
    EXPECT_EQ(text_at(list, 4, 16, 4), "WEEK");
    EXPECT_EQ(text_at(list, 1, 27, 24), " View A Week's Schedule ");
    EXPECT_EQ(trimmed_row(list, 19), row_of({{25, "ENTER THE WEEK NUMBER (1-17)"}}));
  }
}

TEST(WeekSchedule, PromptOutcomes) {
  struct Case {
    const char* answer;
    bool to_menu;
  };
  // Empty, 0 and text go to the menu; -1 and 18 draw the list again and ask anew.
  for (const Case& c :
       {Case{"\r", true}, Case{"0\r", true}, Case{"no\r", true}, Case{"-1\r", false}, Case{"18\r", false}}) {
    WeekSchedule screen;
    screen.keys.type(c.answer);
    EXPECT_EQ(screen.run(), c.to_menu) << c.answer;
    if (!c.to_menu) {
      EXPECT_EQ(text_at(screen.shown(), 4, 16, 4), "WEEK") << c.answer;
      EXPECT_EQ(trimmed_row(screen.shown(), 19), row_of({{25, "ENTER THE WEEK NUMBER (1-17)"}})) << c.answer;
    }
  }
}

TEST(WeekSchedule, AnyWeekIsShownWithoutScores) {
  Season season = round_robin_season();
  // With 0 no scores are entered. The schedule must not depend on that: week 17 still lists its 14
  // games, the last on row 17.
  season.last_week = 0;
  WeekSchedule screen(season);
  screen.keys.type("17\r");
  EXPECT_FALSE(screen.run());
  EXPECT_EQ(title(screen.shown()), "SCHEDULE FOR WEEK 17 - W17, 1992");
  EXPECT_EQ(text_at(screen.shown(), 17, 36, 10), "    AT    ");
}

TEST(WeekSchedule, TypedFractionShowsTheRoundedWeekAndStepsByOne) {
  Season season = season_without_games();
  // Weeks 8 and 9 hold different teams, so row 4 tells which week's games were listed,
  // independently of the title.
  add_game(season, 8, 1, 2);
  add_game(season, 9, 3, 4);
  WeekSchedule screen(season);
  screen.keys.type("7.5\r");
  EXPECT_FALSE(screen.run());
  EXPECT_EQ(title(screen.shown()), "SCHEDULE FOR WEEK 8 - W8, 1992");
  EXPECT_EQ(trimmed_row(screen.shown(), 4), row_of({{31, "TEAM1"}, {40, "AT"}, {46, "TEAM2"}}));

  // 8.5 still rounds to week 8; 16.5 + 1 passes 17 and wraps.
  WeekSchedule stepped(season);
  // Halves round to the even number, so 7.5 and 7.5 + 1 = 8.5 both show week 8. The session keeps
  // the unrounded value, and 8.5 is exact in a float, so it can be compared without a tolerance.
  stepped.keys.type("7.5\r").extended(scan::kDown);
  EXPECT_FALSE(stepped.run());
  EXPECT_EQ(stepped.program.session.current_week, 8.5f);
  EXPECT_EQ(title(stepped.shown()), "SCHEDULE FOR WEEK 8 - W8, 1992");

  // The half is not carried over the wrap: 17.5 becomes exactly 1.
  WeekSchedule wrapped(season);
  wrapped.keys.type("16.5\r").extended(scan::kDown);
  EXPECT_FALSE(wrapped.run());
  EXPECT_EQ(wrapped.program.session.current_week, 1);
}

// .4 is not 0, so it does not go to the menu as a typed 0 does, but it rounds to week 0, which has
// no games. With no game rows the bar moves up to row 4 + 0 + 1 = 5.
TEST(WeekSchedule, FractionBelowOneHalfListsNoGames) {
  WeekSchedule screen;
  screen.keys.type(".4\r");
  EXPECT_FALSE(screen.run());
  EXPECT_EQ(trimmed_row(screen.shown(), 4), "");
  EXPECT_EQ(trimmed_row(screen.shown(), 5), bar_row());
}

TEST(WeekSchedule, LongNamesAndLabelsStayInTheirPlaces) {
  Season season = season_without_games();
  // Names are cut to 10 characters: the visitor still ends in column 35 and so starts in 26, and
  // the host fills 46 to 55. The label is cut too, which leaves room for the season behind it.
  season.team_name[1] = "ABCDEFGHIJKLMNOP";
  season.team_name[2] = "QRSTUVWXYZ0123456789";
  season.week_label[3] = std::string(60, 'L');
  add_game(season, 3, 1, 2);
  WeekSchedule screen(season);
  screen.keys.type("3\r");
  EXPECT_FALSE(screen.run());
  EXPECT_EQ(trimmed_row(screen.shown(), 4), row_of({{26, "ABCDEFGHIJ"}, {40, "AT"}, {46, "QRSTUVWXYZ"}}));
  // The title ends in column 80 and leaves row 2 alone.
  EXPECT_EQ(text_at(screen.shown(), 1, 73, 8), "L, 1992 ");
  EXPECT_EQ(trimmed_row(screen.shown(), 2), bar_row());
}

// The row of the footer's bar under a week of every team playing, by the league's teams.
int footer_bar_row(int teams) { return 4 + teams / 2 + 1; }

TEST(WeekSchedule, EveryShapeShowsEveryGameOfEveryWeekAboveTheFooter) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.year);
    const Season season = season_of(shape, 0);
    for (int week = 1; week <= shape.regular_weeks; ++week) {
      SCOPED_TRACE("week " + std::to_string(week));
      WeekSchedule screen(season);
      screen.keys.type(std::to_string(week) + "\r");
      EXPECT_FALSE(screen.run());
      const std::vector<Game> games = games_of_week(season, week);
      // Guards the comparison below, because a game absent from the season would be absent from
      // the expected page as well. The division drops an odd team, so 31 teams give 15 games.
      EXPECT_EQ(games.size(), static_cast<size_t>(shape.teams / 2));  // every team but a team off
      Layout layout = page_header(season);
      const std::string w = std::to_string(week);
      layout.push_back({1, 23, " SCHEDULE FOR WEEK " + w + " - W" + w + ", " + shape.year + " "});
      int row = 4;
      for (const Game& game : games) {
        const std::string visitor = team_name(game.visitor);
        const std::string host = team_name(game.host);
        // Pads the visitor to 11 characters, columns 25 to 35, so TEAM12 gets 5 blanks. A name
        // longer than 11 would wrap the unsigned subtraction to a huge count, so the fixture names
        // must stay within that length.
        layout.push_back({row++, 25, std::string(11 - visitor.size(), ' ') + visitor + "    AT    " + host});
      }
      // 14 games end on row 17, 15 on row 18, 16 on row 19: the footer's bar two rows on.
      EXPECT_EQ(row + 1, footer_bar_row(shape.teams));
      add(layout, week_footer(row + 1));
      expect_shows_exactly(screen.shown(), layout, 24);
    }
  }
}

// Both the wrap and the prompt's upper bound must follow the league's own number of regular weeks,
// not a fixed 17.
TEST(WeekSchedule, EveryShapeWrapsAtItsLastRegularWeek) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.year);
    const std::string last = std::to_string(shape.regular_weeks);
    struct Case {
      std::string typed;
      int scan;
      int shown;
    };
    for (const Case& c : {Case{"1\r", scan::kUp, shape.regular_weeks}, Case{last + "\r", scan::kDown, 1}}) {
      WeekSchedule screen(season_of(shape, 0));
      screen.keys.type(c.typed).extended(c.scan);
      EXPECT_FALSE(screen.run());
      const std::string week = std::to_string(c.shown);
      EXPECT_EQ(title(screen.shown()), "SCHEDULE FOR WEEK " + week + " - W" + week + ", " + shape.year) << c.typed;
      EXPECT_EQ(screen.program.session.current_week, c.shown);
    }
    // One past the last regular week asks again.
    WeekSchedule beyond(season_of(shape, 0));
    beyond.keys.type(std::to_string(shape.regular_weeks + 1) + "\r");
    EXPECT_FALSE(beyond.run());
    EXPECT_EQ(trimmed_row(beyond.shown(), 19), row_of({{25, "ENTER THE WEEK NUMBER (1-" + last + ")"}}));
  }
}

// 16 games take rows 4 to 19, which puts the bar on row 4 + 16 + 1 = 21 and the two help lines on
// 23 and 24.
TEST(WeekSchedule, ThirtyTwoTeamsFillRowsFourToNineteenAndTheFooterEndsOnRow24) {
  WeekSchedule screen(season_of(shape_of("2025"), 0));
  screen.keys.type("18\r");
  EXPECT_FALSE(screen.run());
  const Screen& page = screen.shown();
  for (int row = 4; row <= 19; ++row) EXPECT_EQ(text_at(page, row, 36, 10), "    AT    ") << "row " << row;
  EXPECT_EQ(trimmed_row(page, 20), "");
  EXPECT_EQ(trimmed_row(page, 21), bar_row());
  EXPECT_EQ(trimmed_row(page, 24), row_of({{30, "ANY OTHER KEY TO QUIT"}}));
  EXPECT_EQ(trimmed_row(page, 25), "");
}

}  // namespace
}  // namespace tp::testing
