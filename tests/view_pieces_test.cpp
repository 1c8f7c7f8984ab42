// The pieces the views share, in leagues of every shape: positions, names, the
// footer's place and the team pages' browsing.
#include <gtest/gtest.h>

#include <string>

#include "support/fixtures.h"
#include "support/games.h"
#include "support/week_screens_shapes.h"
#include "views/view_pieces.h"

namespace tp::testing {
namespace {

// Positions arrive as floats and come back as whole numbers from 1, with 0 for a value that is no
// team or week of the league. A fraction takes the nearest whole number: 0.4 gives 0, and the ties
// 1.5 -> 2 and 2.5 -> 2 both fit a half going to the even neighbour.
TEST(ViewPieces, PositionsAreTheLeaguesTeamsAndWeeks) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.year);
    const League league = league_of(shape);
    const float teams = static_cast<float>(shape.teams);
    const float weeks = static_cast<float>(league.weeks());
    EXPECT_EQ(team_position(league, teams), shape.teams);
    EXPECT_EQ(team_position(league, teams + 1), 0);
    EXPECT_EQ(team_position(league, 0.4f), 0);
    EXPECT_EQ(team_position(league, 1.5f), 2);
    EXPECT_EQ(week_position(league, weeks), league.weeks());
    EXPECT_EQ(week_position(league, weeks + 1), 0);
    EXPECT_EQ(week_position(league, -1), 0);
    EXPECT_EQ(week_position(league, 2.5f), 2);
  }
  // 1992: 28 teams, 21 weeks.
  EXPECT_EQ(team_position(league_of_1992(), 28), 28);
  EXPECT_EQ(team_position(league_of_1992(), 29), 0);
  EXPECT_EQ(week_position(league_of_1992(), 21), 21);
  EXPECT_EQ(week_position(league_of_1992(), 22), 0);
}

// The stored week is held between 0 and the league's regular plus playoff weeks, so kMostWeeks
// comes back as the season's own length and -2 as 0.
TEST(ViewPieces, TheLastEnteredWeekStopsAtTheSeasonsLastWeek) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.year);
    const int weeks = shape.regular_weeks + shape.playoff_weeks;
    EXPECT_EQ(last_entered_week(season_of(shape, weeks)), weeks);
    Season past = season_of(shape, 0);
    past.last_week = static_cast<float>(kMostWeeks);
    EXPECT_EQ(last_entered_week(past), weeks);
    past.last_week = -2;
    EXPECT_EQ(last_entered_week(past), 0);
  }
}

TEST(ViewPieces, EveryTeamOfTheLeagueHasItsNameAndNoOtherPosition) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.year);
    Season season = season_of(shape, 0);
    // A name left in the tables past the league's teams is no team's.
    if (shape.teams < kMostTeams) season.team_name[shape.teams + 1] = "NO TEAM";
    EXPECT_EQ(shown_name(season, shape.teams), team_name(shape.teams));
    // A league of kMostTeams has no spare slot to plant a name in, yet the position one past its
    // last team must still give an empty name.
    EXPECT_EQ(shown_name(season, shape.teams + 1), "");
    EXPECT_EQ(shown_name(season, 0), "");
  }
}

TEST(ViewPieces, MostGamesAWeekAreHalfTheTeams) {
  EXPECT_EQ(most_games_a_week(league_of_1992()), 14);
  EXPECT_EQ(most_games_a_week(league_of(shape_of("1996"))), 15);  // 30 teams
  EXPECT_EQ(most_games_a_week(league_of(shape_of("2000"))), 15);  // 31: one team off each week
  EXPECT_EQ(most_games_a_week(league_of(shape_of("2010"))), 16);  // 32
}

TEST(ViewPieces, TheFooterFollowsAListAfterAnEmptyRowWhereItStillEndsOnRow24) {
  for (int next_row : {4, 12, 20, 21}) {
    Screen screen;
    // next_row is the first row after the list. The bar leaves it empty and takes the one below,
    // 20 -> 21. From 21 that would be 22, and the four footer rows would run past row 24, so the
    // bar stays on 21 and the empty row is given up.
    locate_footer(screen, next_row);
    EXPECT_EQ(screen.row(), next_row == 21 ? 21 : next_row + 1) << next_row;
    EXPECT_EQ(screen.col(), 1);
  }
  EXPECT_EQ(kLowestFooterBar + kFooterRows - 1, 24);
  EXPECT_EQ(kLastGameRow, 19);
}

// A team page that names its team on row 4.
Browse named_team_page(Ui& ui, const Season& season, int team) {
  // The cursor is set to row 6 before browse_footer runs, and the Browse it returns is handed on
  // so that team_pages can act on the key.
  new_page(ui);
  ui.screen.print_at(4, 1, shown_name(season, team));
  ui.screen.locate(6, 1);
  return browse_footer(ui, Unit::Teams);
}

void team_pages_of_names(Ui& ui, const Season& season) { team_pages(ui, season, " Names ", named_team_page); }

TEST(ViewPieces, TeamPagesStepRoundTheLeaguesTeams) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.year);
    const std::string last = std::to_string(shape.teams);
    struct Case {
      std::string typed;
      int scan;
      int shown;
    };
    // Up from team 1 wraps to the last team and Down from the last wraps to team 1. The third case
    // steps inside the range, 28 -> 27 in a league of 28.
    for (const Case& c : {Case{"1\r", scan::kUp, shape.teams}, Case{last + "\r", scan::kDown, 1},
                          Case{last + "\r", scan::kUp, shape.teams - 1}}) {
      SCOPED_TRACE(c.typed);
      MenuScreen screen(team_pages_of_names, season_of(shape, 0));
      screen.keys.type(c.typed).extended(c.scan);
      // run() gives false when the typed keys are used up while the view still waits for one, so
      // the screen holds the last page drawn.
      EXPECT_FALSE(screen.run());
      EXPECT_EQ(trimmed_row(screen.shown(), 4), team_name(c.shown));
      EXPECT_EQ(screen.program.session.current_team, c.shown);
    }
    // One past the last team asks again.
    MenuScreen beyond(team_pages_of_names, season_of(shape, 0));
    beyond.keys.type(std::to_string(shape.teams + 1) + "\r");
    EXPECT_FALSE(beyond.run());
    EXPECT_EQ(trimmed_row(beyond.shown(), 16), row_of({{26, "ENTER THE TEAM NUMBER (1-" + last + ")"}}));
  }
}

}  // namespace
}  // namespace tp::testing
