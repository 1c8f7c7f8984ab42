// Whole runs of the program over season files in a temporary folder.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/run_program.h"
#include "console/scripted_backend.h"
#include "season/fatal_error.h"
#include "support/fixtures.h"

namespace tp {
namespace {

using testing::round_robin_season;
using testing::TempFolder;
using testing::text_at;
using testing::trimmed_row;

// Writes the two season files of a season, lines ended by carriage return and line feed.
void write_season_files(const std::filesystem::path& folder, const Season& season) {
  // A sign column and a trailing space go round each number, so 5 becomes " 5 " and -3 becomes "-3
  // "; the cast drops any fraction.
  auto number = [](float value) {
    std::string text = std::to_string(static_cast<int>(value));
    return value >= 0 ? " " + text + " " : text + " ";
  };
  auto rating_line = [](const TeamTable& table) {
    std::string line;
    for (int t = 1; t <= kTeams; ++t) {
      std::string text = std::to_string(static_cast<int>(table[t]));
      // Right-aligned to three columns, so 20 becomes " 20". The pad count is unsigned: a value of
      // four or more characters would wrap it to a huge length and the string constructor would
      // throw.
      line += std::string(3 - text.size(), ' ') + text + (t < kTeams ? "," : "");
    }
    return line;
  };
  std::ofstream da1(folder / "1992.da1", std::ios::binary);
  da1 << number(season.last_week) << "\r\n";
  da1 << rating_line(season.rating) << "\r\n" << rating_line(season.home_factor) << "\r\n" << rating_line(season.visitor_factor) << "\r\n";
  for (int t = 1; t <= kTeams; ++t) {
    da1 << season.team_name[t];
    for (int w = 1; w <= kWeeks; ++w) da1 << "," << number(season.points[t][w]);
    da1 << "\r\n";
  }
  std::ofstream da2(folder / "1992.da2", std::ios::binary);
  for (int w = 1; w <= kWeeks; ++w) da2 << "\"" << season.week_label[w] << "\"\r\n";
  da2 << "\"SCHEDULE\"\r\n";
  for (int t = 1; t <= kTeams; ++t) {
    da2 << "\"" << season.team_name[t] << "\",\"X\"";
    for (int w = 1; w <= kWeeks; ++w) da2 << "," << static_cast<int>(season.schedule[t][w]);
    da2 << "\r\n";
  }
}

// The program on a scripted keyboard over a folder holding a season.
struct ProgramRun {
  // The members below are built before this body runs, so program exists before the files do. That
  // works because run_program reads the season, not the constructor.
  explicit ProgramRun(int last_week) {
    Season season = round_robin_season();
    season.last_week = last_week;
    for (int t = 1; t <= kTeams; ++t) {
      // Invented scores from 0 to 29: team 3 in week 5 gets 8. With last_week 0 the loop stores
      // none.
      for (int w = 1; w <= last_week; ++w) season.points[t][w] = static_cast<float>((t + w) % 30);
    }
    write_season_files(folder.path(), season);
  }
  TempFolder folder;
  ScriptedBackend keys;
  // Declared after folder and keys because its initialiser uses both, and members are built in
  // declaration order.
  Program program{keys, folder.path()};
  // True when the program ended by itself; false when the script ran out first.
  bool run() {
    try {
      run_program(program);
      return true;
    } catch (const ScriptEnded&) {
      // Only the end of the script is turned into false; a FatalError still reaches the test.
      return false;
    }
  }
};

TEST(ProgramRuns, TitleThenTheMenuForTheSeasonInTheFolderThenExit) {
  ProgramRun run(5);
  run.keys.type("x");
  EXPECT_FALSE(run.run());
  EXPECT_EQ(text_at(run.keys.frame(), 1, 34, 11), " MAIN MENU ");
  EXPECT_EQ(text_at(run.keys.frame(), 19, 23, 35), " SCORES ARE UPDATED THROUGH WEEK 5 ");
  EXPECT_EQ(run.program.session.current_week, 5);
  EXPECT_EQ(run.program.session.menu_choice, 1);

  // The same Program is run again with new keys on the same keyboard. Esc followed by y ends it,
  // so this time run returns true.
  run.keys.key("\x1b").type("n").key("\x1b").type("y");
  EXPECT_TRUE(run.run());
  EXPECT_EQ(trimmed_row(run.keys.frame(), 2), " Thanks for trying out this program.");
  EXPECT_EQ(trimmed_row(run.keys.frame(), 3), " Good luck against the computer!");
}

TEST(ProgramRuns, ASeasonWithNoScoresYetStartsNormally) {
  ProgramRun run(0);
  run.keys.type("x");
  EXPECT_FALSE(run.run());
  EXPECT_EQ(run.program.session.current_week, 0);
  EXPECT_EQ(text_at(run.keys.frame(), 19, 26, 29), " NO SCORES HAVE BEEN ENTERED ");
  EXPECT_EQ(text_at(run.keys.frame(), 20, 22, 39), "PRESS ALT-E TO ENTER SCORES FOR WEEK 1 ");
}

// Built by hand because ProgramRun would write the season files. The throw must leave the title's
// text in the program's screen.
TEST(ProgramRuns, AMissingSeasonFileStopsWithTheTitleStillShown) {
  TempFolder empty;
  ScriptedBackend keys;
  Program program(keys, empty.path());
  keys.type("x");
  EXPECT_THROW(run_program(program), FatalError);
  EXPECT_EQ(trimmed_row(program.screen, 3), std::string(27, ' ') + "T A L L Y P I C K  1.0");
}

TEST(ProgramRuns, ManyVisitsFromTheMenuAndBackLeaveNothingBehind) {
  ProgramRun run(5);
  run.keys.type("x").extended(scan::kDown).extended(scan::kDown);
  constexpr int kVisits = 10000;
  // Each visit opens the help with F1 and leaves it with q, 20,000 keys in all. The two Down keys
  // before moved the bar from item 1 to 3, where it must still be at the end.
  for (int visit = 0; visit < kVisits; ++visit) run.keys.extended(scan::kF1).type("q");
  run.keys.key("\x1b").type("Y");
  EXPECT_TRUE(run.run());
  EXPECT_TRUE(run.keys.script_done());
  EXPECT_EQ(run.program.session.menu_choice, 3);
}

}  // namespace
}  // namespace tp
