// Closing a week without a screen: the points stored from a score table, the
// ratings moved, the season file rewritten.
#include "engine/week_closing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "season/fatal_error.h"
#include "season/games.h"
#include "season/season_file.h"
#include "support/fixtures.h"
#include "support/games.h"

namespace tp {
namespace {

TEST(CloseEnteredWeek, MovesTheRatingsAndRewritesTheSeasonFile) {
  testing::TempFolder folder;
  const Season before = testing::season_before_week_3();
  Season season = before;
  std::vector<int> progress;
  close_entered_week(season, folder.path(), [&](int team) { progress.push_back(team); });

  EXPECT_EQ(season.rating, updated_ratings(before, 3));
  EXPECT_NE(season.rating, before.rating);
  EXPECT_EQ(season.last_week, 3);
  Season only_ratings_and_week = before;
  only_ratings_and_week.rating = season.rating;
  only_ratings_and_week.last_week = 3;
  EXPECT_TRUE(season == only_ratings_and_week);
  for (int t : {5, 9}) EXPECT_EQ(season.rating[t], before.rating[t]) << "a bye keeps its rating";

  // Each team with a game of the week, in team order.
  std::vector<int> with_game;
  for (int t = 1; t <= kTeams; ++t)
    if (before.schedule[t][3] != 0) with_game.push_back(t);
  EXPECT_EQ(progress, with_game);

  // The rewritten file reads back with the new week and ratings.
  ASSERT_TRUE(std::filesystem::exists(da1_path(folder.path(), "1992")));
  std::filesystem::copy_file(da2_path(testing::shipped_data(), "1992"), da2_path(folder.path(), "1992"));
  Season loaded = load_season(folder.path());
  EXPECT_EQ(loaded.last_week, 3);
  EXPECT_EQ(loaded.rating, season.rating);
}

TEST(CloseEnteredWeek, AFailedSaveThrows) {
  testing::TempFolder folder;
  std::filesystem::path not_a_folder = folder.path() / "file";
  std::ofstream(not_a_folder) << "x";
  Season season = testing::season_before_week_3();
  EXPECT_THROW(close_entered_week(season, not_a_folder), FatalError);
  EXPECT_TRUE(std::filesystem::is_regular_file(not_a_folder));
}

TEST(CloseEnteredWeek, AWeekBeyondTheSeasonChangesNothing) {
  testing::TempFolder folder;
  Season season = testing::season_before_week_3();
  season.last_week = 21;
  const Season before = season;
  bool called = false;
  close_entered_week(season, folder.path(), [&](int) { called = true; });
  EXPECT_TRUE(season == before);
  EXPECT_FALSE(called);
  EXPECT_FALSE(std::filesystem::exists(da1_path(folder.path(), "1992")));
}

// A table of games 1..n with points 10 + g for the visitor and 20 + g for the host.
ScoreTable numbered_scores() {
  ScoreTable scores{};
  for (int g = 1; g <= kMostWeekGames; ++g) {
    scores[static_cast<size_t>(g)][kVisitorSide] = static_cast<float>(10 + g);
    scores[static_cast<size_t>(g)][kHostSide] = static_cast<float>(20 + g);
  }
  return scores;
}

TEST(StoreTypedScores, EachTeamTakesItsSideOfItsGameAndATeamWithoutOneZero) {
  Season season = testing::round_robin_season();
  // Week 1: 1 hosts 28, 2 visits 27, ...; 13 against 16 and 14 against 15 taken out.
  for (int team : {13, 14}) testing::give_week_off(season, 1, team);
  for (int t = 1; t <= kTeams; ++t) season.points[t][1] = 55;  // stale points, a team without a game's too
  const Season before = season;
  // The games in an order of the caller's: the table's game g is games[g - 1].
  std::vector<Game> games = games_of_week(season, 1);
  ASSERT_EQ(games.size(), 12u);
  std::swap(games[0], games[11]);
  store_typed_scores(season, 1, games, numbered_scores());

  std::vector<float> expected(kMostTeams + 1, 0.0f);
  for (size_t i = 0; i < games.size(); ++i) {
    expected[static_cast<size_t>(games[i].visitor)] = static_cast<float>(10 + i + 1);
    expected[static_cast<size_t>(games[i].host)] = static_cast<float>(20 + i + 1);
  }
  for (int t = 1; t <= kTeams; ++t) EXPECT_EQ(season.points[t][1], expected[static_cast<size_t>(t)]) << t;
  for (int t : {13, 14, 15, 16}) EXPECT_EQ(season.points[t][1], 0) << t;
  EXPECT_EQ(season.points[28][1], 22);  // the visitor of game 12, now first
  // Nothing but week 1's points.
  Season only_week_1 = before;
  for (int t = 1; t <= kTeams; ++t) only_week_1.points[t][1] = season.points[t][1];
  EXPECT_TRUE(season == only_week_1);
}

TEST(StoreTypedScores, AWeekOutsideTheSeasonChangesNothing) {
  for (int week : {0, -1, 22}) {
    Season season = testing::round_robin_season();
    const Season before = season;
    store_typed_scores(season, week, games_of_week(season, 1), numbered_scores());
    EXPECT_TRUE(season == before) << week;
  }
}

TEST(CloseWeek, StoresTheNextWeekThenClosesIt) {
  testing::TempFolder folder;
  Season season = testing::season_before_week_3();
  const std::vector<Game> games = games_of_week(season, 3);
  close_week(season, folder.path(), games, numbered_scores());

  Season stored = testing::season_before_week_3();
  store_typed_scores(stored, 3, games, numbered_scores());
  EXPECT_EQ(season.points, stored.points);
  EXPECT_EQ(season.rating, updated_ratings(stored, 3));
  EXPECT_EQ(season.last_week, 3);
  EXPECT_TRUE(std::filesystem::exists(da1_path(folder.path(), "1992")));
}

}  // namespace
}  // namespace tp
