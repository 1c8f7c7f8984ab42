// The division standings pages: records, order within a division, point totals, layout.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/fixtures.h"
#include "support/games.h"
#include "support/team_screens_shapes.h"
#include "views/views.h"

namespace tp {
namespace {

using testing::ScreenHarness;
using testing::row_of;
using testing::bg_at;
using testing::fg_at;
using testing::text_at;
using testing::trimmed_row;

// Wins minus losses run 3, 2, 2, 0, -1, so the order is TEAM5, TEAM2, TEAM3, TEAM4, TEAM1. The tie
// of team 3 adds nothing to its difference (3 - 1 = 2), which leaves it level with team 2, and the
// lower number goes first. A team without a game, at 0, stands above one that has lost.
TEST(DivisionStandings, OrdersByWinsMinusLossesWithLowerNumberFirstOnEqualDifference) {
  // Team 3 3-1-1 and team 2 2-0 (both a difference of 2), team 5 3-0, team 1 0-1, team 4 without a game.
  Season season = testing::east_after_week_5();

  ScreenHarness harness(season);
  // No key is typed, so run gives false with the first page still waiting for its key, and shown()
  // is that page.
  EXPECT_FALSE(harness.run(division_standings));
  const Screen& page = harness.shown();
  // Each pair is a column and the text that starts there. The labels belong to the rows of the
  // block, not to a team: the conference stands on the first row and the division on the second,
  // whoever leads.
  EXPECT_EQ(trimmed_row(page, 5), row_of({{8, "NFC"}, {13, "TEAM5"}, {28, "3"}, {34, "0"}, {40, "0"},
                                          {48, "30"}, {58, "0"}, {67, "0"}, {76, "0"}}));
  EXPECT_EQ(trimmed_row(page, 6), row_of({{7, "EAST"}, {13, "TEAM2"}, {28, "2"}, {34, "0"}, {40, "0"},
                                          {48, "24"}, {58, "0"}, {66, "13"}, {75, "10"}}));
  EXPECT_EQ(trimmed_row(page, 7), row_of({{13, "TEAM3"}, {28, "3"}, {34, "1"}, {40, "1"},
                                          {48, "68"}, {57, "30"}, {66, "24"}, {75, "27"}}));
  EXPECT_EQ(trimmed_row(page, 8), row_of({{13, "TEAM4"}, {28, "0"}, {34, "0"}, {40, "0"},
                                          {49, "0"}, {58, "0"}, {67, "0"}, {76, "0"}}));
  EXPECT_EQ(trimmed_row(page, 9), row_of({{13, "TEAM1"}, {28, "0"}, {34, "1"}, {40, "0"},
                                          {49, "0"}, {58, "0"}, {67, "3"}, {75, "27"}}));
}

TEST(DivisionStandings, ByesCountNothingAndTwoDigitCountsKeepTheirLastColumn) {
  // Team 6 with byes, a tie and playoff games; team 7 with ten ties; team 8 without a game.
  Season season = testing::central_after_week_19();

  ScreenHarness harness(season);
  EXPECT_FALSE(harness.run(division_standings));
  const Screen& page = harness.shown();
  // Numbers are aligned on their last digit: 12 wins start in column 27 where a single digit
  // stands in 28, and 117 points start in 47 to end in 49.
  EXPECT_EQ(trimmed_row(page, 11), row_of({{8, "NFC"}, {13, "TEAM6"}, {27, "12"}, {34, "1"}, {40, "1"},
                                           {47, "117"}, {58, "7"}, {67, "3"}, {76, "3"}}));
  // Ten ties leave the difference at 0, the same as for team 8 without a game, so team 7 comes
  // first by its number.
  EXPECT_EQ(trimmed_row(page, 12), row_of({{4, "CENTRAL"}, {13, "TEAM7"}, {28, "0"}, {34, "0"}, {39, "10"},
                                           {49, "0"}, {58, "0"}, {67, "0"}, {76, "0"}}));
  EXPECT_EQ(trimmed_row(page, 13), row_of({{13, "TEAM8"}, {28, "0"}, {34, "0"}, {40, "0"},
                                           {49, "0"}, {58, "0"}, {67, "0"}, {76, "0"}}));
}

// The teams of a block run from first_team to last_team, both included. Without results, a team's
// row is first_row + team - first_team: team 8 in the block {11, 6, 10} stands on row 13.
struct Block {
  int first_row;
  int first_team, last_team;
  std::string division;  // as it stands on the label row, ending in column 10
};
struct Page {
  std::string title;
  std::string conference;
  std::vector<Block> blocks;
  std::vector<int> empty_rows;  // between and after the blocks
};

TEST(DivisionStandings, BeforeAnyScoresBothPagesListEveryTeamInNumberOrderWithZeros) {
  Season season = testing::round_robin_after(0);
  season.points[1][1] = 35;  // points of a week not entered are not results
  // Each block begins two rows below the end of the one before. The AFC's second division has four
  // teams (rows 11 to 14), so its empty row is 15 and the third block starts on 16, a row higher
  // than in the NFC.
  const std::vector<Page> pages = {
      {" NFC Conference Stats ", "NFC", {{5, 1, 5, "   EAST"}, {11, 6, 10, " CENTRAL"}, {17, 11, 14, "   WEST"}},
       {10, 16, 21}},
      {" AFC Conference Stats ", "AFC", {{5, 15, 19, "   EAST"}, {11, 20, 23, " CENTRAL"}, {16, 24, 28, "   WEST"}},
       {10, 15, 21}},
  };
  for (size_t shown = 0; shown < pages.size(); ++shown) {
    const Page& expected = pages[shown];
    SCOPED_TRACE(expected.title);
    ScreenHarness harness(season);
    // Each key turns one page, so a new harness with as many keys as pages to pass stops at the
    // page wanted.
    for (size_t key = 0; key < shown; ++key) harness.keys.type(" ");
    EXPECT_FALSE(harness.run(division_standings));
    const Screen& page = harness.shown();

    EXPECT_EQ(text_at(page, 1, 28, 22), expected.title);
    EXPECT_EQ(trimmed_row(page, 3),
              "  DIVISION     TEAM       WON  LOST  TIED   HOME PF  HOME PA  AWAY PF  AWAY PA");
    EXPECT_EQ(trimmed_row(page, 4),
              "  --------  ----------   ----  ----  ----   -------  -------  -------  -------");
    for (const Block& block : expected.blocks) {
      EXPECT_EQ(text_at(page, block.first_row, 7, 4), " " + expected.conference);
      // The padding fills the text up to ten columns, so the blanks before the name are checked
      // too: "   EAST" is seven long and gets three more spaces.
      EXPECT_EQ(text_at(page, block.first_row + 1, 1, 10), std::string(10 - block.division.size(), ' ') + block.division);
      for (int team = block.first_team; team <= block.last_team; ++team) {
        int row = block.first_row + team - block.first_team;
        // The first ten columns hold the labels, checked above. Cutting them off lets one
        // expectation serve the rows with and without a label.
        EXPECT_EQ(trimmed_row(page, row).substr(10),
                  row_of({{13, "TEAM" + std::to_string(team)}, {28, "0"}, {34, "0"}, {40, "0"}, {49, "0"},
                           {58, "0"}, {67, "0"}, {76, "0"}}).substr(10));
      }
    }
    for (int row : expected.empty_rows) EXPECT_EQ(trimmed_row(page, row), "") << "row " << row;
    EXPECT_EQ(text_at(page, 22, 1, 2), " \xB1");
    EXPECT_EQ(trimmed_row(page, 23), "");
    EXPECT_EQ(trimmed_row(page, 24), std::string(24, ' ') + " PRESS ANY KEY TO CONTINUE...");
    EXPECT_EQ(fg_at(page, 7, 13), kBrightWhite);
    EXPECT_EQ(bg_at(page, 7, 13), kBlue);
  }
}

TEST(DivisionStandings, TheSecondPageKeyReturnsToTheMenu) {
  ScreenHarness harness;
  harness.keys.type("x").extended(scan::kUp);  // any key advances, an arrow too
  // The first key leads to the second page and the second key leaves it, so run gives true.
  EXPECT_TRUE(harness.run(division_standings));
}


// The pages the standings show for a season, each as it stands while its key is awaited.
std::vector<Screen> pages_shown(const Season& season) {
  std::vector<Screen> pages;
  // The view is run anew with 0, 1, 2... keys, and each run that still waits for a key adds the
  // page it stopped at. With two pages, the runs with no key and one key add a page and the run
  // with two keys returns to the menu. The limit of 8 ends the loop even if the view never
  // returns.
  for (size_t keys = 0; keys < 8; ++keys) {
    ScreenHarness harness(season);
    for (size_t key = 0; key < keys; ++key) harness.keys.type(" ");
    if (harness.run(division_standings)) break;  // the last key went back to the menu
    pages.push_back(harness.shown());
  }
  return pages;
}

// A page as expected: its conference and its divisions' blocks, from row 5, with or
// without an empty row between them.
struct ExpectedPage {
  Conference conference;
  std::vector<Division> divisions;
  bool empty_rows_between;
};

void expect_page(const Screen& page, const ExpectedPage& expected) {
  const std::string conference = expected.conference == Conference::NFC ? "NFC" : "AFC";
  EXPECT_EQ(text_at(page, 1, 28, 22), " " + conference + " Conference Stats ");
  EXPECT_EQ(trimmed_row(page, 3), "  DIVISION     TEAM       WON  LOST  TIED   HOME PF  HOME PA  AWAY PF  AWAY PA");
  EXPECT_EQ(trimmed_row(page, 4), "  --------  ----------   ----  ----  ----   -------  -------  -------  -------");
  // The first row of the block being checked; it moves down by the size of each division and by
  // the empty row where one is expected.
  int row = 5;
  for (const Division& division : expected.divisions) {
    SCOPED_TRACE(conference + " " + division.name);
    EXPECT_TRUE(testing::stands_whole(page, row, 8, conference)) << "row " << row;
    // 11 less the length of the name makes it end in column 10: EAST starts in 7, CENTRAL in 4.
    EXPECT_TRUE(testing::stands_whole(page, row + 1, 11 - static_cast<int>(division.name.size()), division.name));
    const int size = division.last_team - division.first_team + 1;
    for (int team = division.first_team; team <= division.last_team; ++team) {
      // Ordered by record: somewhere in the block, once.
      std::vector<std::pair<int, int>> places = testing::places_of(page, testing::full_width_name(team));
      // This must stop the function, since places[0] is read next and a missing team would leave
      // the list empty. Two places would mean that a team is listed twice.
      ASSERT_EQ(places.size(), 1u) << "team " << team;
      EXPECT_EQ(places[0].second, 13) << "team " << team;
      EXPECT_GE(places[0].first, row) << "team " << team;
      EXPECT_LT(places[0].first, row + size) << "team " << team;
    }
    for (int block_row = row + 2; block_row < row + size; ++block_row) {
      EXPECT_EQ(text_at(page, block_row, 1, 12), std::string(12, ' ')) << "row " << block_row;
    }
    row += size;
    // The last division is recognised by its address, so the loop has to go by reference; a copy
    // would never be the element that back() gives.
    if (expected.empty_rows_between && &division != &expected.divisions.back()) {
      EXPECT_EQ(trimmed_row(page, row), "") << "row " << row;
      ++row;
    }
  }
  // Whatever the blocks leave free above the bar must be blank. When they end on row 21, row is
  // already 22 and nothing is left to check.
  for (; row <= 21; ++row) EXPECT_EQ(trimmed_row(page, row), "") << "row " << row;
  EXPECT_EQ(trimmed_row(page, 22), testing::bar_row());
  EXPECT_EQ(trimmed_row(page, 23), "");
  EXPECT_EQ(trimmed_row(page, 24), std::string(24, ' ') + " PRESS ANY KEY TO CONTINUE...");
  EXPECT_TRUE(testing::fits_the_screen(page, 24));
}

std::vector<Division> divisions_of(const League& league, Conference conference) {
  std::vector<Division> found;
  for (const Division& division : league.divisions) {
    if (division.conference == conference) found.push_back(division);
  }
  return found;
}

TEST(DivisionStandings, EveryTeamOfEveryShapeInItsDivisionsBlockAboveTheFooter) {
  for (const testing::Shape& shape : testing::kShapes) {
    SCOPED_TRACE(testing::shape_label(shape));
    const League league = testing::league_of(shape);
    const std::vector<Screen> pages = pages_shown(testing::shaped_season(league, 5));
    ASSERT_EQ(pages.size(), 2u);
    for (Conference conference : {Conference::NFC, Conference::AFC}) {
      // Three divisions of up to five keep their empty rows (rows 5-21 hold 15 teams and
      // two empty rows); a six-team division or four divisions of four go without them.
      const bool six_team_division = shape.teams == 31 && conference == Conference::AFC;
      // Rows 5 to 21 are 17 rows. Four divisions of four with three empty rows between them would
      // need 19, but without those rows they need 16.
      const bool empty_rows_between = shape.teams != 32 && !six_team_division;
      expect_page(pages[conference == Conference::NFC ? 0 : 1],
                  {conference, divisions_of(league, conference), empty_rows_between});
    }
  }
}

TEST(DivisionStandings, AConferenceTooLargeForOnePageGoesOnToTheNext) {
  // Four NFC divisions of six: not even without empty rows on one page (24 rows), so
  // two divisions a page, with their empty rows.
  League league = testing::league_of("2030", 32, 17, 4);
  // The divisions are replaced before the season is made from the league. Even three blocks of six
  // need 18 rows, one more than a page has, while two and their empty row take 13. The two AFC
  // divisions of four need only 9 and share the last page.
  league.divisions = {{Conference::NFC, "EAST", 1, 6},    {Conference::NFC, "NORTH", 7, 12},
                      {Conference::NFC, "SOUTH", 13, 18}, {Conference::NFC, "WEST", 19, 24},
                      {Conference::AFC, "EAST", 25, 28},  {Conference::AFC, "WEST", 29, 32}};
  const std::vector<Screen> pages = pages_shown(testing::shaped_season(league, 3));
  ASSERT_EQ(pages.size(), 3u);
  expect_page(pages[0], {Conference::NFC, {league.divisions[0], league.divisions[1]}, true});
  expect_page(pages[1], {Conference::NFC, {league.divisions[2], league.divisions[3]}, true});
  expect_page(pages[2], {Conference::AFC, {league.divisions[4], league.divisions[5]}, true});
}

TEST(DivisionStandings, ThirtyTeamsFillRowsFiveToTwentyOne) {
  const std::vector<Screen> pages = pages_shown(testing::shaped_season(testing::league_of("1996", 30, 17, 4), 0));
  ASSERT_EQ(pages.size(), 2u);
  for (const Screen& page : pages) {
    // These are the first and last rows of the three blocks: 5 + 1 + 5 + 1 + 5 rows fill 5 to 21
    // exactly. Only "TEAM" is compared, so the order within a block does not matter here.
    for (int row : {5, 9, 11, 15, 17, 21}) EXPECT_EQ(text_at(page, row, 13, 4), "TEAM") << "row " << row;
    for (int row : {10, 16}) EXPECT_EQ(trimmed_row(page, row), "") << "row " << row;
  }
}

}  // namespace
}  // namespace tp
