#include "entry/strength_update.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/scripted_backend.h"
#include "engine/week_closing.h"
#include "season/fatal_error.h"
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
  UpdateRun run(testing::season_before_week_3());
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
  Season season = testing::season_before_week_3();
  for (int t = 1; t <= kTeams; ++t) season.schedule[t][3] = 0;
  // Team 10 at team 9, with the points the fixture already holds for them.
  testing::add_game(season, 3, 10, 9, season.points[10][3], season.points[9][3]);
  UpdateRun run(season);
  ASSERT_EQ(run.keys.row5.size(), 3u);
  EXPECT_EQ(run.keys.row5[1], "        9");
  EXPECT_EQ(run.keys.row5[2], "        10");
}

// The week is closed as close_entered_week closes it (tested with the engine); a
// failed save is let through to stop the program.
TEST(StrengthUpdateScreen, ClosesTheWeek) {
  UpdateRun run(testing::season_before_week_3());
  Season closed = run.before;
  testing::TempFolder folder;
  close_entered_week(closed, folder.path());
  EXPECT_TRUE(run.program.season == closed);
  EXPECT_EQ(testing::file_bytes(da1_path(run.folder.path(), "1992")), testing::file_bytes(da1_path(folder.path(), "1992")));
}

TEST(StrengthUpdateScreen, FailedSaveStopsTheProgram) {
  RecordingBackend keys;
  testing::TempFolder folder;
  std::filesystem::path not_a_folder = folder.path() / "file";
  std::ofstream(not_a_folder) << "x";
  Program program(keys, not_a_folder);
  program.season = testing::season_before_week_3();
  EXPECT_THROW(strength_update(program), FatalError);
}

}  // namespace
}  // namespace tp
