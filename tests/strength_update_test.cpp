#include "entry/strength_update.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/fatal_error.h"
#include "console/scripted_backend.h"
#include "engine/engine.h"
#include "season/season_file.h"
#include "shell/house_style.h"
#include "support/fixtures.h"
#include "support/games.h"

namespace tp {
namespace {

using testing::text_at;
using testing::trimmed_row;

// Keeps rows 4 and 5 of every frame shown, to follow the progress numbers.
struct RecordingBackend : ScriptedBackend {
  std::vector<std::string> row4, row5;
  void show(const Screen& screen) override {
    row4.push_back(trimmed_row(screen, 4));
    row5.push_back(trimmed_row(screen, 5));
    ScriptedBackend::show(screen);
  }
};

// Week 3 of the round robin played, two of its games taken out (byes for 4 teams).
Season season_before_week_3() {
  Season season = testing::round_robin_season();
  for (int t = 1; t <= kTeams; ++t) {
    season.rating[t] = static_cast<float>(t % 9 * 4);
    season.home_factor[t] = static_cast<float>(t % 5);
    season.visitor_factor[t] = static_cast<float>(t % 3) - 1;
    for (int w = 1; w <= 3; ++w) season.points[t][w] = static_cast<float>((t * 7 + w * 11) % 43);
  }
  for (int team : {5, 9}) testing::give_week_off(season, 3, team);
  season.last_week = 2;
  return season;
}

struct UpdateRun {
  RecordingBackend keys;
  testing::TempFolder folder;
  Program program{keys, folder.path()};
  Season before;
  explicit UpdateRun(Season season) : before(season) {
    program.season = std::move(season);
    program.session.header_text = header_text(program.season.league.year);
    strength_update(program);
  }
};

TEST(StrengthUpdateScreen, ShowsEachTeamWithAGameOverThePreviousOne) {
  UpdateRun run(season_before_week_3());
  std::vector<int> with_game;
  for (int t = 1; t <= kTeams; ++t)
    if (run.before.schedule[t][3] != 0) with_game.push_back(t);
  ASSERT_EQ(with_game.size(), 24u);

  // The first frame: header, " UPDATING STRENGTHS..." and an empty row 5; then one frame per team.
  ASSERT_EQ(run.keys.row5.size(), with_game.size() + 1);
  EXPECT_EQ(run.keys.row5[0], "");
  for (size_t i = 0; i < with_game.size(); ++i) {
    std::string number = std::to_string(with_game[i]);
    EXPECT_EQ(run.keys.row5[i + 1], "        " + number) << with_game[i];
  }
  for (const std::string& row : run.keys.row4) EXPECT_EQ(row, " UPDATING STRENGTHS...");
  const Screen& shown = run.keys.frame();
  EXPECT_EQ(text_at(shown, 1, 1, 18), "     TALLYPICK 1.0");
  EXPECT_EQ(trimmed_row(shown, 3), "");
  EXPECT_EQ(text_at(shown, 5, 7, 5), "  28 ");  // a leading and a trailing blank
  EXPECT_EQ(testing::fg_at(shown, 4, 2), kBrightWhite);
  EXPECT_EQ(testing::bg_at(shown, 4, 2), kBlue);
}

TEST(StrengthUpdateScreen, OnlyTeamsWithAGameShowANumber) {
  Season season = season_before_week_3();
  for (int t = 1; t <= kTeams; ++t) season.schedule[t][3] = 0;
  // Team 10 at team 9, with the points the fixture already holds for them.
  testing::add_game(season, 3, 10, 9, season.points[10][3], season.points[9][3]);
  UpdateRun run(season);
  ASSERT_EQ(run.keys.row5.size(), 3u);
  EXPECT_EQ(run.keys.row5[1], "        9");
  EXPECT_EQ(run.keys.row5[2], "        10");
}

TEST(StrengthUpdateScreen, ClosesTheWeekAndRewritesTheSeasonFile) {
  UpdateRun run(season_before_week_3());
  const Season& after = run.program.season;
  EXPECT_EQ(after.rating, updated_ratings(run.before, 3));
  EXPECT_NE(after.rating, run.before.rating);
  EXPECT_EQ(after.last_week, 3);
  EXPECT_EQ(after.points, run.before.points);
  EXPECT_EQ(after.home_factor, run.before.home_factor);
  for (int t : {5, 9}) EXPECT_EQ(after.rating[t], run.before.rating[t]) << "a bye keeps its rating";

  // The rewritten file reads back with the new week and ratings.
  ASSERT_TRUE(std::filesystem::exists(da1_path(run.folder.path(), "1992")));
  std::filesystem::copy_file(da2_path(testing::shipped_data(), "1992"), da2_path(run.folder.path(), "1992"));
  Season loaded = load_season(run.folder.path());
  EXPECT_EQ(loaded.last_week, 3);
  EXPECT_EQ(loaded.rating, after.rating);
}

TEST(StrengthUpdateScreen, FailedSaveStopsTheProgram) {
  RecordingBackend keys;
  testing::TempFolder folder;
  std::filesystem::path not_a_folder = folder.path() / "file";
  std::ofstream(not_a_folder) << "x";
  Program program(keys, not_a_folder);
  program.season = season_before_week_3();
  EXPECT_THROW(strength_update(program), FatalError);
  EXPECT_TRUE(std::filesystem::is_regular_file(not_a_folder));
}

TEST(StrengthUpdateScreen, WeekBeyondTheTablesChangesNothing) {
  Season season = season_before_week_3();
  season.last_week = 21;
  UpdateRun run(season);
  EXPECT_EQ(run.program.season.last_week, 21);
  EXPECT_EQ(run.program.season.rating, season.rating);
  EXPECT_FALSE(std::filesystem::exists(da1_path(run.folder.path(), "1992")));
}

}  // namespace
}  // namespace tp
