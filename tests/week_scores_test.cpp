/*
 * Drives the week scores screen with queued keys and checks the page, the week list, the refusal
 * of a week without scores and the way back to the menu. How far the season's scores are entered
 * decides the path: with just week 1 entered the page comes up at once, otherwise the list asks
 * for a week first. The arrows then move the session's current week within the entered weeks,
 * which is also how playoff weeks are reached. As run() gives false while the screen still waits
 * for a key and true once it is back at the menu, the keys must be queued before it is called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/games.h"
#include "support/week_screens_shapes.h"
#include "views/views.h"

namespace tp::testing {
namespace {

// A harness at the week scores (menu choice 3).
struct WeekScores : MenuScreen {
  // There is no default season here, because the last entered week decides what the screen does
  // and a test has to choose it.
  explicit WeekScores(Season season) : MenuScreen(week_scores, std::move(season)) {}
  // The session holds the week as a float, since a typed fraction is possible.
  float week() const { return program.session.current_week; }
};

// Checks the column heading and the caption together, so that neither a scores page nor the list
// of another screen passes for this one.
bool shows_week_list(const Screen& screen) {
  return text_at(screen, 4, 16, 7) == "WEEK   " && text_at(screen, 1, 28, 22) == " View A Week's Scores ";
}

// Nothing is trimmed here, unlike a comparison by trimmed row: the caller gives the length and
// must count the blanks around the title.
std::string title(const Screen& screen, size_t length) {
  return text_at(screen, 1, 28, static_cast<int>(length));
}

// The last two numbers of add_game are the visitor's and the host's points. The rows come by lower
// team, 1, 2, 11, so the game of 12 at 11 is last although its visitor has the highest number. Two
// games leave no row, one unplayed and one of week 4, so three rows follow the headings and the
// bar is on row 10.
TEST(WeekScores, PageListsPlayedGamesInOrderOfTheLowerTeam) {
  Season season = season_without_games();
  season.last_week = 5;
  add_game(season, 3, 2, 9, 10, 20);
  add_game(season, 3, 1, 3, 17, 14);
  add_game(season, 3, 4, 5, 0, 0);      // not played: no row
  add_game(season, 3, 12, 11, 100, 0);  // a shut-out is played
  add_game(season, 4, 6, 7, 21, 3);     // another week
  WeekScores screen(season);
  screen.keys.type("3\r");
  EXPECT_FALSE(screen.run());
  const Screen& page = screen.shown();
  EXPECT_EQ(title(page, 24), " SCORES FOR WEEK 3 - W3 ");
  EXPECT_EQ(trimmed_row(page, 3), "");
  EXPECT_EQ(trimmed_row(page, 4), row_of({{27, "    VISITOR           HOST"}}));
  EXPECT_EQ(trimmed_row(page, 5), row_of({{27, "---------------   --------------"}}));
  // Visitors start in column 27 and hosts in 49. Points are right-aligned in three columns, 39 to
  // 41 and 44 to 46, so 17 starts in 40, 100 fills its field from 39 and a single 0 stands in 46.
  EXPECT_EQ(trimmed_row(page, 6), row_of({{27, "TEAM1"}, {39, " 17  "}, {44, " 14  "}, {49, "TEAM3"}}));
  EXPECT_EQ(trimmed_row(page, 7), row_of({{27, "TEAM2"}, {39, " 10"}, {44, " 20"}, {49, "TEAM9"}}));
  EXPECT_EQ(trimmed_row(page, 8), row_of({{27, "TEAM12"}, {39, "100"}, {46, "0"}, {49, "TEAM11"}}));
  EXPECT_EQ(trimmed_row(page, 9), "");
  EXPECT_EQ(trimmed_row(page, 10), bar_row());
  EXPECT_EQ(trimmed_row(page, 11), "");
  EXPECT_EQ(trimmed_row(page, 12), row_of({{24, "USE THE ARROW KEYS TO CHANGE WEEKS"}}));
  EXPECT_EQ(trimmed_row(page, 13), row_of({{30, "ANY OTHER KEY TO QUIT"}}));
  for (int row = 14; row <= kRows; ++row) EXPECT_EQ(trimmed_row(page, row), "") << "row " << row;
  EXPECT_EQ(fg_at(page, 6, 27), kBrightWhite);
  EXPECT_EQ(bg_at(page, 6, 27), kBlue);
}

// The headings take rows 4 and 5, the 14 games rows 6 to 19. With the empty row 20 and the bar on
// 21, the last help line comes on row 24.
TEST(WeekScores, FourteenGamesFillRowsSixToNineteen) {
  WeekScores screen(played_through(5));
  screen.keys.type("2\r");
  EXPECT_FALSE(screen.run());
  const Screen& page = screen.shown();
  EXPECT_NE(trimmed_row(page, 6), "");
  EXPECT_NE(trimmed_row(page, 19), "");
  EXPECT_EQ(trimmed_row(page, 20), "");
  EXPECT_EQ(trimmed_row(page, 21), bar_row());
  EXPECT_EQ(trimmed_row(page, 23), row_of({{24, "USE THE ARROW KEYS TO CHANGE WEEKS"}}));
  EXPECT_EQ(trimmed_row(page, 24), row_of({{30, "ANY OTHER KEY TO QUIT"}}));
}

TEST(WeekScores, OneAndTwoDigitWeekInTheTitle) {
  struct Case {
    const char* answer;
    std::string title;
  };
  for (const Case& c :
       {Case{"9\r", " SCORES FOR WEEK 9 - W9 "}, Case{"10\r", " SCORES FOR WEEK 10 - W10 "}}) {
    WeekScores screen(played_through(12));
    screen.keys.type(c.answer);
    EXPECT_FALSE(screen.run());
    // Reads one column more than the title, so that characters left over behind it would fail the
    // test.
    EXPECT_EQ(title(screen.shown(), c.title.size() + 1), c.title + " ");
  }
}

// With one entered week there is nothing to step to, so the arrows leave the page like other keys.
// They lead straight to the menu, not to the list, as no list was shown on the way in.
TEST(WeekScores, SingleEnteredWeekIsShownAtOnceAndAnyKeyReturns) {
  for (const Key& key : {extended_key(scan::kUp), extended_key(scan::kDown), ordinary_key('x')}) {
    WeekScores screen(played_through(1));
    EXPECT_FALSE(screen.run());  // no selection: the page waits for its key
    EXPECT_EQ(title(screen.shown(), 24), " SCORES FOR WEEK 1 - W1 ");
    EXPECT_NE(trimmed_row(screen.shown(), 19), "");

    WeekScores leaving(played_through(1));
    leaving.keys.key(key);
    EXPECT_TRUE(leaving.run());
  }
}

// The prompt's upper bound is the last entered week, while the list itself shows the whole regular
// season.
TEST(WeekScores, PromptOffersTheEnteredWeeks) {
  WeekScores screen(played_through(5));
  EXPECT_FALSE(screen.run());
  EXPECT_TRUE(shows_week_list(screen.shown()));
  EXPECT_EQ(trimmed_row(screen.shown(), 19), row_of({{25, "ENTER THE WEEK NUMBER (1-5)"}}));
  // All 17 weeks are listed all the same.
  EXPECT_EQ(text_at(screen.shown(), 13, 42, 2), "17");
}

// 9 is a week of the season but above the 5 entered, so it gets a message instead of the silent
// redraw that 20 gets. The message stays until a key is pressed.
TEST(WeekScores, WeekNotYetEnteredIsRefusedThenTheListReturns) {
  WeekScores screen(played_through(5));
  screen.keys.type("9\r");
  EXPECT_FALSE(screen.run());
  const Screen& refusal = screen.shown();
  EXPECT_EQ(trimmed_row(refusal, 21), row_of({{15, "SORRY, SCORES HAVE ONLY BEEN ENTERED THRU WEEK 5"}}));
  EXPECT_EQ(fg_at(refusal, 21, 15), kLightRed);
  EXPECT_EQ(trimmed_row(refusal, 23), row_of({{25, " PRESS ANY KEY TO CONTINUE..."}}));

  WeekScores again(played_through(5));
  // The x after the Enter is the key that dismisses the message. The redrawn list must leave row
  // 21 empty again.
  again.keys.type("9\rx");
  EXPECT_FALSE(again.run());
  EXPECT_TRUE(shows_week_list(again.shown()));
  EXPECT_EQ(trimmed_row(again.shown(), 21), "");
}

TEST(WeekScores, PromptOutcomes) {
  struct Case {
    int last_week;
    const char* answer;
    bool to_menu;
  };
  // Out of the season's range the list comes back at once, without the refusal;
  // with weeks after 17 entered, 18 is still out of the prompt's range.
  const Case cases[] = {
      {5, "\r", true},    {5, "0\r", true},    {5, "20\r", false},
      {5, "-3\r", false}, {19, "18\r", false}, {5, ".6\r", false},
  };
  // The refusal waits for a key and none is queued, so if it were wrongly shown it would still be
  // on row 21 when run() ends.
  for (const Case& c : cases) {
    WeekScores screen(played_through(c.last_week));
    screen.keys.type(c.answer);
    EXPECT_EQ(screen.run(), c.to_menu) << c.answer;
    if (!c.to_menu) {
      EXPECT_TRUE(shows_week_list(screen.shown())) << c.answer;
      EXPECT_EQ(trimmed_row(screen.shown(), 21), "") << c.answer;  // the refusal would wait here
    }
  }
  WeekScores bound(played_through(19));
  EXPECT_FALSE(bound.run());
  EXPECT_EQ(trimmed_row(bound.shown(), 19), row_of({{25, "ENTER THE WEEK NUMBER (1-19)"}}));
}

TEST(WeekScores, ArrowsWrapAtTheLastEnteredWeek) {
  struct Case {
    int last_week;
    const char* answer;
    int scan;
    int shown;
  };
  // Week 18 cannot be typed, but with 19 weeks entered the arrows reach it: down from 17 gives 18,
  // and up from 1 gives 19. The wrap thus follows the last entered week, whether that is below, at
  // or above 17.
  const Case cases[] = {
      {5, "1\r", scan::kUp, 5},    {5, "1\r", scan::kLeft, 5},    {5, "5\r", scan::kDown, 1},
      {5, "5\r", scan::kRight, 1}, {5, "3\r", scan::kDown, 4},    {5, "3\r", scan::kUp, 2},
      {2, "2\r", scan::kDown, 1},  {15, "1\r", scan::kUp, 15},    {16, "16\r", scan::kDown, 1},
      {17, "1\r", scan::kUp, 17},  {19, "17\r", scan::kDown, 18}, {19, "1\r", scan::kUp, 19},
  };
  for (const Case& c : cases) {
    WeekScores screen(played_through(c.last_week));
    screen.keys.type(c.answer).extended(c.scan);
    EXPECT_FALSE(screen.run());
    EXPECT_EQ(screen.week(), c.shown) << c.last_week << " " << c.answer << " scan " << c.scan;
    std::string week = std::to_string(c.shown);
    std::string expected = " SCORES FOR WEEK " + week + " - W" + week + " ";
    EXPECT_EQ(title(screen.shown(), expected.size()), expected);
    EXPECT_NE(trimmed_row(screen.shown(), 6), "");  // the week's games are shown
  }
}

TEST(WeekScores, OtherKeysGoBackToTheWeekList) {
  for (const Key& key : {ordinary_key('q'), extended_key(scan::kF1)}) {
    WeekScores screen(played_through(5));
    screen.keys.type("3\r").key(key);
    EXPECT_FALSE(screen.run());
    EXPECT_TRUE(shows_week_list(screen.shown()));
    // The second screen adds an empty answer after the key. That it ends at the menu shows that
    // the list really takes answers again and was not just drawn.
    WeekScores leaving(played_through(5));
    leaving.keys.type("3\r").key(key).type("\r");
    EXPECT_TRUE(leaving.run());
  }
}

// 2.5 goes to the even 2, where rounding halves up would give 3.
TEST(WeekScores, TypedFractionShowsTheWeekRoundedHalvesToEven) {
  WeekScores screen(played_through(5));
  screen.keys.type("2.5\r");
  EXPECT_FALSE(screen.run());
  EXPECT_EQ(title(screen.shown(), 24), " SCORES FOR WEEK 2 - W2 ");
  // 5.5 is above the last entered week: refused.
  WeekScores above(played_through(5));
  above.keys.type("5.5\r");
  EXPECT_FALSE(above.run());
  EXPECT_EQ(trimmed_row(above.shown(), 21),
            row_of({{15, "SORRY, SCORES HAVE ONLY BEEN ENTERED THRU WEEK 5"}}));
}

// Both names are cut to 10 characters, so the visitor ends in column 36, clear of the points, and
// the host fills 49 to 58.
TEST(WeekScores, LongNamesAreCutSoTheRowKeepsItsColumns) {
  Season season = season_without_games();
  season.last_week = 2;
  season.team_name[1] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  season.team_name[2] = "ZYXWVUTSRQPONMLKJIHGFEDCBA";
  add_game(season, 1, 1, 2, 7, 6);
  WeekScores screen(season);
  screen.keys.type("1\r");
  EXPECT_FALSE(screen.run());
  EXPECT_EQ(trimmed_row(screen.shown(), 6),
            row_of({{27, "ABCDEFGHIJ"}, {41, "7"}, {46, "6"}, {49, "ZYXWVUTSRQ"}}));
}

// Brings up a week's page: its number typed, or for a playoff week the last regular
// week typed and the down arrow to the week.
void go_to_week(WeekScores& screen, int regular_weeks, int week) {
  // A playoff week cannot be typed, so the number is held to the last regular week. With 18
  // regular weeks, week 20 becomes a typed 18 and two down arrows; for week 7 the loop below does
  // not run.
  screen.keys.type(std::to_string(std::min(week, regular_weeks)) + "\r");
  for (int step = regular_weeks; step < week; ++step) screen.keys.extended(scan::kDown);
}

// A played game's row from column 27, as the test seasons score them: the host 12, the visitor 0.
std::string score_text(const Game& game) {
  // The visitor fills columns 27 to 38 and the next ten characters 39 to 48, which puts the 0 in
  // 41, the 12 in 45 and 46 and the host in 49. resize would also cut a name longer than 12.
  std::string visitor = team_name(game.visitor);
  visitor.resize(12, ' ');
  return visitor + "  0   12  " + team_name(game.host);
}

// The table's heading row in a league: 14 games a week are on rows 6-19 under a
// heading on row 4; 15 on rows 5-19 and 16 on rows 5-20 under a heading on row 3.
int heading_row(int teams) { return teams <= 28 ? 4 : 3; }
// A week of every team playing has the footer's bar on row 21 in a league of 28 to
// 32 teams: 14 or 15 games with the empty row above it, 16 without. 26 teams' 13
// games end a row higher, and so does the footer, as after a 1992 week with a team off.
int full_week_bar_row(int teams) { return teams == 26 ? 20 : 21; }

TEST(WeekScores, EveryShapeShowsEveryGameOfEveryEnteredWeekAboveTheFooter) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.year);
    // The playoff weeks count as entered too, so the loop below covers regular and playoff weeks
    // alike.
    const int weeks = shape.regular_weeks + shape.playoff_weeks;
    const Season season = season_of(shape, weeks);
    const int heading = heading_row(shape.teams);
    for (int week = 1; week <= weeks; ++week) {
      SCOPED_TRACE("week " + std::to_string(week));
      WeekScores screen(season);
      go_to_week(screen, shape.regular_weeks, week);
      EXPECT_FALSE(screen.run());
      const std::vector<Game> games = games_of_week(season, week);
      // The fixture's playoff weeks are full as well, so one count and one footer row serve the
      // whole season.
      EXPECT_EQ(games.size(), static_cast<size_t>(shape.teams / 2));  // every team but a team off
      Layout layout = page_header(season);
      const std::string w = std::to_string(week);
      layout.push_back({1, 28, " SCORES FOR WEEK " + w + " - W" + w + " "});
      layout.push_back({heading, 31, "VISITOR           HOST"});
      layout.push_back({heading + 1, 27, "---------------   --------------"});
      // The games start below the heading and its dashes: on row 6 for 28 teams, where 14 games
      // end on 19, and on row 5 for 32 teams, where 16 games end on 20.
      int row = heading + 2;
      for (const Game& game : games) layout.push_back({row++, 27, score_text(game)});
      add(layout, week_footer(full_week_bar_row(shape.teams)));
      expect_shows_exactly(screen.shown(), layout, 24);
    }
  }
}

// The heading stays on row 3 even when the week has just 14 games, since it depends on the size of
// the league and not on the week. 16 games end on row 20 with the bar right below; 15 end on 19
// and 14 on 18, each with an empty row before the bar.
TEST(WeekScores, ThirtyTwoTeamsKeepTheEmptyRowBeforeTheFooterWhenAWeekLeavesRoomForIt) {
  struct Case {
    size_t games_off;
    int last_game_row;
    int bar_row;
  };
  for (const Case& c : {Case{0, 20, 21}, Case{1, 19, 21}, Case{2, 18, 20}}) {
    SCOPED_TRACE(c.games_off);
    Season season = season_of(shape_of("2010"), 5);
    // The list is taken before any game is removed, so the indexes below keep naming different
    // games of the full week.
    const std::vector<Game> games = games_of_week(season, 3);
    for (size_t i = 0; i < c.games_off; ++i) give_week_off(season, 3, games[i].visitor);
    WeekScores screen(season);
    screen.keys.type("3\r");
    EXPECT_FALSE(screen.run());
    const Screen& page = screen.shown();
    EXPECT_EQ(trimmed_row(page, 3), row_of({{27, "    VISITOR           HOST"}}));
    EXPECT_EQ(text_at(page, 5, 41, 6), "0   12");
    EXPECT_EQ(text_at(page, c.last_game_row, 41, 6), "0   12");
    // For 16 games the bar is on 21, directly after row 20, so there is no empty row to check.
    if (c.bar_row > c.last_game_row + 1) {
      EXPECT_EQ(trimmed_row(page, c.last_game_row + 1), "");
    }
    EXPECT_EQ(trimmed_row(page, c.bar_row), bar_row());
    EXPECT_EQ(trimmed_row(page, c.bar_row + 3), row_of({{30, "ANY OTHER KEY TO QUIT"}}));
    EXPECT_EQ(trimmed_row(page, 25), "");
  }
}

// In 2025 four downs from week 18 reach 22 and a fifth wraps to 1. In 1985 the scores are said to
// reach 21 but the season ends at 20, so up from 1 gives 20 and five downs from 16 give 1.
TEST(WeekScores, ArrowsStepRoundTheEnteredWeeksPlayoffsIncludedAndStopAtTheSeasonsEnd) {
  struct Case {
    const char* year;
    int last_week;
    const char* typed;
    int downs;  // down arrows after the typed week; -1: one up arrow
    int shown;
  };
  const Case cases[] = {
      {"2025", 22, "1\r", -1, 22}, {"2025", 22, "18\r", 4, 22}, {"2025", 22, "18\r", 5, 1},
      {"1982", 13, "1\r", -1, 13}, {"1982", 13, "9\r", 4, 13},  {"1996", 21, "17\r", 4, 21},
      // Scores said to be entered past the season's last week: the arrows stay within it.
      {"1985", 21, "1\r", -1, 20}, {"1985", 21, "16\r", 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.year) + " " + c.typed + " " + std::to_string(c.downs));
    WeekScores screen(season_of(shape_of(c.year), c.last_week));
    screen.keys.type(c.typed);
    if (c.downs < 0) screen.keys.extended(scan::kUp);
    // With downs at -1 this loop does not run, leaving the single up arrow.
    for (int step = 0; step < c.downs; ++step) screen.keys.extended(scan::kDown);
    EXPECT_FALSE(screen.run());
    EXPECT_EQ(screen.week(), c.shown);
    const std::string week = std::to_string(c.shown);
    const std::string expected = " SCORES FOR WEEK " + week + " - W" + week + " ";
    EXPECT_EQ(title(screen.shown(), expected.size()), expected);
    EXPECT_NE(trimmed_row(screen.shown(), 6), "");  // the week's games are shown
  }
}

}  // namespace
}  // namespace tp::testing
