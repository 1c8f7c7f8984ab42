#include <gtest/gtest.h>

#include <string>

#include "support/fixtures.h"
#include "support/games.h"
#include "views/views.h"

namespace tp::testing {
namespace {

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
  const TeamPlace places[] = {
      {1, 5, 6, "1", 10},    {7, 11, 6, "7", 10},    {8, 5, 25, "8", 28},   {9, 6, 25, "9", 28},
      {10, 7, 24, "10", 28}, {14, 11, 24, "14", 28}, {15, 5, 42, "15", 46}, {21, 11, 42, "21", 46},
      {22, 5, 60, "22", 64}, {28, 11, 60, "28", 64},
  };
  for (const TeamPlace& place : places) {
    std::string name = "TEAM" + std::to_string(place.team);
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
  EXPECT_EQ(screen.row(), 12);
  EXPECT_EQ(screen.col(), 1);
}

TEST(TeamList, LongNamesAreCutToTenColumns) {
  Season season = round_robin_season();
  for (int team = 1; team <= kTeams; ++team) season.TEAMNAME[team] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  ScreenHarness harness(season);
  team_list(harness.program, harness.program.season, "");
  EXPECT_EQ(trimmed_row(harness.program.screen, 7), row_of({{6, "3"},
                                                            {10, "ABCDEFGHIJ"},
                                                            {24, "10"},
                                                            {28, "ABCDEFGHIJ"},
                                                            {42, "17"},
                                                            {46, "ABCDEFGHIJ"},
                                                            {60, "24"},
                                                            {64, "ABCDEFGHIJ"}}));
}

}  // namespace
}  // namespace tp::testing
