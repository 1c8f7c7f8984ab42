// Season folders of any shape: the year from the folder's files, the league file
// beside them, the season files sized to the league and read back byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "season/fatal_error.h"
#include "season/games.h"
#include "season/league.h"
#include "season/season_file.h"
#include "support/fixtures.h"
#include "support/shapes.h"

namespace tp {
namespace {

using testing::file_bytes;
using testing::TempFolder;
using testing::write_file;
using testing::league_of;
using testing::season_of;
using testing::write_season;

std::string message_of(const std::filesystem::path& folder) {
  try {
    load_season(folder);
  } catch (const FatalError& error) {
    return error.what();
  }
  return "";
}

TEST(SeasonShapes, EveryShapeIsReadBackByteForByte) {
  std::vector<testing::Shape> shapes(std::begin(testing::kShapes), std::end(testing::kShapes));
  shapes.push_back({"2030", 2, 1, 0});  // the smallest league the file allows
  for (const testing::Shape& c : shapes) {
    SCOPED_TRACE(c.year);
    TempFolder folder;
    const Season written = season_of(league_of(c), 1);
    write_season(written, folder.path());
    EXPECT_EQ(season_year(folder.path()), c.year);
    const Season read = load_season(folder.path());
    EXPECT_EQ(read.league, written.league);
    EXPECT_EQ(read.rating, written.rating);
    EXPECT_EQ(read.schedule, written.schedule);
    EXPECT_EQ(read.points, written.points);
    EXPECT_EQ(read.team_name, written.team_name);
    EXPECT_EQ(read.week_label, written.week_label);
    // Saved again, the first file is the same bytes.
    const std::string before = file_bytes(da1_path(folder.path(), c.year));
    save_season(read, folder.path());
    EXPECT_EQ(file_bytes(da1_path(folder.path(), c.year)), before);
    // Every game of every week once, in both teams' entries.
    for (int w = 1; w <= c.regular_weeks + c.playoff_weeks; ++w) {
      EXPECT_EQ(games_of_week(read, w).size(), static_cast<size_t>(c.teams / 2)) << "week " << w;
    }
  }
}

TEST(SeasonShapes, AFolderWithoutALeagueFileHasThe1992Shape) {
  TempFolder folder;
  Season written = season_of(league_of_1992("1985"), 0);
  write_season(written, folder.path(), false);
  Season read = load_season(folder.path());
  EXPECT_EQ(read.league, league_of_1992("1985"));
  EXPECT_EQ(read.schedule, written.schedule);
}

TEST(SeasonShapes, TheEngineFollowsTheLeague) {
  // Team 32 hosts every week and wins each by 12; its week-21 visitor has lost its
  // away games by 12. Where week 21 is a playoff week like any other the host's
  // share counts: 20 + 6 against 20 - 6. Where it is the last week, at a neutral
  // site, it does not, and the figures name the winner by one point.
  for (int playoff_weeks : {4, 3}) {
    Season season = season_of(league_of("2025", 32, 18, playoff_weeks), 21);
    for (int t = 1; t <= 32; ++t) season.rating[t] = 20;
    const Prediction at_home = predict(season, 32, 21, 21);
    ASSERT_GT(at_home.signed_opponent, 0) << playoff_weeks;
    EXPECT_EQ(at_home.signed_margin, playoff_weeks == 4 ? 12.0f : 1.0f) << playoff_weeks;
  }
  Season season = season_of(league_of("2025", 32, 18, 4), 0);
  for (int t = 1; t <= 32; ++t) season.rating[t] = 20;
  // Team 32 is a team of this league; a 33rd is none.
  EXPECT_NE(predict(season, 32, 1, 1).signed_opponent, 0);
  EXPECT_EQ(predict(season, 33, 1, 1).signed_opponent, 0);
  // Every team with a game moves, the 29th to 32nd included.
  season.last_week = 0;
  for (int t = 1; t <= 32; ++t) season.points[t][1] = season.schedule[t][1] > 0 ? 40 : 0;
  TeamTable after = updated_ratings(season, 1);
  for (int t = 29; t <= 32; ++t) EXPECT_NE(after[t], 20) << t;
}

TEST(SeasonShapes, ADamagedOrDisagreeingFolderIsNamed) {
  const Season season = season_of(league_of("2010", 32, 17, 4), 2);
  struct Case {
    const char* name;
    void (*damage)(const std::filesystem::path& folder);
    std::string message;  // after the folder's path and "/"
  };
  const Case cases[] = {
      {"two seasons in one folder", [](const std::filesystem::path& f) { write_file(f / "1992.da2", "x"); },
       ": holds two seasons, 1992 and 2010; a season folder holds one"},
      {"the league of another year",
       [](const std::filesystem::path& f) { write_file(f / "2010.league", league_text(league_of("2011", 32, 17, 4))); },
       "/2010.league: is the league of 2011, not of the season 2010"},
      {"a league smaller than the files",
       [](const std::filesystem::path& f) { write_file(f / "2010.league", league_text(league_of("2010", 30, 17, 4))); },
       "/2010.da1: is a season file of another league (32 teams, 21 weeks), not of this season's (30 teams, 21 weeks)"},
      {"a league larger than the files",
       [](const std::filesystem::path& f) { write_file(f / "2010.league", league_text(league_of("2010", 32, 18, 4))); },
       "/2010.da1: is a season file of another league (32 teams, 21 weeks), not of this season's (32 teams, 22 weeks)"},
      {"more in the file than the league holds",
       [](const std::filesystem::path& f) {
         write_file(f / "2010.da1", file_bytes(f / "2010.da1") + "TEAM33, 1, 2\r\n");
       },
       "/2010.da1: holds more than the 801 items of a league of 32 teams and 21 weeks (as 2010.league says)"},
      {"a damaged league file",
       [](const std::filesystem::path& f) { write_file(f / "2010.league", "season 2010\nteams 32\n"); },
       "/2010.league: the number of regular weeks is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    write_season(season, folder.path());
    c.damage(folder.path());
    EXPECT_EQ(message_of(folder.path()), folder.path().string() + c.message);
  }
}

}  // namespace
}  // namespace tp
