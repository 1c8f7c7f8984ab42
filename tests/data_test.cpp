// The shipped files in data/: made by the tools from their readable sources, and
// read by the program's own loaders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"
#include "season/facts.h"
#include "season/fatal_error.h"
#include "season/games.h"
#include "season/screen_image.h"
#include "season/season_file.h"
#include "support/csv.h"
#include "support/fixtures.h"

namespace tp {
namespace {

using testing::Csv;
using testing::file_bytes;
using testing::read_csv;
using testing::season_facts;
using testing::shipped_data;
using testing::source_data;
using testing::TempFolder;
using testing::write_file;
using testing::text_at;
using testing::write_csv;

// Runs a tool built next to the tests on its arguments; true when it succeeded. What
// it says on standard error goes to `errors` when one is given.
bool run_tool_on(const std::string& tool, const std::vector<std::string>& arguments, std::string* errors = nullptr) {
  TempFolder log;
  std::string command = "'" + std::string(TALLYPICK_BINARY_DIR) + "/" + tool + "'";
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  if (errors) command += " 2>'" + (log.path() / "stderr").string() + "'";
  bool succeeded = std::system(command.c_str()) == 0;
  if (errors) *errors = file_bytes(log.path() / "stderr");
  return succeeded;
}

// A tool from its input to its output.
bool run_tool(const std::string& tool, const std::filesystem::path& in, const std::filesystem::path& out,
              std::string* errors = nullptr) {
  return run_tool_on(tool, {in.string(), out.string()}, errors);
}

void expect_shipped_season_files(const std::filesystem::path& folder) {
  for (const char* name : {"1992.da1", "1992.da2"}) {
    SCOPED_TRACE(name);
    std::string shipped = file_bytes(shipped_data() / name);
    ASSERT_FALSE(shipped.empty());
    EXPECT_EQ(file_bytes(folder / name), shipped);
  }
}

using Columns = std::vector<std::string>;
// The columns to write of one file, given its name and its header.
using Layout = std::function<Columns(std::string_view file, const Columns& header)>;

// The 1992 facts written into `folder` with the columns `layout` keeps, in the order
// it gives, and each line ended by `line_end`.
void write_facts(const std::filesystem::path& folder, const Layout& layout, std::string_view line_end) {
  for (const char* name : {"teams.csv", "weeks.csv", "schedule.csv"}) {
    Csv facts = read_csv(season_facts(1992) / name);
    ASSERT_FALSE(facts.rows.empty()) << name;
    Csv changed;
    changed.header = layout(name, facts.header);
    for (const auto& row : facts.rows) {
      Columns& fields = changed.rows.emplace_back();
      for (const std::string& column : changed.header) fields.push_back(row.at(facts.column(column)));
    }
    write_csv(folder / name, changed, line_end);
  }
}

// Every column but those named, in every file.
Layout without(Columns left_out) {
  return [left_out](std::string_view, const Columns& header) {
    Columns kept;
    for (const std::string& column : header) {
      if (std::find(left_out.begin(), left_out.end(), column) == left_out.end()) kept.push_back(column);
    }
    return kept;
  };
}

TEST(ShippedSeason, ToolRebuildsTheShippedFilesByteForByte) {
  SKIP_IN_THE_WEB_BUILD("runs the native make_season tool");
  TempFolder folder;
  ASSERT_TRUE(run_tool("make_season", season_facts(1992), folder.path()));
  expect_shipped_season_files(folder.path());
}

// The facts reader the tool and the program share: every shipped season's facts and
// its real results read, each result a game of the schedule, every game with one.
TEST(ShippedSeasons, EveryYearsFactsAndResultsRead) {
  for (const auto& entry : std::filesystem::directory_iterator(source_data() / "seasons")) {
    SCOPED_TRACE(entry.path().filename().string());
    const SeasonFacts facts = read_season_facts(entry.path());
    EXPECT_EQ(facts.season.league.year, entry.path().filename().string());
    size_t games = 0;
    for (int week = 1; week <= facts.season.league.weeks(); ++week) games += games_of_week(facts.season, week).size();
    EXPECT_EQ(read_results(entry.path(), facts.season).size(), games);
  }
  // A result of a game that is not in the schedule is named, with its line.
  TempFolder folder;
  for (const char* name : {"teams.csv", "weeks.csv", "schedule.csv"}) {
    std::filesystem::copy_file(season_facts(1992) / name, folder.path() / name);
  }
  write_file(folder.path() / "results.csv", "week,visitor,host,visitor_pts,host_pts\n1,1,2,10,20\n");
  const Season season = read_season_facts(folder.path()).season;
  try {
    read_results(folder.path(), season);
    ADD_FAILURE() << "a result of no game was read";
  } catch (const FatalError& error) {
    EXPECT_EQ(std::string(error.what()), (folder.path() / "results.csv").string() + ": line 2: week 1 has no game of team 1 at team 2");
  }
}

// Every other shipped season: the tool rebuilds each of its files byte for byte from
// the facts beside them, and the files load as a season of their league's shape.
TEST(ShippedSeasons, ToolRebuildsEverySeasonByteForByte) {
  SKIP_IN_THE_WEB_BUILD("runs the native make_season tool");
  int seasons = 0;
  for (const auto& entry : std::filesystem::directory_iterator(source_data() / "seasons")) {
    const std::string year = entry.path().filename().string();
    if (year == "1992") continue;  // its files are data/1992.da1 and data/1992.da2, checked above
    SCOPED_TRACE(year);
    ++seasons;
    TempFolder built;
    ASSERT_TRUE(run_tool("make_season", entry.path(), built.path()));
    int files = 0;
    for (const auto& file : std::filesystem::directory_iterator(built.path())) {
      ++files;
      EXPECT_EQ(file_bytes(file.path()), file_bytes(entry.path() / file.path().filename())) << file.path().filename();
    }
    const bool has_league = std::filesystem::exists(entry.path() / (year + ".league"));
    EXPECT_EQ(files, has_league ? 3 : 2);
    Season season = load_season(entry.path());
    EXPECT_EQ(season.league.year, year);
  }
  EXPECT_EQ(seasons, 50);
}

// The tool finds each column by its name: the same facts in another layout give the
// same files, the earlier one (no neutral column, CR LF line ends) included.
TEST(ShippedSeason, ToolReadsTheColumnsByNameInAnyLayout) {
  SKIP_IN_THE_WEB_BUILD("runs the native make_season tool");
  struct Case {
    const char* layout;
    Layout columns;
    std::string_view line_end;
  };
  const Case cases[] = {
      {"columns in reverse order",
       [](std::string_view, const Columns& header) { return Columns(header.rbegin(), header.rend()); }, "\n"},
      {"no neutral column, CR LF line ends", without({"neutral"}), "\r\n"},
      {"only the columns the tool reads", without({"conference", "division", "kind", "date", "neutral"}), "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    TempFolder facts;
    TempFolder out;
    write_facts(facts.path(), c.columns, c.line_end);
    ASSERT_TRUE(run_tool("make_season", facts.path(), out.path()));
    expect_shipped_season_files(out.path());
  }
}

TEST(ShippedSeason, ToolNamesTheFileAndTheColumnItMisses) {
  SKIP_IN_THE_WEB_BUILD("runs the native make_season tool");
  struct Case {
    const char* file;
    const char* column;
  };
  const Case cases[] = {
      {"teams.csv", "team"},           {"teams.csv", "name"},        {"teams.csv", "full_name"},
      {"teams.csv", "abbreviation"},   {"teams.csv", "rating"},      {"teams.csv", "home_factor"},
      {"teams.csv", "visitor_factor"}, {"weeks.csv", "week"},        {"weeks.csv", "label"},
      {"schedule.csv", "week"},        {"schedule.csv", "visitor"},  {"schedule.csv", "host"},
  };
  for (const Case& c : cases) {
    const char* file = c.file;
    const char* column = c.column;
    SCOPED_TRACE(std::string(file) + " " + column);
    TempFolder facts;
    TempFolder out;
    // Only this file loses the column; the same name in another file stays.
    Layout drop = without({column});
    write_facts(
        facts.path(),
        [&](std::string_view name, const Columns& header) { return name == file ? drop(name, header) : header; },
        "\n");
    std::string errors;
    EXPECT_FALSE(run_tool("make_season", facts.path(), out.path(), &errors));
    EXPECT_NE(errors.find((facts.path() / file).string() + ": line 1: no column " + column + "\n"), std::string::npos)
        << errors;
    EXPECT_FALSE(std::filesystem::exists(out.path() / "1992.da1"));
  }
}

TEST(ShippedSeason, LoadsWithNamesRatingsAndNoResults) {
  Season season = load_season(shipped_data());
  EXPECT_EQ(season.last_week, 0);
  EXPECT_EQ(season.team_name[1], "DALLAS");
  EXPECT_EQ(season.team_name[28], "SEATTLE");
  EXPECT_EQ(season.rating[5], 27);
  EXPECT_EQ(season.home_factor[10], -2);
  EXPECT_EQ(season.visitor_factor[10], -18);
  EXPECT_EQ(season.week_label[1], "SEP 6");
  EXPECT_EQ(season.week_label[21], "JAN 31");
  for (int t = 1; t <= kTeams; ++t) {
    EXPECT_LE(season.team_name[t].size(), 10u) << t;
    for (int w = 1; w <= kWeeks; ++w) EXPECT_EQ(season.points[t][w], 0) << t << " " << w;
  }
}

TEST(ShippedSeason, EveryGameIsHeldByBothTeamsAndMatchesTheGameList) {
  Season season = load_season(shipped_data());
  std::map<int, int> games_per_week;
  for (int t = 1; t <= kTeams; ++t) {
    int byes = 0;
    for (int w = 1; w <= kWeeks; ++w) {
      int opponent = static_cast<int>(season.schedule[t][w]);
      if (opponent == 0) {
        if (w <= kRegularWeeks) ++byes;
        continue;
      }
      ASSERT_NE(std::abs(opponent), t);
      EXPECT_EQ(season.schedule[std::abs(opponent)][w], opponent > 0 ? -t : t) << "team " << t << " week " << w;
      if (opponent > 0) ++games_per_week[w];
    }
    // One week off in the regular season; two teams lose their week-1 game to week 7.
    EXPECT_TRUE(byes == 1 || byes == 2) << "team " << t;
  }
  std::ifstream list(season_facts(1992) / "schedule.csv");
  std::string line;
  std::getline(list, line);
  std::map<int, int> listed;
  while (std::getline(list, line)) ++listed[std::stoi(line)];
  EXPECT_EQ(games_per_week, listed);
  EXPECT_EQ(games_per_week[17], 14);
  EXPECT_EQ(games_per_week[21], 1);
}

TEST(ShippedSeason, SavingTheLoadedSeasonGivesTheSameBytes) {
  TempFolder folder;
  save_season(load_season(shipped_data()), folder.path());
  EXPECT_EQ(file_bytes(folder.path() / "1992.da1"), file_bytes(shipped_data() / "1992.da1"));
}

TEST(ScoreForm, ToolRebuildsTheShippedImageByteForByte) {
  SKIP_IN_THE_WEB_BUILD("runs the native make_score_form tool");
  TempFolder folder;
  ASSERT_TRUE(run_tool("make_score_form", source_data() / "score-form", folder.path() / "SCORES.BSV"));
  std::string shipped = file_bytes(shipped_data() / "SCORES.BSV");
  EXPECT_EQ(shipped.size(), 7u + kScreenBytes);
  EXPECT_EQ(file_bytes(folder.path() / "SCORES.BSV"), shipped);
}

TEST(ScoreForm, ToolRebuildsTheSixteenRowImageByteForByte) {
  SKIP_IN_THE_WEB_BUILD("runs the native make_score_form tool");
  TempFolder folder;
  const std::filesystem::path image = folder.path() / "SCORES16.BSV";
  ASSERT_TRUE(run_tool_on("make_score_form", {(source_data() / "score-form").string(), image.string(), "16"}));
  std::string shipped = file_bytes(shipped_data() / "SCORES16.BSV");
  EXPECT_EQ(shipped.size(), 7u + kScreenBytes);
  EXPECT_EQ(file_bytes(image), shipped);
}

TEST(ScoreForm, ToolTakesOnlyANumberOfRows) {
  SKIP_IN_THE_WEB_BUILD("runs the native make_score_form tool");
  TempFolder folder;
  const std::string source = (source_data() / "score-form").string();
  const std::string image = (folder.path() / "FORM.BSV").string();
  std::string errors;
  EXPECT_FALSE(run_tool_on("make_score_form", {source, image, "../16"}, &errors));
  EXPECT_NE(errors.find("the rows must be a number, not ../16"), std::string::npos) << errors;
  EXPECT_FALSE(run_tool_on("make_score_form", {source, image, "15"}, &errors));
  EXPECT_NE(errors.find("form15.txt: cannot be read"), std::string::npos) << errors;
  EXPECT_FALSE(std::filesystem::exists(image));
}

class ShippedScoreForm : public ::testing::Test {
 protected:
  void SetUp() override { load_screen_image(form, shipped_data() / file()); }
  virtual const char* file() const { return "SCORES.BSV"; }
  // Whether the cells are blanks in bright white on blue: room for the program's text.
  bool plain(int row, int col, int length) const {
    for (int c = col; c < col + length; ++c) {
      Cell cell = form.at(row, c);
      if (cell.ch != ' ' || cell.attr != make_attr(kBrightWhite, kBlue)) return false;
    }
    return true;
  }
  bool white_on_blue(int row, int col, int length) const {
    for (int c = col; c < col + length; ++c) {
      if (form.at(row, c).attr != make_attr(kBrightWhite, kBlue)) return false;
    }
    return true;
  }
  // Names and boxes of the game rows: room for the program's text, framed.
  void expect_game_rows(int first, int last) const {
    for (int row = first; row <= last; ++row) {
      SCOPED_TRACE(row);
      EXPECT_TRUE(plain(row, 23, 11));  // visitor name
      EXPECT_TRUE(plain(row, 45, 11));  // host name
      EXPECT_TRUE(plain(row, 35, 2));   // visitor box, digits blank
      EXPECT_TRUE(plain(row, 42, 2));   // host box
      for (int col : {34, 37, 41, 44}) EXPECT_EQ(form.at(row, col).ch, 0xB3) << col;  // box sides
    }
  }
  Screen form;
};

// The form of leagues with 16 games a week: two more game rows, the key help beside
// the boxes, and every place the program writes as on SCORES.BSV.
class ShippedSixteenRowForm : public ShippedScoreForm {
 protected:
  const char* file() const override { return "SCORES16.BSV"; }
};

TEST_F(ShippedScoreForm, LeavesRoomWhereTheProgramWrites) {
  EXPECT_EQ(text_at(form, 1, 29, 20), " ENTER FINAL SCORES ");
  EXPECT_TRUE(white_on_blue(1, 29, 20));
  EXPECT_EQ(text_at(form, 3, 44, 4), "WEEK");
  EXPECT_TRUE(plain(3, 48, 3));
  expect_game_rows(7, 20);
  EXPECT_EQ(text_at(form, 24, 26, 12), "ALT-S = SAVE");
  EXPECT_TRUE(white_on_blue(24, 26, 12));
  EXPECT_TRUE(plain(6, 60, 21));  // the data code
  EXPECT_TRUE(plain(8, 60, 21));
}

TEST_F(ShippedScoreForm, HeadsTheColumnsAndExplainsTheKeys) {
  EXPECT_EQ(text_at(form, 5, 24, 7), "VISITOR");
  EXPECT_EQ(text_at(form, 5, 46, 4), "HOST");
  std::string help = text_at(form, 22, 1, 80) + text_at(form, 23, 1, 80) + text_at(form, 24, 1, 80);
  for (const char* key : {"ARROWS", "ENTER", "TAB", "DEL", "ALT-Q = QUIT"}) {
    EXPECT_NE(help.find(key), std::string::npos) << key;
  }
  // The picks' "ALT-D = DONE" and the press-any-key line leave no part of the help behind.
  EXPECT_TRUE(plain(24, 1, 25));
  EXPECT_TRUE(plain(24, 54, 27));
}

TEST_F(ShippedSixteenRowForm, LeavesRoomWhereTheProgramWrites) {
  Screen first;
  load_screen_image(first, shipped_data() / "SCORES.BSV");
  // The title, the season and week line, the column heads, the keys to leave and the
  // bottom line stand as on the first form: the program writes on them the same way.
  for (int row : {1, 2, 3, 4, 5, 6, 24, 25}) {
    for (int col = 1; col <= kCols; ++col) EXPECT_EQ(form.at(row, col), first.at(row, col)) << row << "," << col;
  }
  EXPECT_EQ(text_at(form, 3, 31, 11), "1992 SEASON");  // the program writes the season's year over it
  expect_game_rows(7, 22);
  EXPECT_EQ(form.at(23, 21).ch, 0xC0);  // the frame closes below the last game row
  EXPECT_EQ(form.at(23, 57).ch, 0xD9);
  EXPECT_TRUE(plain(6, 60, 21));  // the data code
  EXPECT_TRUE(plain(8, 60, 21));
}

TEST_F(ShippedSixteenRowForm, ExplainsTheKeysBesideTheBoxes) {
  std::string help;
  for (int row = 7; row <= 22; ++row) {
    EXPECT_TRUE(plain(row, 58, 2)) << row;  // a gap after the frame
    help += text_at(form, row, 58, 23) + "\n";
  }
  for (const char* key : {"ARROWS, ENTER, TAB", "= MOVE", "SHIFT-TAB, BACKSPACE", "= BACK", "DIGITS = POINTS",
                          "DEL = CLEAR A DIGIT"}) {
    EXPECT_NE(help.find(key), std::string::npos) << key;
  }
  EXPECT_TRUE(white_on_blue(7, 58, 23));
  // The help keeps clear of the data code: nothing on the row between its two lines or just below.
  EXPECT_TRUE(plain(7, 58, 23));
  EXPECT_TRUE(plain(9, 58, 23));
  EXPECT_TRUE(plain(24, 1, 25));
  EXPECT_TRUE(plain(24, 54, 27));
}

}  // namespace
}  // namespace tp
