/*
 * Checks where the team list puts its numbers and names, for the 28-team league and for leagues of
 * other sizes. The teams run down four columns from row 5, and the number of rows depends on the
 * size of the league. Some tests call team_list directly and read the screen and cursor it leaves;
 * the one for every shape goes through team_schedule, so that the prompt below the list is checked
 * with it.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/fixtures.h"
#include "support/games.h"
#include "support/team_screens_shapes.h"
#include "views/views.h"

namespace tp::testing {
namespace {

// Where one team is to stand; rows and columns count from 1.
struct TeamPlace {
  int team;
  int row;
  int number_col;  // first column of the number
  std::string number;
  int name_col;
};

TEST(TeamList, FourColumnsOfSevenUnderTheTitle) {
  ScreenHarness harness;
  team_list(harness.program, harness.program.season, " View A Team's Scores ");
  const Screen& screen = harness.program.screen;
  EXPECT_EQ(text_at(screen, 1, 28, 22), " View A Team's Scores ");
  EXPECT_EQ(trimmed_row(screen, 3), std::string(31, ' ') + " TEAM NUMBERS:");
  EXPECT_EQ(trimmed_row(screen, 4), "");
  // The first and last team of each column, with 9 and 10 added because the number grows to two
  // digits there and starts a column further left.
  const TeamPlace places[] = {
      {1, 5, 6, "1", 10},    {7, 11, 6, "7", 10},    {8, 5, 25, "8", 28},   {9, 6, 25, "9", 28},
      {10, 7, 24, "10", 28}, {14, 11, 24, "14", 28}, {15, 5, 42, "15", 46}, {21, 11, 42, "21", 46},
      {22, 5, 60, "22", 64}, {28, 11, 60, "28", 64},
  };
  for (const TeamPlace& place : places) {
    std::string name = "TEAM" + std::to_string(place.team);
    // Reads one cell more on either side, so a number or name that touches its neighbour fails.
    EXPECT_EQ(text_at(screen, place.row, place.number_col - 1, place.number.size() + 2),
              " " + place.number + " ")
        << "team " << place.team;
    EXPECT_EQ(text_at(screen, place.row, place.name_col - 1, name.size() + 2), " " + name + " ")
        << "team " << place.team;
  }
  EXPECT_EQ(trimmed_row(screen, 5), row_of({{6, "1"},
                                            {10, "TEAM1"},
                                            {25, "8"},
                                            {28, "TEAM8"},
                                            {42, "15"},
                                            {46, "TEAM15"},
                                            {60, "22"},
                                            {64, "TEAM22"}}));
  EXPECT_EQ(trimmed_row(screen, 12), "");
  // The cursor ends on row 12, below the seven rows of teams (5 to 11), where the caller goes on
  // writing.
  EXPECT_EQ(screen.row(), 12);
  EXPECT_EQ(screen.col(), 1);
}

TEST(TeamList, LongNamesAreCutToTenColumns) {
  Season season = round_robin_season();
  for (int team = 1; team <= kTeams; ++team) season.team_name[team] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  ScreenHarness harness(season);
  team_list(harness.program, harness.program.season, "");
  // Row 7 holds the third team of each column: 3, 10, 17 and 24.
  EXPECT_EQ(trimmed_row(harness.program.screen, 7), row_of({{6, "3"},
                                                            {10, "ABCDEFGHIJ"},
                                                            {24, "10"},
                                                            {28, "ABCDEFGHIJ"},
                                                            {42, "17"},
                                                            {46, "ABCDEFGHIJ"},
                                                            {60, "24"},
                                                            {64, "ABCDEFGHIJ"}}));
}


// The list's columns: where each number ends, where each name starts.
constexpr int kLastDigitCols[] = {6, 25, 43, 61};
// Ten columns of name from 10 end at 19, which leaves room before the next number at 24.
constexpr int kNameCols[] = {10, 28, 46, 64};

TEST(TeamList, EveryTeamOfEveryShapeInFourColumnsAboveThePrompt) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape_label(shape));
    // Seven rows for 28 teams, as in 1992, and for 26 (the last column of five);
    // eight, down to row 12, for 29 to 32.
    const int rows = shape.teams <= 28 ? 7 : 8;
    MenuScreen screen(team_schedule, shaped_season(shape, 0));
    // run gives false while the view still waits for a key, so the list and prompt are on the
    // screen.
    EXPECT_FALSE(screen.run());  // waits at the prompt
    const Screen& list = screen.shown();
    EXPECT_EQ(trimmed_row(list, 3), std::string(31, ' ') + " TEAM NUMBERS:");
    EXPECT_EQ(trimmed_row(list, 4), "");
    for (int team = 1; team <= shape.teams; ++team) {
      // With seven rows, team 27 has 26 teams before it: 26 % 7 = 5 puts it on row 10, and 26 / 7
      // = 3 in the last column.
      const int row = 5 + (team - 1) % rows;
      const int column = (team - 1) / rows;
      const std::string number = std::to_string(team);
      // Numbers are aligned on their last digit: in the second column 8 stands at 25, and 10
      // starts at 24.
      EXPECT_TRUE(stands_whole(list, row, kLastDigitCols[column] - static_cast<int>(number.size()) + 1, number))
          << "team " << team;
      EXPECT_TRUE(stands_whole(list, row, kNameCols[column], full_width_name(team))) << "team " << team;
      // Found once only, so no team is listed twice.
      EXPECT_EQ(places_of(list, full_width_name(team)).size(), 1u) << "team " << team;
    }
    // With seven rows, row 12 stays empty, so the bar is on row 13 for either height.
    for (int row = 5 + rows; row <= 12; ++row) EXPECT_EQ(trimmed_row(list, row), "") << "row " << row;
    EXPECT_EQ(trimmed_row(list, 13), bar_row());
    EXPECT_EQ(trimmed_row(list, 14), "");
    EXPECT_EQ(trimmed_row(list, 15), row_of({{19, "Press ENTER to return to the MAIN MENU, or"}}));
    EXPECT_TRUE(stands_whole(list, 16, 26, "ENTER THE TEAM NUMBER"));
    EXPECT_TRUE(fits_the_screen(list, 16));
  }
}

TEST(TeamList, LeavesTheCursorOnRowTwelveForEveryShape) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape_label(shape));
    ScreenHarness harness(shaped_season(shape, 0));
    team_list(harness.program, harness.program.season, " View A Team's Scores ");
    // The same row whatever the number of teams, so what follows the list need not know its
    // height.
    EXPECT_EQ(harness.program.screen.row(), 12);
    EXPECT_EQ(harness.program.screen.col(), 1);
  }
}

TEST(TeamList, ASmallLeagueFillsItsColumnsInTurn) {
  // Ten teams: three rows, the last column holding one team.
  ScreenHarness harness(shaped_season(league_of("1990", 10, 17, 4), 0));
  team_list(harness.program, harness.program.season, "");
  const Screen& screen = harness.program.screen;
  // With three rows, team 3 ends the first column on row 7 and team 4 starts the second on row 5;
  // team 10 stands alone in the fourth.
  EXPECT_TRUE(stands_whole(screen, 7, 10, full_width_name(3)));
  EXPECT_TRUE(stands_whole(screen, 5, 28, full_width_name(4)));
  EXPECT_TRUE(stands_whole(screen, 7, 46, full_width_name(9)));
  EXPECT_TRUE(stands_whole(screen, 5, 64, full_width_name(10)));
  EXPECT_EQ(trimmed_row(screen, 8), "");
}

}  // namespace
}  // namespace tp::testing
