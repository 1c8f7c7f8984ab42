// The week predictions screen: the warning for played weeks, the game rows, browsing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "support/fixtures.h"
#include "support/games.h"
#include "support/predictions_screens.h"
#include "support/week_screens_shapes.h"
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

// A harness at the week predictions (menu choice 7).
using WeekHarness = testing::ViewHarness<week_predictions>;

// The range in the prompt is fixed at 1-17, so this fits a season of 17 regular weeks; tests over
// other shapes compare the prompt themselves.
bool at_week_selection(const Screen& screen) {
  return testing::at_selection(screen, " View Predictions For A Certain Week ", 19, 25,
                               "ENTER THE WEEK NUMBER (1-17) ");
}

// The title over the middle of the header, without its trailing blank.
std::string page_title(const Screen& screen) { return testing::title_at(screen, 24, 35); }

// add_game takes the visitor before the host. Teams start level and the factors are 0, so a margin
// here is the plain difference of two ratings. The page lists games by their lower team number,
// whichever side that team is on.
TEST(WeekPredictions, RowsNameWinnerLoserHomeTeamAndMarginRoundedHalfAway) {
  Season season = rated_teams_without_games();
  // Week 3 is predicted from ratings and last season's factors (all 0 here).
  add_game(season, 3, 2, 1);
  // A half is rounded up to 3 here, where a tie going to the even number would give 2. Together
  // with 3.49 -> 3 and 3.5 -> 4 below, this pins the margin's rounding, which differs from that of
  // a typed week.
  season.rating[1] = 22.5f;  // home win by 2.5 -> 3
  add_game(season, 3, 4, 3);
  season.rating[4] = 25;  // visitor win by 5
  // Neither team is ahead, so the ratings cannot name a winner. The tie-break does, and the margin
  // is shown as 1 rather than 0.
  add_game(season, 3, 6, 5);  // equal: tie-break, home team by 1
  add_game(season, 3, 7, 8);
  season.rating[8] = 23.49f;  // 3.49 -> 3, listed under team 7
  add_game(season, 3, 10, 9);
  season.rating[9] = 23.5f;  // 3.5 -> 4
  // The page keeps ten characters of a name. With the home mark the entry then ends in column 31,
  // clear of " OVER " in column 33.
  season.team_name[9] = "ABCDEFGHIJKLMN";
  add_game(season, 3, 11, 28);
  // One point is the limit at which the ratings decide by themselves. Were the tie-break to take
  // this game too, it could go to the home team 28.
  season.rating[11] = 21;  // exactly 1: the visitor, no tie-break

  WeekHarness harness(season);
  harness.keys.type("3\r");
  EXPECT_FALSE(harness.run());
  const Screen& page = harness.shown();
  // The title begins with a blank in column 24 and ends with one, and both carry the title's
  // colours, which is why the colour checks can read column 24 itself.
  EXPECT_EQ(text_at(page, 1, 24, 28), " PREDICTIONS FOR WEEK 3, W3 ");
  EXPECT_EQ(fg_at(page, 1, 24), kBrightWhite);
  EXPECT_EQ(bg_at(page, 1, 24), kBlue);
  EXPECT_EQ(trimmed_row(page, 3), "");
  // The rows stand in the order the games are listed, from row 4. The star follows the home team
  // whether it won, as in the first row, or lost, as in the second.
  const std::vector<std::string> rows = {
      row_of({{21, "TEAM1*"}, {33, " OVER "}, {41, "TEAM2"}, {54, " BY  3"}}),
      row_of({{21, "TEAM4"}, {33, " OVER "}, {41, "TEAM3*"}, {54, " BY  5"}}),
      row_of({{21, "TEAM5*"}, {33, " OVER "}, {41, "TEAM6"}, {54, " BY  1"}}),
      row_of({{21, "TEAM8*"}, {33, " OVER "}, {41, "TEAM7"}, {54, " BY  3"}}),
      row_of({{21, "ABCDEFGHIJ*"}, {33, " OVER "}, {41, "TEAM10"}, {54, " BY  4"}}),
      row_of({{21, "TEAM11"}, {33, " OVER "}, {41, "TEAM28*"}, {54, " BY  1"}}),
  };
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(trimmed_row(page, 4 + static_cast<int>(i)), rows[i]);
  // Six games end on row 9, so the legend and footer move up behind them instead of keeping the
  // rows they have in a full week.
  EXPECT_EQ(trimmed_row(page, 10), "");
  EXPECT_EQ(trimmed_row(page, 11), row_of({{33, "* HOME TEAM"}}));
  // Only the start of the bar is compared: a blank, then the shaded block, character 177 of the PC
  // set.
  EXPECT_EQ(text_at(page, 12, 1, 3), " \xB1\xB1");
  EXPECT_EQ(trimmed_row(page, 13), "");
  EXPECT_EQ(trimmed_row(page, 14), row_of({{24, "USE THE ARROW KEYS TO CHANGE WEEKS"}}));
  EXPECT_EQ(trimmed_row(page, 15), row_of({{30, "ANY OTHER KEY TO QUIT"}}));
}

TEST(WeekPredictions, TheLegendAndTheFooterFollowTheLastGameRow) {
  struct Case {
    const char* name;
    Season season;
    std::string week;
    int first_row, last_row;  // the game rows
  };
  // Fourteen games from row 4 put the legend on row 19 and the last footer text on row 23. Sixteen
  // games from row 4 would push that text to row 25, so they start on row 3 and it ends on row 24.
  const std::vector<Case> cases = {
      {"14 games fill rows 4 to 17", round_robin_after(0), "5", 4, 17},
      {"32 teams start on row 3 and the footer ends on row 24", testing::season_of(testing::shape_of("2010"), 0),
       "4", 3, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WeekHarness harness(c.season);
    harness.keys.type(c.week + "\r");
    EXPECT_FALSE(harness.run());
    const Screen& page = harness.shown();
    // Reading " OVER " on each row from first to last, and then an empty row after them, fixes
    // both where the games begin and how many are shown.
    for (int row = c.first_row; row <= c.last_row; ++row) {
      EXPECT_EQ(text_at(page, row, 33, 6), " OVER ") << "row " << row;
    }
    // An empty row, the legend, the footer's bar, an empty row and the footer's two rows.
    const int legend = c.last_row + 2;
    EXPECT_EQ(trimmed_row(page, legend - 1), "");
    EXPECT_EQ(trimmed_row(page, legend), row_of({{33, "* HOME TEAM"}}));
    EXPECT_EQ(trimmed_row(page, legend + 1), testing::bar_row());
    EXPECT_EQ(trimmed_row(page, legend + 2), "");
    EXPECT_EQ(trimmed_row(page, legend + 3), row_of({{24, "USE THE ARROW KEYS TO CHANGE WEEKS"}}));
    EXPECT_EQ(trimmed_row(page, legend + 4), row_of({{30, "ANY OTHER KEY TO QUIT"}}));
    // Rows below the footer must be blank, so a page that leaves something behind there fails.
    for (int row = legend + 5; row <= kRows; ++row) EXPECT_EQ(trimmed_row(page, row), "") << "row " << row;
  }
}

TEST(WeekPredictions, APlayedWeekIsWarnedAbout) {
  struct Case {
    int last_week;
    std::string week;
    std::string warning;  // row 4, centred
    int warning_col;
    std::string ratings;  // row 5, centred
    int ratings_col;
  };
  // Week 4 with six weeks entered still speaks of ratings as of week 6: the prediction uses the
  // season's present ratings, not those held when week 4 was played. The last entered week counts
  // as played too. A two-digit week gets two # signs.
  const std::vector<Case> cases = {
      {6, "4", "ACTUAL SCORES EXIST FOR WEEK # 4 - W4", 20, "PREDICTIONS WILL REFLECT RATINGS AS OF WEEK 6", 16},
      {6, "6", "ACTUAL SCORES EXIST FOR WEEK # 6 - W6", 20, "PREDICTIONS WILL REFLECT RATINGS AS OF WEEK 6", 16},
      {12, "12", "ACTUAL SCORES EXIST FOR WEEK ## 12 - W12", 19, "PREDICTIONS WILL REFLECT RATINGS AS OF WEEK 12",
       16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("week " + c.week);
    WeekHarness harness(round_robin_after(c.last_week));
    harness.keys.type(c.week + "\r");
    EXPECT_FALSE(harness.run());
    const Screen& page = harness.shown();
    // Both lines start in column 39 less half their length, a half column dropped. The week 4
    // warning has 37 characters, 39 - 18.5 = 20.5 -> 20; the week 12 warning has 40, 39 - 20 = 19.
    // The ratings lines, 45 and 46 long, both start in column 16.
    EXPECT_EQ(trimmed_row(page, 4), std::string(static_cast<size_t>(c.warning_col - 1), ' ') + c.warning);
    EXPECT_EQ(trimmed_row(page, 5), std::string(static_cast<size_t>(c.ratings_col - 1), ' ') + c.ratings);
    EXPECT_EQ(fg_at(page, 4, c.warning_col), kLightRed);
    EXPECT_EQ(bg_at(page, 4, c.warning_col), kBlue);
    EXPECT_EQ(fg_at(page, 5, c.ratings_col), kLightRed);
    EXPECT_EQ(trimmed_row(page, 7), row_of({{23, "DO YOU WANT A PREDICTION ANYWAY?"}}));
    EXPECT_EQ(fg_at(page, 7, 23), kBrightWhite);
  }
}

TEST(WeekPredictions, TheAnswerToTheWarningDecidesBetweenPageAndWeekList) {
  struct Case {
    int last_week;
    std::string typed;
    bool page;  // else back at the week selection
  };
  // The first number answers the week prompt and the second entry answers the warning. Of the
  // answers tried, n, N and no turn back, while y, an empty answer and even x go on to the page.
  const std::vector<Case> cases = {
      {6, "4\rn\r", false}, {6, "4\rno\r", false}, {6, "4\rN\r", false}, {6, "4\ry\r", true},
      {6, "4\r\r", true},   {6, "4\rx\r", true},   {6, "7\r", true},  // after last_week: no question
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    WeekHarness harness(round_robin_after(c.last_week));
    harness.keys.type(c.typed);
    EXPECT_FALSE(harness.run());
    const Screen& screen = harness.shown();
    if (c.page) {
      EXPECT_EQ(text_at(screen, 1, 24, 21), " PREDICTIONS FOR WEEK");
      EXPECT_EQ(text_at(screen, 4, 33, 6), " OVER ");
    } else {
      EXPECT_TRUE(at_week_selection(screen)) << testing::screen_text(screen);
    }
  }
}

// Up and Left go back a week, Down and Right go on one. Unlike the team pages, a step past either
// end leaves for the week selection, as does a key that is no arrow.
TEST(WeekPredictions, ArrowsStepThroughWeeksOneToSeventeenWithoutWrapping) {
  enum class Shows { Page, Warning, Selection };
  struct Case {
    int last_week;
    std::string typed;
    int scan;  // the key after the first page; 0: a plain "x"
    Shows shows;
    std::string title;  // the page's title for Shows::Page
    float current_week;
  };
  // Each case types a week, presses one key and checks both what is shown and the week the session
  // keeps. Stepping off an end leaves that week as it was: 1 stays 1 and 17 stays 17.
  const std::vector<Case> cases = {
      {0, "1", scan::kUp, Shows::Selection, "", 1},
      {0, "1", scan::kLeft, Shows::Selection, "", 1},
      {0, "17", scan::kDown, Shows::Selection, "", 17},
      {0, "17", scan::kRight, Shows::Selection, "", 17},
      {0, "5", scan::kDown, Shows::Page, " PREDICTIONS FOR WEEK 6, W6", 6},
      {0, "5", scan::kRight, Shows::Page, " PREDICTIONS FOR WEEK 6, W6", 6},
      {0, "2", scan::kLeft, Shows::Page, " PREDICTIONS FOR WEEK 1, W1", 1},
      {0, "16", scan::kDown, Shows::Page, " PREDICTIONS FOR WEEK 17, W17", 17},
      {0, "5", 0, Shows::Selection, "", 5},
      {0, "5", scan::kF1, Shows::Selection, "", 5},
      {4, "5", scan::kUp, Shows::Warning, "", 4},  // onto a played week: the question again
      // A typed fraction: the page shows the nearest week, the arrows step from the value.
      {0, "7.5", scan::kUp, Shows::Page, " PREDICTIONS FOR WEEK 6, W6", 6.5f},
  };
  // With four weeks entered, week 5 opens without a question, but Up from it reaches week 4 and
  // must ask just as if 4 had been typed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed + " then key " + std::to_string(c.scan));
    WeekHarness harness(round_robin_after(c.last_week));
    harness.keys.type(c.typed + "\r");
    // Arrows and function keys are sent as extended scan codes and "x" as a plain character, so
    // leaving the page is tried through both kinds of key.
    if (c.scan == 0) harness.keys.type("x");
    else harness.keys.extended(c.scan);
    EXPECT_FALSE(harness.run());
    const Screen& screen = harness.shown();
    switch (c.shows) {
      case Shows::Page: EXPECT_EQ(page_title(screen), c.title); break;
      case Shows::Warning: EXPECT_EQ(text_at(screen, 7, 23, 32), "DO YOU WANT A PREDICTION ANYWAY?"); break;
      case Shows::Selection: EXPECT_TRUE(at_week_selection(screen)) << testing::screen_text(screen); break;
    }
    // The session keeps the value itself, not the week shown. After 7.5 and Up it holds 6.5,
    // though the title says week 6; a step from the displayed week 8 would have reached 7.
    EXPECT_EQ(harness.program.session.current_week, c.current_week);
  }
}

TEST(WeekPredictions, ATypedFractionShowsTheNearestWeek) {
  WeekHarness harness(round_robin_after(0));
  harness.keys.type("7.5\r");
  EXPECT_FALSE(harness.run());
  // The tie goes to 8 here, while 6.5 is shown as week 6 in the arrow test, so a half goes to the
  // even week.
  EXPECT_EQ(page_title(harness.shown()), " PREDICTIONS FOR WEEK 8, W8");
  // Row 17 is the fourteenth game row, so a name there shows that the fraction finds a full week
  // of games and not just a title.
  EXPECT_EQ(text_at(harness.shown(), 17, 33, 6), " OVER ");
}

TEST(WeekPredictions, AnEmptyAnswerOrZeroReturnsToTheMenuAndOutOfRangeStartsOver) {
  // Unlike a page left waiting, these runs end with true, the view having returned to the menu. 18
  // and -1 are no weeks of the season and bring the prompt back, so those cases need a second
  // entry, 0 or an empty one, to get out.
  for (std::string typed : {"\r", "0\r", "18\r0\r", "-1\r\r"}) {
    SCOPED_TRACE(typed);
    WeekHarness harness(round_robin_after(0));
    harness.keys.type(typed);
    EXPECT_TRUE(harness.run());
  }
}

TEST(WeekPredictions, ALongLabelIsCutSoTheTitleEndsInColumnEighty) {
  Season season = round_robin_after(0);
  season.week_label[3] = std::string(60, 'L');
  WeekHarness harness(season);
  harness.keys.type("3\r");
  EXPECT_FALSE(harness.run());
  // The fixed text with its blanks takes 25 columns from column 24, the cut label 31 and the
  // closing blank 1: 57 in all, ending in column 80. The title runs over the season's year at the
  // right of the header.
  EXPECT_EQ(text_at(harness.shown(), 1, 24, 57), " PREDICTIONS FOR WEEK 3, " + std::string(31, 'L') + " ");
  // The bar still whole on row 2 shows that nothing of the long title wrapped onto it.
  EXPECT_EQ(trimmed_row(harness.shown(), 2), testing::bar_row());
}

// Chosen weeks as the page shows them to the letter: the winners, the home marks and
// the margins, rounded half away from zero. Week 1 of 26 teams (ratings and last
// season's factors: TEAM26 at home 23 - 0.5 = 22.5 against TEAM1's 16, by 6.5 -> 7;
// TEAM4 at home 20 against TEAM23's 20.5, under a point: the home team by 1, as
// TEAM23's visitor factor is not above TEAM4's home factor), week 5 of 31 teams with
// one team off, week 17 of 32 teams from row 3, and week 9 after eight weeks entered.
TEST(WeekPredictions, ChosenWeeksShowThesePages) {
  const std::string kBar = testing::bar_row();
  // A case gives the season's year, the weeks already entered, the week typed, and then the page's
  // rows from row 1. Its list stops at the footer's last text: row 22 with 13 games, 23 with 14,
  // and 24 with 15 or with 16 from row 3.
  const std::vector<testing::ChosenPage> cases = {
      // 26 teams: 13 games, the legend on row 18.
      {"1970", 0, 1,
       {
           "     TALLYPICK 1.0      PREDICTIONS FOR WEEK 1, W1              1970 SEASON",
           kBar,
           "",
           "                    TEAM26*      OVER   TEAM1         BY  7",
           "                    TEAM25       OVER   TEAM2*        BY  5",
           "                    TEAM24       OVER   TEAM3*        BY  2",
           "                    TEAM4*       OVER   TEAM23        BY  1",
           "                    TEAM22       OVER   TEAM5*        BY  1",
           "                    TEAM6*       OVER   TEAM21        BY  3",
           "                    TEAM7*       OVER   TEAM20        BY  5",
           "                    TEAM8*       OVER   TEAM19        BY  8",
           "                    TEAM9*       OVER   TEAM18        BY  2",
           "                    TEAM17       OVER   TEAM10*       BY  9",
           "                    TEAM16       OVER   TEAM11*       BY  6",
           "                    TEAM15       OVER   TEAM12*       BY  3",
           "                    TEAM14       OVER   TEAM13*       BY  1",
           "",
           "                                * HOME TEAM",
           kBar,
           "",
           "                       USE THE ARROW KEYS TO CHANGE WEEKS",
           "                             ANY OTHER KEY TO QUIT",
       }},
      // 31 teams: TEAM5 has the week off.
      {"2000", 0, 5,
       {
           "     TALLYPICK 1.0      PREDICTIONS FOR WEEK 5, W5              2000 SEASON",
           kBar,
           "",
           "                    TEAM1        OVER   TEAM9*        BY  1",
           "                    TEAM8*       OVER   TEAM2         BY  6",
           "                    TEAM7*       OVER   TEAM3         BY  4",
           "                    TEAM6*       OVER   TEAM4         BY  2",
           "                    TEAM31       OVER   TEAM10*       BY  3",
           "                    TEAM30       OVER   TEAM11*       BY  1",
           "                    TEAM12*      OVER   TEAM29        BY  1",
           "                    TEAM13*      OVER   TEAM28        BY  3",
           "                    TEAM14*      OVER   TEAM27        BY  5",
           "                    TEAM26       OVER   TEAM15*       BY  2",
           "                    TEAM16*      OVER   TEAM25        BY  1",
           "                    TEAM17*      OVER   TEAM24        BY  2",
           "                    TEAM23       OVER   TEAM18*       BY  5",
           "                    TEAM22       OVER   TEAM19*       BY  3",
           "                    TEAM21       OVER   TEAM20*       BY  2",
           "",
           "                                * HOME TEAM",
           kBar,
           "",
           "                       USE THE ARROW KEYS TO CHANGE WEEKS",
           "                             ANY OTHER KEY TO QUIT",
       }},
      // 32 teams: 16 games from row 3.
      {"2010", 0, 17,
       {
           "     TALLYPICK 1.0      PREDICTIONS FOR WEEK 17, W17            2010 SEASON",
           kBar,
           "                    TEAM2        OVER   TEAM1*        BY  2",
           "                    TEAM31*      OVER   TEAM3         BY  1",
           "                    TEAM4        OVER   TEAM30*       BY  1",
           "                    TEAM5        OVER   TEAM29*       BY  3",
           "                    TEAM6        OVER   TEAM28*       BY  5",
           "                    TEAM7        OVER   TEAM27*       BY  7",
           "                    TEAM26*      OVER   TEAM8         BY  1",
           "                    TEAM25*      OVER   TEAM9         BY  7",
           "                    TEAM24*      OVER   TEAM10        BY  5",
           "                    TEAM23*      OVER   TEAM11        BY  3",
           "                    TEAM22*      OVER   TEAM12        BY  1",
           "                    TEAM13       OVER   TEAM21*       BY  1",
           "                    TEAM14       OVER   TEAM20*       BY  3",
           "                    TEAM15       OVER   TEAM19*       BY  5",
           "                    TEAM16       OVER   TEAM18*       BY  7",
           "                    TEAM17       OVER   TEAM32*       BY  3",
           "",
           "                                * HOME TEAM",
           kBar,
           "",
           "                       USE THE ARROW KEYS TO CHANGE WEEKS",
           "                             ANY OTHER KEY TO QUIT",
       }},
      // After eight weeks entered, the home teams 12-0 up in every one.
      {"1985", 8, 9,
       {
           "     TALLYPICK 1.0      PREDICTIONS FOR WEEK 9, W9              1985 SEASON",
           kBar,
           "",
           "                    TEAM17*      OVER   TEAM1         BY 19",
           "                    TEAM16*      OVER   TEAM2         BY 17",
           "                    TEAM15*      OVER   TEAM3         BY 15",
           "                    TEAM14*      OVER   TEAM4         BY 13",
           "                    TEAM13*      OVER   TEAM5         BY 11",
           "                    TEAM12*      OVER   TEAM6         BY  9",
           "                    TEAM11*      OVER   TEAM7         BY  7",
           "                    TEAM10*      OVER   TEAM8         BY  5",
           "                    TEAM28*      OVER   TEAM9         BY  8",
           "                    TEAM18*      OVER   TEAM27        BY 12",
           "                    TEAM19*      OVER   TEAM26        BY  5",
           "                    TEAM20*      OVER   TEAM25        BY  7",
           "                    TEAM21*      OVER   TEAM24        BY  9",
           "                    TEAM22*      OVER   TEAM23        BY  5",
           "",
           "                                * HOME TEAM",
           kBar,
           "",
           "                       USE THE ARROW KEYS TO CHANGE WEEKS",
           "                             ANY OTHER KEY TO QUIT",
       }},
  };
  for (const testing::ChosenPage& c : cases) {
    SCOPED_TRACE(std::string(c.year) + ", week " + std::to_string(c.typed));
    // The season is made anew from the year's shape with the given number of weeks entered. The
    // typed week lies after those in each case, so the page comes up without the question about
    // played weeks.
    WeekHarness harness(testing::season_of(testing::shape_of(c.year), c.weeks_entered));
    harness.keys.type(std::to_string(c.typed) + "\r");
    EXPECT_FALSE(harness.run());
    testing::expect_page(harness.shown(), c.rows);
  }
}

// A game's row as the page shows it, the winner as the page names it: one of the
// game's two teams from column 21, " OVER ", the other from column 41, the home team
// marked, and " BY" with a margin of 1 to 99 in two columns. Which team wins and by how
// much the chosen pages below hold to the letter.
testing::Layout game_row(const Screen& page, int row, const Game& game) {
  // Names one side as the page prints it, with the star on the host. No name is cut here, so this
  // fits teams whose names have at most ten characters.
  auto entry = [&](int t) { return testing::team_name(t) + (game.hosted_by(t) ? "*" : ""); };
  const std::string host = entry(game.host);
  // Reads one column more than the host's entry and wants a blank there, so a longer entry with
  // the same beginning is no match. If the host is not first the visitor is taken as winner;
  // should neither be there, the layout returned will not match the page and the caller's
  // comparison fails.
  const bool host_first = text_at(page, row, 21, static_cast<int>(host.size()) + 1) == host + " ";
  const int winner = host_first ? game.host : game.visitor;
  const std::string margin = text_at(page, row, 54, 6);
  // Skips " BY" and lets atoi pass over the padding: " BY  7" gives 7 and " BY 19" gives 19. Text
  // without a number gives 0, which the range check below turns into a failure.
  const int points = std::atoi(margin.c_str() + 3);
  EXPECT_TRUE(points >= 1 && points <= 99) << "row " << row << ": '" << margin << "'";
  // Rebuilds the text from the number to check the padding, two blanks before one digit and one
  // before two, and that nothing follows the digits, which atoi would pass over.
  EXPECT_EQ(margin, " BY" + std::string(points < 10 ? "  " : " ") + std::to_string(points)) << "row " << row;
  // The winner and the margin are taken from the page itself, so this layout proves the row's form
  // and that both teams of the game are in it, not that the prediction is right.
  return {{row, 21, entry(winner)},
          {row, 33, " OVER "},
          {row, 41, entry(game.opponent_of(winner))},
          {row, 54, margin}};
}

// The first game row in a league: 4, or 3 where 16 games a week would otherwise end
// below row 18.
int first_game_row(int teams) { return teams / 2 > 15 ? 3 : 4; }

// The "* HOME TEAM" line under a week of every team playing: row 18 (13 games),
// 19 (14) or 20 (15 or 16).
int legend_row(int teams) {
  // The row is the first game row plus the games plus one for the empty row: 4 + 13 + 1 = 18, 4 +
  // 14 + 1 = 19, and 20 both for 15 games from row 4 and for 16 from row 3.
  switch (teams) {
    case 26: return 18;
    case 28: return 19;
    default: return 20;
  }
}

TEST(WeekPredictions, EveryShapeShowsEveryGameOfEveryWeekAboveTheHomeTeamLineAndTheFooter) {
  for (const testing::Shape& shape : testing::kShapes) {
    SCOPED_TRACE(shape.year);
    const Season season = testing::season_of(shape, 0);
    for (int week = 1; week <= shape.regular_weeks; ++week) {
      SCOPED_TRACE("week " + std::to_string(week));
      // A new harness for each week starts from an unused session and screen, so nothing of the
      // week before can reach this page or its comparison.
      WeekHarness harness(season);
      harness.keys.type(std::to_string(week) + "\r");
      EXPECT_FALSE(harness.run());
      // games_of_week gives the games in the order the page lists them; the rows below are matched
      // to them one by one, so a change of order on either side fails here.
      const std::vector<Game> games = games_of_week(season, week);
      // Integer division allows for the odd league: 31 teams play 15 games and one is off.
      EXPECT_EQ(games.size(), static_cast<size_t>(shape.teams / 2));  // every team but a team off
      testing::Layout layout = testing::page_header(season);
      const std::string w = std::to_string(week);
      layout.push_back({1, 24, " PREDICTIONS FOR WEEK " + w + ", W" + w + " "});
      int row = first_game_row(shape.teams);
      // row moves on with each game and ends on the empty row after the last one, from which the
      // legend and the footer are placed.
      for (const Game& game : games) testing::add(layout, game_row(harness.shown(), row++, game));
      // The legend after an empty row, the footer's bar under it.
      layout.push_back({row + 1, 33, "* HOME TEAM"});
      // Holds the row counted from the games against the one legend_row gives by league size. With
      // 32 teams row ends at 19, so the legend is on 20 and the footer's bar on 21.
      EXPECT_EQ(row + 1, legend_row(shape.teams));
      testing::add(layout, testing::week_footer(row + 2));
      testing::expect_shows_exactly(harness.shown(), layout, 24);
    }
  }
}

// Two runs for each shape: onto steps from the week before the last and must arrive there, and
// past steps from the last week itself and must fall back to the selection.
TEST(WeekPredictions, EveryShapeStepsToItsLastRegularWeekAndNoFurther) {
  for (const testing::Shape& shape : testing::kShapes) {
    SCOPED_TRACE(shape.year);
    const int last = shape.regular_weeks;
    WeekHarness onto(testing::season_of(shape, 0));
    onto.keys.type(std::to_string(last - 1) + "\r").extended(scan::kDown);
    EXPECT_FALSE(onto.run());
    // page_title drops the title's closing blank, so the expected text ends with the week's label.
    EXPECT_EQ(page_title(onto.shown()), " PREDICTIONS FOR WEEK " + std::to_string(last) + ", W" + std::to_string(last));

    WeekHarness past(testing::season_of(shape, 0));
    past.keys.type(std::to_string(last) + "\r").extended(scan::kDown);
    EXPECT_FALSE(past.run());
    EXPECT_EQ(text_at(past.shown(), 1, 20, 37), " View Predictions For A Certain Week ");
    // The upper limit in the prompt follows the league's regular weeks; playoff weeks are not
    // offered.
    EXPECT_EQ(trimmed_row(past.shown(), 19), row_of({{25, "ENTER THE WEEK NUMBER (1-" + std::to_string(last) + ")"}}));
    // The step that was refused leaves the session on the last week rather than one past it.
    EXPECT_EQ(past.program.session.current_week, last);
  }
}

}  // namespace
}  // namespace tp
