/*
 * Checks where the list of regular weeks puts its entries, both drawn alone through week_list and
 * with the number prompt under it through week_schedule. Weeks 1 to 9 go down the left from row 6
 * and later weeks stand beside them from column 42. A left label that runs into that column pushes
 * its right entry down a row, which can happen once before later labels are cut instead. The
 * cursor left after the list, on row 16 or 17, is where the prompt's bar goes. The shape tests
 * build the expected page as a Layout and compare it whole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "support/fixtures.h"
#include "support/games.h"
#include "support/week_screens_shapes.h"
#include "views/views.h"

namespace tp::testing {
namespace {

// Draws the list without the prompt, so the cursor stays where the list left it. The returned
// screen belongs to the harness, which has to outlive the reference.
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
  // Week n stands on row 5 + n and week n + 9 beside it, so row 6 holds weeks 1 and 10 and row 13
  // holds weeks 8 and 17. With 17 weeks the ninth has no partner.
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
  // A one-digit week and its dots take 11 columns from column 17, so the label starts in column 28
  // and 14 characters end just before the right entry.
  season.week_label[2] = "ABCDEFGHIJKLMN";  // ends in column 41
  ScreenHarness harness(season);
  const Screen& screen = drawn_week_list(harness);
  EXPECT_EQ(trimmed_row(screen, 7), row_of({{17, "2  ......  ABCDEFGHIJKLMN"}, {42, "11  ......  W11"}}));
  EXPECT_EQ(trimmed_row(screen, 8), row_of({{17, "3  ......  W3"}, {42, "12  ......  W12"}}));
  EXPECT_EQ(screen.row(), 16);
}

TEST(WeekList, LongerLeftLabelSendsItsRightEntryToTheNextRow) {
  Season season = round_robin_season();
  season.week_label[2] = "SUNDAY SEPTEMBER 13";  // reaches column 46
  ScreenHarness harness(season);
  const Screen& screen = drawn_week_list(harness);
  // Week 11 needs column 42, which the 19-character label has already covered, so it drops to row
  // 8. Week 3 then starts on row 9, and the whole rest of the list, cursor included, sits one row
  // lower.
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
  season.week_label[1] = "SUNDAY SEPTEMBER 6";
  season.week_label[5] = "SUNDAY OCTOBER 4";
  ScreenHarness harness(season);
  const Screen& screen = drawn_week_list(harness);
  // Week 1's label uses up the one move: week 10 goes to row 7 and week 5 lands on row 11 instead
  // of 10. There its 16-character label is cut to 14 rather than moving week 14 as well.
  EXPECT_EQ(trimmed_row(screen, 7), row_of({{42, "10  ......  W10"}}));
  // The second long label is cut at column 41, its right entry stays beside it.
  EXPECT_EQ(trimmed_row(screen, 11), row_of({{17, "5  ......  SUNDAY OCTOBER"}, {42, "14  ......  W14"}}));
  EXPECT_EQ(screen.row(), 17);
}

TEST(WeekList, LabelsStopAtTheRightEdge) {
  Season season = round_robin_season();
  season.week_label[9] = std::string(60, 'L');
  season.week_label[17] = std::string(40, 'R');
  ScreenHarness harness(season);
  const Screen& screen = drawn_week_list(harness);
  // A two-digit week takes 12 columns from column 42, so its label starts in column 54 and has 27
  // columns up to 80. Week 9 has no right entry in 17 weeks, so its label may run on from column
  // 28 for 53. Row 15 staying empty shows that neither one wraps.
  EXPECT_EQ(text_at(screen, 13, 54, 27), std::string(27, 'R'));
  EXPECT_EQ(text_at(screen, 14, 28, 53), std::string(53, 'L'));
  EXPECT_EQ(trimmed_row(screen, 15), "");
  EXPECT_EQ(screen.row(), 16);
}

// The week selection as the week schedule opens it: the list, and the prompt under
// it waiting for the week number.
struct WeekSelection : MenuScreen {
  // The view runs inside the constructor with no keys typed, so it stops at the prompt and shown()
  // can be read at once.
  explicit WeekSelection(Season season) : MenuScreen(week_schedule, std::move(season)) { EXPECT_FALSE(run()); }
};

std::string left_entry(int week, const std::string& label) { return std::to_string(week) + "  ......  " + label; }
std::string right_entry(int week) { return std::to_string(week) + "  ......  W" + std::to_string(week); }

Layout selection_above_list(const Season& season) {
  Layout layout = page_header(season);
  layout.push_back({1, 27, " View A Week's Schedule "});
  // Week 10 is the first to need the right column, so a season of nine weeks or fewer has headings
  // over the left one alone.
  const bool right_column = season.league.regular_weeks > 9;
  layout.push_back({4, 16, right_column ? "WEEK        WEEKEND      WEEK        WEEKEND" : "WEEK        WEEKEND"});
  layout.push_back({5, 16, right_column ? "-------------------      -------------------" : "-------------------"});
  return layout;
}

TEST(WeekList, EveryShapeListsItsRegularWeeksNineToTheLeftTheRestToTheRight) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.year);
    const Season season = season_of(shape, 0);
    Layout layout = selection_above_list(season);
    for (int week = 1; week <= std::min(shape.regular_weeks, 9); ++week) {
      layout.push_back({5 + week, 17, left_entry(week, "W" + std::to_string(week))});
      if (week + 9 <= shape.regular_weeks) layout.push_back({5 + week, 42, right_entry(week + 9)});
    }
    // The prompt's bar takes row 16, where the list leaves the cursor when no label is too long.
    add(layout, week_prompt(16, shape.regular_weeks));
    expect_shows_exactly(WeekSelection(season).shown(), layout, 19);
  }
}

TEST(WeekList, EighteenWeeksPutTheEighteenthBesideTheNinth) {
  for (const Shape& shape : kShapes) {
    if (shape.regular_weeks != 18) continue;
    SCOPED_TRACE(shape.year);
    WeekSelection selection(season_of(shape, 0));
    const Screen& screen = selection.shown();
    // Eighteen weeks fill both columns down to row 14, so row 15 stays empty between the list and
    // the prompt's bar.
    EXPECT_EQ(trimmed_row(screen, 14), row_of({{17, "9  ......  W9"}, {42, "18  ......  W18"}}));
    EXPECT_EQ(trimmed_row(screen, 15), "");
    EXPECT_EQ(trimmed_row(screen, 16), bar_row());
  }
}

TEST(WeekList, ALongNinthLabelSendsTheEighteenthWeekIntoTheRowToSpare) {
  for (const Shape& shape : kShapes) {
    if (shape.regular_weeks != 18) continue;
    SCOPED_TRACE(shape.year);
    Season season = season_of(shape, 0);
    season.week_label[9] = "SUNDAY NOVEMBER 1";
    WeekSelection selection(season);
    const Screen& screen = selection.shown();
    // The 17-character label ends in column 44, so week 18 moves down to row 15. The bar follows
    // to row 17, but the question keeps its place on row 19.
    EXPECT_EQ(trimmed_row(screen, 14), row_of({{17, "9  ......  SUNDAY NOVEMBER 1"}}));
    EXPECT_EQ(trimmed_row(screen, 15), row_of({{42, "18  ......  W18"}}));
    EXPECT_EQ(trimmed_row(screen, 16), "");
    EXPECT_EQ(trimmed_row(screen, 17), bar_row());
    EXPECT_EQ(trimmed_row(screen, 19), row_of({{25, "ENTER THE WEEK NUMBER (1-18)"}}));
  }
}

TEST(WeekList, EveryShapeMovesOneRowForLongLabelsAndStillEndsAboveThePrompt) {
  const std::string first = "SUNDAY SEPTEMBER 6";  // reaches column 45
  const std::string ninth = "SUNDAY NOVEMBER 1";
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.year);
    Season season = season_of(shape, 0);
    season.week_label[1] = first;
    season.week_label[9] = ninth;
    // Week 1's right entry moves a row down with the weeks after it; the ninth
    // label, long too, is cut at column 41 where week 18 stands beside it.
    const bool moves = shape.regular_weeks >= 10;
    Layout layout = selection_above_list(season);
    for (int week = 1; week <= std::min(shape.regular_weeks, 9); ++week) {
      const int row = 5 + week + (moves && week > 1 ? 1 : 0);
      std::string label = week == 1 ? first : week == 9 ? ninth : "W" + std::to_string(week);
      const bool right_entry_follows = week + 9 <= shape.regular_weeks;
      // In an 18-week season the one move is already spent on week 1, so the ninth label becomes
      // "SUNDAY NOVEMBE" with week 18 beside it on row 15. In shorter seasons it is shown whole.
      if (week == 9 && right_entry_follows) label = label.substr(0, 14);
      layout.push_back({row, 17, left_entry(week, label)});
      if (right_entry_follows) layout.push_back({week == 1 ? row + 1 : row, 42, right_entry(week + 9)});
    }
    add(layout, week_prompt(moves ? 17 : 16, shape.regular_weeks));
    expect_shows_exactly(WeekSelection(season).shown(), layout, 19);
  }
}

}  // namespace
}  // namespace tp::testing
