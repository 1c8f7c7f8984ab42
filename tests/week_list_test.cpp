#include <gtest/gtest.h>

#include <string>

#include "support/fixtures.h"
#include "support/games.h"
#include "views/views.h"

namespace tp::testing {
namespace {

const Screen& drawn_week_list(ScreenHarness& harness) {
  week_list(harness.program, harness.program.season);
  return harness.program.screen;
}

TEST(WeekList, ListsWeeksTenToSeventeenBesideOneToEight) {
  ScreenHarness harness;
  const Screen& screen = drawn_week_list(harness);
  EXPECT_EQ(trimmed_row(screen, 1), "     TALLYPICK 1.0" + std::string(46, ' ') + "1992 SEASON");
  EXPECT_EQ(trimmed_row(screen, 3), "");
  EXPECT_EQ(trimmed_row(screen, 4), row_of({{16, "WEEK        WEEKEND      WEEK        WEEKEND"}}));
  EXPECT_EQ(trimmed_row(screen, 5), row_of({{16, "-------------------      -------------------"}}));
  for (int week = 1; week <= 8; ++week) {
    std::string right = std::to_string(week + 9) + "  ......  W" + std::to_string(week + 9);
    EXPECT_EQ(trimmed_row(screen, 5 + week),
              row_of({{17, std::to_string(week) + "  ......  W" + std::to_string(week)}, {42, right}}))
        << "week " << week;
  }
  EXPECT_EQ(trimmed_row(screen, 14), row_of({{17, "9  ......  W9"}}));
  EXPECT_EQ(trimmed_row(screen, 15), "");
  EXPECT_EQ(screen.row(), 16);
  EXPECT_EQ(screen.col(), 1);
  EXPECT_EQ(fg_at(screen, 6, 17), kBrightWhite);
  EXPECT_EQ(bg_at(screen, 6, 17), kBlue);
}

TEST(WeekList, LabelOfFourteenCharactersKeepsTheRightEntryOnItsRow) {
  Season season = round_robin_season();
  season.WEEKLABEL[2] = "ABCDEFGHIJKLMN";  // ends in column 41
  ScreenHarness harness(season);
  const Screen& screen = drawn_week_list(harness);
  EXPECT_EQ(trimmed_row(screen, 7), row_of({{17, "2  ......  ABCDEFGHIJKLMN"}, {42, "11  ......  W11"}}));
  EXPECT_EQ(trimmed_row(screen, 8), row_of({{17, "3  ......  W3"}, {42, "12  ......  W12"}}));
  EXPECT_EQ(screen.row(), 16);
}

TEST(WeekList, LongerLeftLabelSendsItsRightEntryToTheNextRow) {
  Season season = round_robin_season();
  season.WEEKLABEL[2] = "SUNDAY SEPTEMBER 13";  // reaches column 46
  ScreenHarness harness(season);
  const Screen& screen = drawn_week_list(harness);
  EXPECT_EQ(trimmed_row(screen, 7), row_of({{17, "2  ......  SUNDAY SEPTEMBER 13"}}));
  EXPECT_EQ(trimmed_row(screen, 8), row_of({{42, "11  ......  W11"}}));
  EXPECT_EQ(trimmed_row(screen, 9), row_of({{17, "3  ......  W3"}, {42, "12  ......  W12"}}));
  EXPECT_EQ(trimmed_row(screen, 15), row_of({{17, "9  ......  W9"}}));
  EXPECT_EQ(trimmed_row(screen, 16), "");
  // The week prompt's bar then stands on row 17, clear of its texts on rows 18 and 19.
  EXPECT_EQ(screen.row(), 17);
}

TEST(WeekList, OnlyOneRowMovesSoTheListNeverReachesThePrompt) {
  Season season = round_robin_season();
  season.WEEKLABEL[1] = "SUNDAY SEPTEMBER 6";
  season.WEEKLABEL[5] = "SUNDAY OCTOBER 4";
  ScreenHarness harness(season);
  const Screen& screen = drawn_week_list(harness);
  EXPECT_EQ(trimmed_row(screen, 7), row_of({{42, "10  ......  W10"}}));
  // The second long label is cut at column 41, its right entry stays beside it.
  EXPECT_EQ(trimmed_row(screen, 11), row_of({{17, "5  ......  SUNDAY OCTOBER"}, {42, "14  ......  W14"}}));
  EXPECT_EQ(screen.row(), 17);
}

TEST(WeekList, LabelsStopAtTheRightEdge) {
  Season season = round_robin_season();
  season.WEEKLABEL[9] = std::string(60, 'L');
  season.WEEKLABEL[17] = std::string(40, 'R');
  ScreenHarness harness(season);
  const Screen& screen = drawn_week_list(harness);
  EXPECT_EQ(text_at(screen, 13, 54, 27), std::string(27, 'R'));
  EXPECT_EQ(text_at(screen, 14, 28, 53), std::string(53, 'L'));
  EXPECT_EQ(trimmed_row(screen, 15), "");
  EXPECT_EQ(screen.row(), 16);
}

}  // namespace
}  // namespace tp::testing
