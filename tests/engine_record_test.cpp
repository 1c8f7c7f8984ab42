// The engine's record: a season played through its real results a week at a time,
// the games counted beside "the home team always wins"; the README's table and
// chart are the tool's.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "season/facts.h"
#include "support/fixtures.h"
#include "tools/engine_record.h"

namespace fs = std::filesystem;

namespace tp {
namespace {

using testing::file_bytes;
using testing::TempFolder;
using testing::write_file;

// Eight teams; team 1's home factor of 4 is worth 2 points. A regular week of four
// games and the championship game at a neutral site.
constexpr std::string_view kTeams =
    "team,name,full_name,abbreviation,conference,division,rating,home_factor,visitor_factor\n"
    "1,ONE,Team One,ONE,NFC,EAST,24,4,0\n"
    "2,TWO,Team Two,TWO,NFC,EAST,25,0,0\n"
    "3,THREE,Team Three,THR,NFC,EAST,25,0,0\n"
    "4,FOUR,Team Four,FOU,NFC,EAST,15,0,0\n"
    "5,FIVE,Team Five,FIV,AFC,EAST,15,0,0\n"
    "6,SIX,Team Six,SIX,AFC,EAST,23,0,0\n"
    "7,SEVEN,Team Seven,SEV,AFC,EAST,20,0,0\n"
    "8,EIGHT,Team Eight,EIG,AFC,EAST,20,0,0\n";
// Week 1 goes into the regular tally and week 2 into the playoff tally, so both counts have
// something to show.
constexpr std::string_view kWeeks =
    "week,label,kind\n"
    "1,SEP 6,regular season\n"
    "2,FEB 1,championship game (neutral site)\n";
// The visitor comes before the host, and the last column marks a neutral site. Both teams of week
// 2 have played in week 1, so their ratings have moved by then.
constexpr std::string_view kSchedule =
    "week,visitor,host,neutral\n"
    "1,2,1,0\n"
    "1,4,3,0\n"
    "1,6,5,0\n"
    "1,8,7,0\n"
    "2,1,6,1\n";
// The points follow the order of the teams, the visitor's first: 2,1,38,10 means that team 2 won
// 38-10 at team 1.
constexpr std::string_view kResults =
    "week,visitor,host,visitor_pts,host_pts\n"
    "1,2,1,38,10\n"
    "1,4,3,10,10\n"
    "1,6,5,42,7\n"
    "1,8,7,14,17\n"
    "2,1,6,13,20\n";

// The results are a parameter so that a test can leave some out; the other tables stay the same.
// The folder may exist already or be a new one within the temporary folder.
void write_hand_made_season(const fs::path& folder, std::string_view results) {
  fs::create_directories(folder);
  write_file(folder / "teams.csv", kTeams);
  write_file(folder / "weeks.csv", kWeeks);
  write_file(folder / "schedule.csv", kSchedule);
  write_file(folder / "results.csv", results);
}

std::vector<record::Call> calls_of(const fs::path& folder) {
  // The facts are read first, because reading the results takes the season they give.
  const SeasonFacts facts = read_season_facts(folder);
  return record::play_through(facts.season, read_results(folder, facts.season));
}

TEST(EngineRecord, NamesEachWinnerWithTheRatingsFromBeforeTheWeek) {
  TempFolder folder;
  write_hand_made_season(folder.path(), kResults);
  struct Case {
    // In the order week, visitor, host, the team the engine names, the team that won; a winner of
    // 0 stands for a tie.
    record::Call call;
    const char* why;
  };
  // Week 2 is what tells old ratings from new ones: before week 1 it would be 24 against 23 for
  // team 1, after it 22 against 25 for team 6.
  const Case cases[] = {
      {{1, 2, 1, 1, 2}, "24 + 2 at home against 25: the host by a point, beaten 38-10"},
      {{1, 4, 3, 3, 0}, "25 against 15: the host, held to a 10-10 tie"},
      {{1, 6, 5, 6, 6}, "15 against 23: the visitor, who wins 42-7"},
      {{1, 8, 7, 7, 7}, "20 against 20: the figures are even, so the host, who wins 17-14"},
      // Week 1 moved team 1 down to 22 and team 6 up to 25; at the neutral site no
      // home share counts. With the ratings of before week 1 the visitor would be named.
      {{2, 1, 6, 6, 6}, "25 against 22 at the neutral site: the schedule's host, who wins 20-13"},
  };
  const std::vector<record::Call> calls = calls_of(folder.path());
  // Stops here on a wrong count, since the loop uses the index of a call to read cases.
  ASSERT_EQ(calls.size(), std::size(cases));
  for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i], cases[i].call) << cases[i].why;
}

TEST(EngineRecord, CountsTheRegularWeeksAndThePlayoffsApart) {
  TempFolder folder;
  write_hand_made_season(folder.path(), kResults);
  const SeasonFacts facts = read_season_facts(folder.path());
  // A tally holds the games, those the engine named rightly and those the home team won. In week 1
  // the engine is right about the wins of teams 6 and 7, and only team 7 won at home, which gives
  // 4, 2, 1.
  const record::SeasonRecord counted = record::tally(calls_of(folder.path()), facts.season.league);
  // The tie is a miss for both; at the neutral site the schedule's host is the home team.
  EXPECT_EQ(counted.regular, (record::Tally{4, 2, 1}));
  EXPECT_EQ(counted.playoffs, (record::Tally{1, 1, 1}));
}

TEST(EngineRecord, StopsBeforeAWeekWithoutAllItsResults) {
  TempFolder folder;
  std::string results(kResults);
  // The line is the last of the text, so erasing from its start to the end removes just that game
  // and leaves week 2 without a result.
  results.erase(results.find("2,1,6,13,20\n"));
  write_hand_made_season(folder.path(), results);
  const std::vector<record::Call> calls = calls_of(folder.path());
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls.back().week, 1);
}

// The shipped seasons, 1970 to 2020: a row of the table and a dot of each line each.
constexpr int kFirstSeason = 1970;
constexpr int kLastSeason = 2020;
// Both end years count: 2020 - 1970 + 1 = 51.
constexpr size_t kSeasons = kLastSeason - kFirstSeason + 1;

fs::path tool() { return fs::path(TALLYPICK_BINARY_DIR) / "engine_record"; }
fs::path readme() { return fs::path(TALLYPICK_SOURCE_DIR) / "README.md"; }
fs::path chart() { return fs::path(TALLYPICK_SOURCE_DIR) / "doc" / "engine-record.svg"; }
fs::path shipped_seasons() { return testing::source_data() / "seasons"; }

// The command goes through a shell, where the quotes keep a path with spaces together as one
// argument.
std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The tool's exit status with these arguments, its output left in `out` if given.
int run_tool(const std::string& arguments, std::string* out = nullptr) {
  const std::string command = quoted(tool()) + " " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  std::string text;
  char buffer[4096];
  // Reads until the tool closes its output, before pclose waits for it to end. The buffer has no
  // terminating null, so each piece is appended with its length.
  for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, got);
  const int status = pclose(pipe);
  if (out != nullptr) *out = text;
  // pclose gives a wait status, not the exit code, and the code can be taken from it only after a
  // normal exit. Otherwise the result is -1, which no test here expects.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The table rows of the record section, each split into its cells.
std::vector<std::vector<std::string>> table_rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  const size_t begin = text.find("<!-- engine-record:begin -->");
  const size_t end = text.find("<!-- engine-record:end -->");
  // Without both markers there are no rows, and the callers' checks on the number of rows fail.
  if (begin == std::string::npos || end == std::string::npos) return rows;
  std::istringstream lines(text.substr(begin, end - begin));
  for (std::string line; std::getline(lines, line);) {
    // Keeps the data rows: a line must start with "| ", and the heading and the alignment row
    // below it are passed over.
    if (line.rfind("| ", 0) != 0 || line.rfind("| Season", 0) == 0 || line.rfind("| :", 0) == 0) continue;
    std::vector<std::string> cells;
    std::istringstream parts(line.substr(2));
    for (std::string cell; std::getline(parts, cell, '|');) {
      // One space is taken off each side, so " 2 (50.0%) " becomes "2 (50.0%)". A cell left empty
      // is dropped, which makes its row shorter.
      if (!cell.empty() && cell.front() == ' ') cell.erase(0, 1);
      if (!cell.empty() && cell.back() == ' ') cell.pop_back();
      if (!cell.empty()) cells.push_back(cell);
    }
    rows.push_back(cells);
  }
  return rows;
}

class EngineRecordTool : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_IN_THE_WEB_BUILD("runs the native engine_record tool");
    // A fatal failure in SetUp keeps the test body from running, so a missing tool is reported
    // once and by name.
    ASSERT_TRUE(fs::exists(tool())) << tool() << " is built with the program";
  }
};

TEST_F(EngineRecordTool, PrintsTheHandMadeSeasonsRow) {
  TempFolder folder;
  // The name of the folder becomes the season in the first cell of the row.
  write_hand_made_season(folder.path() / "2031", kResults);
  std::string out;
  ASSERT_EQ(run_tool("--seasons " + quoted(folder.path()), &out), 0);
  const auto rows = table_rows(out);
  ASSERT_EQ(rows.size(), 2u);  // the season and the sum of all
  EXPECT_EQ(rows[0], (std::vector<std::string>{"2031", "4", "2 (50.0%)", "1 (25.0%)", "1", "1 (100.0%)", "1 (100.0%)"}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"All 1", "4", "2 (50.0%)", "1 (25.0%)", "1", "1 (100.0%)", "1 (100.0%)"}));
}

TEST_F(EngineRecordTool, ReadmeAndChartMatchTheEngine) {
  EXPECT_EQ(run_tool("--check " + quoted(readme())), 0)
      << "run build/engine_record --update README.md and commit the result";
}

TEST_F(EngineRecordTool, ReadmeHasEverySeasonInOrderAndTheirSum) {
  const auto rows = table_rows(file_bytes(readme()));
  ASSERT_EQ(rows.size(), kSeasons + 1);
  std::vector<long> sums(7, 0);
  // The last row is the sum and stays out of the adding. Row i is the season 1970 + i, so a
  // missing or misplaced season shows at once.
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 7u);
    EXPECT_EQ(rows[i][0], std::to_string(kFirstSeason + static_cast<int>(i)));
    // stol stops at the first character that is not part of the number, so "2 (50.0%)" adds 2 and
    // the percentage is ignored. Column 0 is the season and is not summed.
    for (size_t column = 1; column < 7; ++column) sums[column] += std::stol(rows[i][column]);
  }
  const std::vector<std::string>& all = rows.back();
  ASSERT_EQ(all.size(), 7u);
  EXPECT_EQ(all[0], "All " + std::to_string(kSeasons));
  for (size_t column = 1; column < 7; ++column) EXPECT_EQ(std::stol(all[column]), sums[column]) << "column " << column;
  EXPECT_NE(file_bytes(readme()).find("](doc/engine-record.svg)"), std::string::npos) << "the README shows the chart";
}

// A copy of the README and its chart, to change and repair.
struct Copy {
  // Declared first because the two paths below are built from it, and members are initialised in
  // the order of their declaration.
  TempFolder folder;
  fs::path readme = folder.path() / "README.md";
  // The tool is given only the path of the README, so the chart has to stand in the same place
  // beside it as in the source folder.
  fs::path chart = folder.path() / "doc" / "engine-record.svg";
  Copy(const std::string& readme_text, const std::string& chart_text) {
    fs::create_directories(chart.parent_path());
    write_file(readme, readme_text);
    write_file(chart, chart_text);
  }
  std::string check() const { return "--check " + quoted(readme) + " --seasons " + quoted(shipped_seasons()); }
  std::string update() const { return "--update " + quoted(readme) + " --seasons " + quoted(shipped_seasons()); }
};

// Replaces the first match at or after the given position. Without a match the text comes back
// unchanged, so a caller has to check that something did change.
std::string changed_once(std::string text, const std::string& from, const std::string& to, size_t after = 0) {
  const size_t at = text.find(from, after);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST_F(EngineRecordTool, CheckCatchesAChangeAndUpdateRepairsIt) {
  const std::string original_readme = file_bytes(readme());
  const std::string original_chart = file_bytes(chart());
  const size_t section = original_readme.find("<!-- engine-record:begin -->");
  ASSERT_NE(section, std::string::npos);
  struct Case {
    const char* what;
    std::string readme;
    std::string chart;
  };
  const Case cases[] = {
      {"a season's figure", changed_once(original_readme, "| 1992 | 224 |", "| 1992 | 225 |", section),
       original_chart},
      {"the chart", original_readme, changed_once(original_chart, "the engine<", "the rating engine<")},
      {"a missing chart", original_readme, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fails when the text to be replaced is no longer in the README or the chart; the case would
    // otherwise test an unchanged copy.
    ASSERT_TRUE(c.readme != original_readme || c.chart != original_chart);
    Copy copy(c.readme, c.chart);
    // Copy has written an empty file; removing it makes the chart missing rather than empty.
    if (c.chart.empty()) fs::remove(copy.chart);
    // The check comes before the update, while the copy still differs. Status 1 reports a
    // difference, and after the update the same check must give 0.
    EXPECT_EQ(run_tool(copy.check()), 1);
    EXPECT_EQ(run_tool(copy.update()), 0);
    EXPECT_EQ(file_bytes(copy.readme), original_readme) << "only the record section is rewritten";
    EXPECT_EQ(file_bytes(copy.chart), original_chart);
    EXPECT_EQ(run_tool(copy.check()), 0);
  }
}

TEST_F(EngineRecordTool, RefusesAReadmeWithoutTheMarkers) {
  Copy copy("# TallyPick\n\nNo record here.\n", file_bytes(chart()));
  EXPECT_EQ(run_tool(copy.check()), 1);
  EXPECT_EQ(run_tool(copy.update()), 1);
  // The update must fail without writing: it does not add a section of its own to a README that
  // has none.
  EXPECT_EQ(file_bytes(copy.readme), "# TallyPick\n\nNo record here.\n");
}

TEST(EngineRecordChart, IsPlainSvgWithAxesAndALegend) {
  const std::string svg = file_bytes(chart());
  ASSERT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
  EXPECT_EQ(svg.find("<script"), std::string::npos);
  EXPECT_EQ(svg.find("<foreignObject"), std::string::npos);
  EXPECT_EQ(svg.find("href"), std::string::npos) << "nothing fetched from elsewhere";
  // The brackets on both sides make each text the whole content of an element, so a longer label
  // that contains it does not match.
  for (const char* text : {">1970<", ">2020<", ">50%<", ">season<", ">the engine<", ">the home team always wins<"}) {
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  }
  // Two lines, a dot for each season on each.
  const auto count = [&svg](const std::string& tag) {
    size_t found = 0;
    for (size_t at = svg.find(tag); at != std::string::npos; at = svg.find(tag, at + 1)) ++found;
    return found;
  };
  EXPECT_EQ(count("<polyline"), 2u);
  // 51 seasons on two lines make 102 dots. The whole file is counted, so a circle used anywhere
  // else, in the legend for example, would fail this.
  EXPECT_EQ(count("<circle"), 2 * kSeasons);
}

}  // namespace
}  // namespace tp
