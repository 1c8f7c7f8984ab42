// --build: a season folder from teams.csv, weeks.csv and schedule.csv; every CSV
// error named by file, line and column; ratings carried over from last season; a
// schedule rebuilt under weeks already entered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/season_folder.h"
#include "app/season_setup.h"
#include "engine/week_closing.h"
#include "season/facts.h"
#include "season/fatal_error.h"
#include "season/games.h"
#include "season/league.h"
#include "season/season_file.h"
#include "support/fixtures.h"
#include "support/shipped_seasons.h"

namespace tp {
namespace {

namespace fs = std::filesystem;
using testing::file_bytes;
using testing::project_data;
using testing::TempFolder;
using testing::write_file;

// Runs build_folder on CSV facts in temporary folders and checks the season files it writes, the
// faults it refuses and what it leaves alone. A test copies a shipped season's facts or generates
// a 32-team league, may damage one field with set_field or drop_column, then builds into a second
// folder. Unreadable facts are expected as FatalError, and a build that conflicts with an existing
// season folder as SetupRefused. After a refusal the folders are compared with their earlier
// state. The later tests cover strengths carried over from a played season and a rebuild after
// weeks were entered.
void copy_facts(int year, const fs::path& to) {
  // The shipped folder also holds the finished season files. Only the three CSV files are taken,
  // so a build has to make the rest itself.
  for (const char* name : {"teams.csv", "weeks.csv", "schedule.csv"}) {
    fs::copy_file(testing::season_facts(year) / name, to / name);
  }
}

// A league of 32 teams with 18 regular and 4 playoff weeks, its first game in 2026:
// each regular week a round of the circle method (every team plays), one game in
// each playoff week.
void write_league_of_32(const fs::path& to) {
  // 2020 has 32 teams, so its team list fits this league without changes.
  fs::copy_file(testing::season_facts(2020) / "teams.csv", to / "teams.csv");
  std::string weeks = "week,label,kind\n";
  for (int w = 1; w <= 22; ++w) {
    // Weeks 1 to 18 are regular and 19 to 22 playoffs, the same split as the two schedule loops
    // below.
    weeks += std::to_string(w) + ",WEEK " + std::to_string(w) + "," + (w <= 18 ? "regular season" : "playoffs") + "\n";
  }
  write_file(to / "weeks.csv", weeks);
  std::string schedule = "week,date,visitor,host\n";
  for (int w = 1; w <= 18; ++w) {
    std::vector<int> ring(32);
    ring[0] = 1;
    // Team 1 stays in place while the other 31 move one place a week, and % 31 + 2 keeps them in 2
    // to 32. In week 1 ring[1] is 2 and ring[31] is 32; in week 2 they are 3 and 2.
    for (int i = 1; i < 32; ++i) ring[static_cast<size_t>(i)] = (i - 1 + w - 1) % 31 + 2;
    // Place i meets place 31 - i, so each team is used once a week. Week 1 pairs 1 with 32, 2 with
    // 31 and so on to 16 with 17; week 2 starts with 1 against 2.
    for (int i = 0; i < 16; ++i) {
      // The day stays between 10 and 19, so it needs no leading zero. Week 1 falls on the 11th and
      // week 10 on the 10th: the dates need not rise with the weeks.
      schedule += std::to_string(w) + ",2026-09-" + std::to_string(10 + w % 10) + "," +
                  std::to_string(ring[static_cast<size_t>(i)]) + "," + std::to_string(ring[static_cast<size_t>(31 - i)]) + "\n";
    }
  }
  // These games fall in 2027, but the season is still 2026, the year of its first game.
  for (int w = 19; w <= 22; ++w) schedule += std::to_string(w) + ",2027-01-10,1,17\n";
  write_file(to / "schedule.csv", schedule);
}

TEST(BuildSeasonFolder, ALeagueOf32TeamsWith18RegularWeeks) {
  TempFolder csv;
  TempFolder parent;
  write_league_of_32(csv.path());
  // The target "next" does not exist yet; the build has to create it. With no last season given,
  // the strengths can come only from teams.csv.
  const std::string said = build_folder(project_data(), csv.path(), parent.path() / "next", std::nullopt);
  EXPECT_NE(said.find("the 2026 season, 32 teams, 22 weeks"), std::string::npos) << said;
  const fs::path folder = parent.path() / "next";
  for (const char* name : {"2026.da1", "2026.da2", "2026.league", "SCORES16.BSV"}) {
    EXPECT_TRUE(fs::exists(folder / name)) << name;
  }
  // Reading the folder back checks that the files agree with each other, not just that they exist.
  const Season season = load_season(folder);
  EXPECT_EQ(season.league.teams, 32);
  EXPECT_EQ(season.league.regular_weeks, 18);
  EXPECT_EQ(season.league.playoff_weeks, 4);
  // 32 teams all playing make 16 games, here in the last regular week.
  EXPECT_EQ(games_of_week(season, 18).size(), 16u);
  // The ratings of teams.csv, as they are there.
  EXPECT_EQ(season.team_name[1], "DALLAS");
  EXPECT_EQ(season.rating[1], 21);
  EXPECT_EQ(season.home_factor[1], 12);
}

// A shipped season's facts, built, are its shipped files byte for byte.
TEST(BuildSeasonFolder, AShippedSeasonsFactsGiveItsFiles) {
  // The years differ in shape: 1982 has 28 teams and 9 regular weeks, while 2002 and 2020 have 32
  // teams and 17.
  for (int year : {1982, 2002, 2020}) {
    SCOPED_TRACE(year);
    TempFolder csv;
    TempFolder parent;
    copy_facts(year, csv.path());
    build_folder(project_data(), csv.path(), parent.path() / "built", std::nullopt);
    const std::string y = std::to_string(year);
    for (const std::string& name : {y + ".da1", y + ".da2", y + ".league"}) {
      // Whole files are compared, so a change of layout or rounding in the writer shows here even
      // if the season still loads.
      EXPECT_EQ(file_bytes(parent.path() / "built" / name), file_bytes(testing::season_facts(year) / name)) << name;
    }
  }
}

// The columns of a line rewritten: `column` of line `line` (1 is the header) of `file`.
void set_field(const fs::path& file, int line, const std::string& column, const std::string& value) {
  std::string text = file_bytes(file);
  std::vector<std::string> lines;
  size_t start = 0;
  // Cuts the text at line feeds and steps one past each, so the file has to end with a line feed.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // Splits at every comma and knows nothing of quotes, so it suits only files whose fields hold no
  // comma.
  auto split = [](const std::string& l) {
    std::vector<std::string> fields(1);
    for (char c : l) {
      if (c == ',') {
        fields.emplace_back();
      } else {
        fields.back() += c;
      }
    }
    return fields;
  };
  // The header gives the position of the column; the edited line must have at least as many fields
  // as the header.
  std::vector<std::string> header = split(lines[0]);
  std::vector<std::string> fields = split(lines[static_cast<size_t>(line - 1)]);
  std::string joined;
  for (size_t i = 0; i < header.size(); ++i) {
    // The value goes in raw, after the split. A value with a comma in it therefore adds a field to
    // the line, which the case with 4 fields instead of 3 relies on, and a quoted value must bring
    // its own quotes.
    if (header[i] == column) fields[i] = value;
    joined += (i ? "," : "") + fields[i];
  }
  lines[static_cast<size_t>(line - 1)] = joined;
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  write_file(file, out);
}

// Drops a column from a file.
void drop_column(const fs::path& file, const std::string& column) {
  std::string text = file_bytes(file);
  std::string out;
  size_t start = 0;
  // Position of the column to leave out; -1 until it has been found.
  int drop = -1;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end - start);
    start = end + 1;
    std::vector<std::string> fields(1);
    for (char c : line) {
      if (c == ',') {
        fields.emplace_back();
      } else {
        fields.back() += c;
      }
    }
    // The header comes first, so the position found there holds for the lines after it and their
    // values are not searched for the column's name.
    if (drop < 0) {
      for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i] == column) drop = static_cast<int>(i);
      }
    }
    std::string kept;
    for (size_t i = 0; i < fields.size(); ++i) {
      if (static_cast<int>(i) != drop) kept += (kept.empty() ? "" : ",") + fields[i];
    }
    out += kept + "\n";
  }
  write_file(file, out);
}

// 1992's facts with one fault each: the message names the file, the line and the
// column, and no folder is made.
TEST(BuildSeasonFolder, EveryCsvErrorNamesTheFileTheLineAndTheColumn) {
  struct Case {
    const char* what;
    const char* file;
    int line;
    const char* column;
    const char* value;  // nullptr: the column is dropped
    // Starts with the file's name; the folder is put in front when it is compared. An empty
    // message marks the case whose text depends on the teams in 1992's schedule.
    std::string message;
  };
  // 1992 has 28 teams and 17 + 4 = 21 weeks, which gives the upper bounds in the messages. The
  // wrong numbers lie just outside them: 29 and 0 for teams, 22 for weeks. WASHINGTONS has 11
  // letters, one too many.
  const Case cases[] = {
      {"a team number outside the teams", "schedule.csv", 5, "visitor", "29",
       "schedule.csv: line 5, column visitor: \"29\" is not a whole number 1 to 28"},
      {"a host number outside the teams", "schedule.csv", 9, "host", "0",
       "schedule.csv: line 9, column host: \"0\" is not a whole number 1 to 28"},
      {"a team playing twice in a week", "schedule.csv", 3, "host", "", ""},  // filled in below
      {"a name over 10 characters", "teams.csv", 4, "name", "WASHINGTONS",
       "teams.csv: line 4, column name: \"WASHINGTONS\" is longer than 10 characters"},
      {"a missing column", "schedule.csv", 1, "host", nullptr, "schedule.csv: line 1: no column host"},
      {"a missing team column", "teams.csv", 1, "full_name", nullptr, "teams.csv: line 1: no column full_name"},
      {"a week beyond the weeks", "schedule.csv", 7, "week", "22",
       "schedule.csv: line 7, column week: \"22\" is not a whole number 1 to 21"},
      {"a week that is no number", "weeks.csv", 3, "week", "two",
       "weeks.csv: line 3, column week: \"two\" is not a whole number 1 to 21"},
      {"a rating that is no number", "teams.csv", 6, "rating", "high",
       "teams.csv: line 6, column rating: \"high\" is not a whole number -99 to 999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh folders for each case, so that one fault cannot hide or cause another.
    TempFolder csv;
    TempFolder parent;
    copy_facts(1992, csv.path());
    std::string message = c.message;
    if (message.empty()) {
      // Line 3's host plays in line 2's game too: the second line is named, and the first.
      const std::string schedule = file_bytes(csv.path() / "schedule.csv");
      const size_t line_2 = schedule.find('\n') + 1;
      const std::string second_line = schedule.substr(line_2, schedule.find('\n', line_2) - line_2);
      // The visitor of line 2 is made the host of line 3 (same week 1).
      const std::string visitor_of_line_2 = second_line.substr(second_line.find(',', second_line.find(',') + 1) + 1,
                                                               std::string::npos);
      set_field(csv.path() / "schedule.csv", 3, "host", visitor_of_line_2.substr(0, visitor_of_line_2.find(',')));
      message = "schedule.csv: line 3, column host: team " + visitor_of_line_2.substr(0, visitor_of_line_2.find(',')) +
                " plays a second game in week 1 (its first is on line 2)";
    } else if (c.value == nullptr) {
      drop_column(csv.path() / c.file, c.column);
    } else {
      set_field(csv.path() / c.file, c.line, c.column, c.value);
    }
    try {
      build_folder(project_data(), csv.path(), parent.path() / "built", std::nullopt);
      ADD_FAILURE() << "built";
    } catch (const FatalError& error) {
      // The message begins with the file's name, so joining it to the folder gives the full path
      // followed by the rest of the text.
      EXPECT_EQ(std::string(error.what()), (csv.path() / message).string()) << error.what();
    }
    // The whole parent folder is checked, not only "built", so a half-made folder left beside the
    // target also fails.
    EXPECT_TRUE(fs::is_empty(parent.path()));
  }
}

// Without rating columns: 20, 0, 0 for every team; with --from, each team's final
// rating in last season's folder and its net points per home and per away game of
// that regular season, rounded.
// What a message may show of a hostile file: a short, printable line.
void expect_safe_message(const std::string& message) {
  // Values of a megabyte are among the cases; this bound fails if one is printed whole.
  EXPECT_LT(message.size(), 300u) << message.size() << " bytes";
  // The cast matters where char is signed: the bytes of the "…" that ends a shortened value would
  // be negative there and count as control characters.
  for (char c : message) EXPECT_FALSE(static_cast<unsigned char>(c) < ' ' || c == 0x7F) << message;
}

// Everything under `root`, as paths relative to it.
std::vector<std::string> tree_of(const fs::path& root) {
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(root)) paths.push_back(fs::relative(entry.path(), root).string());
  // Directory iteration has no fixed order; sorting lets two listings be compared directly.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Damaged or hostile facts, each refused naming the file, the line and the column,
// in a message safe to print; nothing is made, beside the target or anywhere else.
TEST(BuildSeasonFolder, HostileFactsAreRefusedWhereTheyAreRead) {
  struct Case {
    const char* what;
    const char* file;
    std::vector<int> lines;  // each given the value
    const char* column;
    // A std::string and not a char pointer, so that a value can hold a NUL byte.
    std::string value;
    std::string message;  // after the file's path and ": "
  };
  // Begins with the quote that closes the refused value, so the cases write only the opening one.
  const std::string not_a_date = "\" is not a date written YYYY-MM-DD";
  const Case cases[] = {
      {"a date that climbs out of the folder", "schedule.csv", {2}, "date", "../..-09-06",
       "line 2, column date: \"../..-09-06" + not_a_date},
      {"a date that is a path from the root", "schedule.csv", {5}, "date", "/tmp-09-06",
       "line 5, column date: \"/tmp-09-06" + not_a_date},
      {"a year of three digits", "schedule.csv", {2}, "date", "-992-09-06", "line 2, column date: \"-992-09-06" + not_a_date},
      {"a date that is the parent folder", "schedule.csv", {2}, "date", "..", "line 2, column date: \".." + not_a_date},
      {"a NUL byte in a date", "schedule.csv", {2}, "date", std::string("1992\0-09-06", 11),
       "line 2, column date: \"1992?-09-06" + not_a_date},
      {"no such day", "schedule.csv", {3}, "date", "1992-02-30", "line 3, column date: \"1992-02-30" + not_a_date},
      {"no such month", "schedule.csv", {3}, "date", "1992-13-01", "line 3, column date: \"1992-13-01" + not_a_date},
      {"a date without its dashes", "schedule.csv", {3}, "date", "19920906", "line 3, column date: \"19920906" + not_a_date},
      {"an empty date", "schedule.csv", {3}, "date", "", "line 3, column date: \"" + not_a_date},
      {"the AFC before the NFC", "teams.csv", {2}, "conference", "AFC",
       "line 3, column division: the NFC's divisions must come before the AFC's (NFC EAST)"},
      {"seven teams in a division", "teams.csv", {7, 8}, "division", "EAST",
       "line 8, column division: a division holds at most 6 teams (NFC EAST)"},
      {"an empty division name", "teams.csv", {2}, "division", "",
       "line 2, column division: a division's name must be one word of letters, digits or signs, not \"\""},
      {"a blank division name", "teams.csv", {7}, "division", "NEW EAST",
       "line 7, column division: a division's name must be one word of letters, digits or signs, not \"NEW EAST\""},
      {"a division's teams apart", "teams.csv", {12}, "division", "EAST",
       "line 12, column division: the division NFC EAST comes twice: its teams must be listed together"},
      {"a double quote in a name", "teams.csv", {3}, "name", "\"NY \"\"G\"\"\"",
       "line 3, column name: \"NY \"G\"\" holds a double quote, which a season file cannot hold"},
      {"a double quote in a full name", "teams.csv", {4}, "full_name", "\"The \"\"Skins\"\"\"",
       "line 4, column full_name: \"The \"Skins\"\" holds a double quote, which a season file cannot hold"},
      {"a double quote in a week's label", "weeks.csv", {2}, "label", "\"SEP \"\"6\"\"\"",
       "line 2, column label: \"SEP \"6\"\" holds a double quote, which a season file cannot hold"},
      {"a terminal's escape in a name", "teams.csv", {2}, "name", "\x1B]0;X\x07\x1B[2J",
       "line 2, column name: \"?]0;X??[2J\" holds a control character"},
      {"a tab in an abbreviation", "teams.csv", {2}, "abbreviation", "D\tL", "line 2, column abbreviation: \"D?L\" holds a control character"},
      {"a megabyte in a name", "teams.csv", {2}, "name", std::string(1 << 20, 'X'),
       "line 2, column name: \"" + std::string(40, 'X') + "…\" is longer than 10 characters"},
      {"a megabyte in a number", "schedule.csv", {2}, "host", std::string(1 << 20, '7'),
       "line 2, column host: \"" + std::string(40, '7') + "…\" is not a whole number 1 to 28"},
      {"a line of a megabyte", "weeks.csv", {2}, "kind", "regular season," + std::string(1 << 20, '\x1B'),
       "line 2: has 4 fields, not 3: \"1,SEP 6,regular season," + std::string(17, '?') + "…\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder csv;
    TempFolder parent;
    copy_facts(1992, csv.path());
    // Some faults need more than one line changed; the message then names the line where the limit
    // is passed.
    for (int line : c.lines) set_field(csv.path() / c.file, line, c.column, c.value);
    // Listed after the fault is written and before the build, so a difference can come only from
    // the build. Some dates are written as paths, and a folder made from one could land here.
    const std::vector<std::string> facts_before = tree_of(csv.path());
    try {
      build_folder(project_data(), csv.path(), parent.path() / "built", std::nullopt);
      ADD_FAILURE() << "built";
    } catch (const FatalError& error) {
      EXPECT_EQ(std::string(error.what()), (csv.path() / c.file).string() + ": " + c.message);
      // The exact comparison covers the known text; this also checks the path in front of it and
      // keeps the rule for cases added later.
      expect_safe_message(error.what());
    }
    EXPECT_TRUE(fs::is_empty(parent.path()));
    EXPECT_EQ(tree_of(csv.path()), facts_before);
  }
}

// A schedule without games is no season; files saved by spreadsheets and other
// systems are read as they are meant.
TEST(BuildSeasonFolder, LineEndsAndTheByteOrderMarkOfOtherSystems) {
  // Takes a facts folder whose schedule.csv is at fault, and expects a message without a line or
  // column, since these faults belong to the file as a whole.
  auto expect_refused = [](const fs::path& csv, const std::string& message) {
    TempFolder parent;
    try {
      build_folder(project_data(), csv, parent.path() / "built", std::nullopt);
      ADD_FAILURE() << "built";
    } catch (const FatalError& error) {
      EXPECT_EQ(std::string(error.what()), (csv / "schedule.csv").string() + ": " + message);
    }
    EXPECT_TRUE(fs::is_empty(parent.path()));
  };
  TempFolder csv;
  copy_facts(1992, csv.path());
  TempFolder plain;
  // The reference for the comparison at the end, built before schedule.csv is cut down below.
  build_folder(project_data(), csv.path(), plain.path() / "built", std::nullopt);
  const std::string schedule = file_bytes(csv.path() / "schedule.csv");
  // Keeps the header with its line feed and nothing else, which must be told apart from the empty
  // file tried next.
  write_file(csv.path() / "schedule.csv", schedule.substr(0, schedule.find('\n') + 1));
  expect_refused(csv.path(), "holds no game");
  write_file(csv.path() / "schedule.csv", "");
  expect_refused(csv.path(), "no header line");

  auto with_line_ends = [](std::string text, const std::string& end) {
    // The search goes on after the inserted text. With CR LF, going on at the same place would
    // find the new line feed again and never end.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + end.size())) {
      text.replace(at, 1, end);
    }
    return text;
  };
  struct Saved {
    const char* what;
    std::string prefix;
    std::string line_end;
  };
  // The byte-order mark is the three bytes EF BB BF in front of the header. If it were read as
  // part of the first column's name, that column would not be found.
  for (const Saved& saved : {Saved{"CR alone", "", "\r"}, Saved{"CR LF", "", "\r\n"},
                             Saved{"a byte-order mark", "\xEF\xBB\xBF", "\n"},
                             Saved{"both", "\xEF\xBB\xBF", "\r\n"}}) {
    SCOPED_TRACE(saved.what);
    TempFolder facts;
    TempFolder parent;
    for (const char* name : {"teams.csv", "weeks.csv", "schedule.csv"}) {
      // The facts are read afresh from the shipped folder, since the copies in csv have lost their
      // schedule by now.
      write_file(facts.path() / name,
                 saved.prefix + with_line_ends(file_bytes(testing::season_facts(1992) / name), saved.line_end));
    }
    build_folder(project_data(), facts.path(), parent.path() / "built", std::nullopt);
    for (const char* name : {"1992.da1", "1992.da2"}) {
      // Line ends and the mark must leave no trace in the season files, so these equal the ones
      // built from the plain facts.
      EXPECT_EQ(file_bytes(parent.path() / "built" / name), file_bytes(plain.path() / "built" / name)) << name;
    }
  }
}

// A folder holding another season keeps it, and the message names the schedule
// whose first game is of another year.
TEST(BuildSeasonFolder, AFolderOfAnotherYearIsNamedWithTheSchedule) {
  TempFolder csv;
  TempFolder parent;
  copy_facts(1992, csv.path());
  const fs::path folder = parent.path() / "s";
  build_folder(project_data(), csv.path(), folder, std::nullopt);
  // Both the names in the folder and the bytes of the schedule file are kept, as a file could be
  // rewritten without the listing changing.
  const std::vector<std::string> before = tree_of(parent.path());
  const std::string da2 = file_bytes(folder / "1992.da2");
  std::string schedule = file_bytes(csv.path() / "schedule.csv");
  // Its games moved to the 2010 season (which ends in 2011).
  for (auto [from, to] : {std::pair{"1992-", "2010"}, {"1993-", "2011"}}) {
    // The dash in the searched text ties it to the start of a date, and only the 4 digits are
    // replaced: 1992-09-06 becomes 2010-09-06. The search may resume at the same place because the
    // new year no longer matches.
    for (size_t at = schedule.find(from); at != std::string::npos; at = schedule.find(from, at)) schedule.replace(at, 4, to);
  }
  write_file(csv.path() / "schedule.csv", schedule);
  try {
    build_folder(project_data(), csv.path(), folder, std::nullopt);
    ADD_FAILURE() << "rebuilt";
  } catch (const SetupRefused& refused) {
    EXPECT_EQ(std::string(refused.what()), folder.string() + " holds the 1992 season, but the first game of " +
                                               (csv.path() / "schedule.csv").string() +
                                               " is of 2010; nothing was changed");
  }
  EXPECT_EQ(tree_of(parent.path()), before);
  EXPECT_EQ(file_bytes(folder / "1992.da2"), da2);
}

// Without rating columns: 20, 0, 0 for every team; with --from, each team's final
// rating in last season's folder and its net points per home and per away game of
// that regular season, rounded.
TEST(BuildSeasonFolder, StrengthsLeftOutComeFromLastSeasonOrAreEven) {
  TempFolder csv;
  copy_facts(1992, csv.path());
  // The three strength columns are dropped from the header as well as the rows, so they are truly
  // absent and not just empty.
  for (const char* column : {"rating", "home_factor", "visitor_factor"}) drop_column(csv.path() / "teams.csv", column);

  TempFolder without;
  build_folder(project_data(), csv.path(), without.path() / "s", std::nullopt);
  const Season even = load_season(without.path() / "s");
  for (int t = 1; t <= 28; ++t) {
    EXPECT_EQ(even.rating[t], 20) << t;
    EXPECT_EQ(even.home_factor[t], 0) << t;
    EXPECT_EQ(even.visitor_factor[t], 0) << t;
  }

  // Last season: 1992 played through its playoffs; only its 17 regular weeks count for the factors.
  TempFolder last;
  // 21 is the 17 regular and 4 playoff weeks of 1992.
  make_new_folder(project_data(), "1992", last.path() / "1992", 21);
  const Season played = load_season(last.path() / "1992");
  TempFolder with;
  // Both seasons come from 1992's team list, so team t is the same team in each and the loop can
  // compare by number.
  build_folder(project_data(), csv.path(), with.path() / "s", last.path() / "1992");
  const Season carried = load_season(with.path() / "s");
  for (int t = 1; t <= 28; ++t) {
    SCOPED_TRACE(played.team_name[t]);
    float home = 0, away = 0;
    int home_games = 0, away_games = 0;
    // Stops at 17 so that playoff results stay out of the averages.
    for (int w = 1; w <= 17; ++w) {
      // The sign tells where the game is played: 12 means team t hosts team 12, -12 that it visits
      // team 12, and 0 that it has no game that week.
      const float opponent = played.schedule[t][w];
      if (opponent == 0) continue;
      const int o = static_cast<int>(std::fabs(opponent));
      // Both scores are read from the same week, so a win gives a positive net and a loss a
      // negative one.
      const float net = played.points[t][w] - played.points[o][w];
      if (opponent > 0) {
        home += net;
        ++home_games;
      } else {
        away += net;
        ++away_games;
      }
    }
    EXPECT_EQ(carried.rating[t], played.rating[t]);
    // nearbyint takes halves to the even number in the default rounding mode: a net of 20 over 8
    // home games is 2.5 and gives 2. Plain rounding away from zero would give 3 and disagree.
    EXPECT_EQ(carried.home_factor[t], std::nearbyint(home / static_cast<float>(home_games)));
    EXPECT_EQ(carried.visitor_factor[t], std::nearbyint(away / static_cast<float>(away_games)));
  }
  // A team last season did not have starts even.
  EXPECT_EQ(carried_strength(&played, "NEW TEAM").rating, 20);
  EXPECT_EQ(carried_strength(&played, "NEW TEAM").home_factor, 0);
}

// A season folder with weeks entered: a schedule with games added rewrites only its
// schedule file; one that changes an entered week, or other weeks, changes nothing.
TEST(BuildSeasonFolder, ASecondBuildRewritesOnlyTheSchedule) {
  TempFolder csv;
  TempFolder parent;
  write_league_of_32(csv.path());
  // The last playoff week starts without its game.
  std::string schedule = file_bytes(csv.path() / "schedule.csv");
  // Must match the line made by write_league_of_32 exactly, as it is searched for and erased.
  const std::string last_game = "22,2027-01-10,1,17\n";
  // Kept before the erase: the full schedule is the one later offered as a rebuild with a game
  // added.
  const std::string complete = schedule;
  schedule.erase(schedule.find(last_game), last_game.size());
  write_file(csv.path() / "schedule.csv", schedule);
  const fs::path folder = parent.path() / "s";
  build_folder(project_data(), csv.path(), folder, std::nullopt);
  Season season = load_season(folder);
  ScoreTable typed_scores{};
  for (int week = 1; week <= 3; ++week) {
    const std::vector<Game> games = games_of_week(season, week);
    // Games are counted from 0 but their scores from 1, so slot 0 stays unused. Game 1 gets the
    // points 0 and 30, and game 16 gets 15 and 15, a tie.
    for (size_t g = 0; g < games.size(); ++g) typed_scores[g + 1] = {0, static_cast<float>(g), static_cast<float>(30 - g)};
    close_week(season, folder, games, typed_scores);
  }
  // Taken after three weeks were closed, so these bytes hold entered results that a rebuild could
  // lose.
  const std::string da1 = file_bytes(folder / "2026.da1");
  const std::string da2 = file_bytes(folder / "2026.da2");
  // Read from the folder and not from the season in memory, to be sure the closed weeks reached
  // the files.
  ASSERT_EQ(load_season(folder).last_week, 3);

  struct Refusal {
    const char* what;
    // The complete text of both CSV files for the case, so that nothing carries over from the case
    // before.
    std::string schedule;
    std::string weeks;
    const char* message;
  };
  const std::string weeks = file_bytes(csv.path() / "weeks.csv");
  std::string swapped = complete;
  {
    // Week 2's first game, visitor and host swapped.
    const size_t at = swapped.find("\n2,") + 1;
    // The line feed in the search above ties "2," to the start of a line; otherwise the end of
    // "12," would match too.
    const size_t end = swapped.find('\n', at);
    std::string line = swapped.substr(at, end - at);
    const size_t host_at = line.rfind(',');
    const size_t visitor_at = line.rfind(',', host_at - 1);
    const std::string visitor = line.substr(visitor_at + 1, host_at - visitor_at - 1);
    const std::string host = line.substr(host_at + 1);
    // Week 2's first line, "2,2026-09-12,1,2", becomes "2,2026-09-12,2,1": the same two teams, but
    // with the other one at home.
    swapped.replace(at, end - at, line.substr(0, visitor_at + 1) + host + "," + visitor);
  }
  std::string relabelled = weeks;  // week 2 is entered
  // Puts the letter O after the 2. The commas on both sides keep the search from stopping at WEEK
  // 20, 21 or 22.
  relabelled.replace(relabelled.find(",WEEK 2,"), 8, ",WEEK 2O,");
  std::string later_relabelled = weeks;  // week 20 is not
  later_relabelled.replace(later_relabelled.find("WEEK 20"), 7, "WEEK 2O");
  // Cuts off the line of week 22. This goes with the schedule that has no game in week 22, so the
  // facts agree with each other and only the folder disagrees.
  std::string shorter = weeks.substr(0, weeks.find("22,"));
  // Two of these carry the complete schedule, whose added game is allowed on its own. One
  // forbidden change must stop the whole rebuild.
  const Refusal refusals[] = {
      {"a game of an entered week changed", swapped, weeks, "schedule.csv changes week 2, already entered"},
      {"an entered week's label changed", complete, relabelled, "the weeks differ: week 2 is \"WEEK 2\" in the folder"},
      {"a week fewer", schedule, shorter, "the weeks differ: the folder's season has 18 regular and 4 playoff weeks"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    write_file(csv.path() / "schedule.csv", r.schedule);
    write_file(csv.path() / "weeks.csv", r.weeks);
    try {
      build_folder(project_data(), csv.path(), folder, std::nullopt);
      ADD_FAILURE() << "rebuilt";
    } catch (const SetupRefused& refused) {
      EXPECT_NE(std::string(refused.what()).find(r.message), std::string::npos) << refused.what();
      EXPECT_NE(std::string(refused.what()).find("nothing was changed"), std::string::npos) << refused.what();
    } catch (const FatalError& error) {
      ADD_FAILURE() << error.what();
    }
    // Compared after every case, as the next one builds into the same folder.
    EXPECT_EQ(file_bytes(folder / "2026.da1"), da1);
    EXPECT_EQ(file_bytes(folder / "2026.da2"), da2);
  }

  // The game added: refused while the program runs in the folder (it holds its lock)...
  SKIP_IN_THE_WEB_BUILD("emscripten's flock locks nothing (the refusals above were checked)");
  write_file(csv.path() / "schedule.csv", complete);
  write_file(csv.path() / "weeks.csv", weeks);
  {
    std::string problem;
    // Held until the end of this block. It has to be gone before the rebuild further down, which
    // needs the folder free.
    const FolderLock running = lock_season_folder(folder, problem);
    ASSERT_TRUE(running.held()) << problem;
    try {
      build_folder(project_data(), csv.path(), folder, std::nullopt);
      ADD_FAILURE() << "rebuilt under the program";
    } catch (const SetupRefused& refused) {
      EXPECT_NE(std::string(refused.what()).find("already running"), std::string::npos) << refused.what();
    }
    EXPECT_EQ(file_bytes(folder / "2026.da2"), da2);
  }
  // ...then only the schedule file changes, and holds it, with the corrected label
  // of a week not entered yet.
  write_file(csv.path() / "weeks.csv", later_relabelled);
  // Two permitted changes in one build: the game added in week 22 and the new label of week 20,
  // both in weeks not entered yet.
  build_folder(project_data(), csv.path(), folder, std::nullopt);
  // The results file must stay as it was while the schedule file must differ, so a build that
  // silently did nothing fails too.
  EXPECT_EQ(file_bytes(folder / "2026.da1"), da1);
  EXPECT_NE(file_bytes(folder / "2026.da2"), da2);
  const Season rebuilt = load_season(folder);
  EXPECT_EQ(rebuilt.last_week, 3);
  // These are the ratings after three closed weeks. Taking them again from teams.csv would put
  // back the ones from before the season.
  EXPECT_EQ(rebuilt.rating, season.rating);
  EXPECT_EQ(games_of_week(rebuilt, 22), (std::vector<Game>{{1, 17}}));
  // Week 20 takes its corrected label, while week 2, already entered, keeps the one it had.
  EXPECT_EQ(rebuilt.week_label[20], "WEEK 2O");
  EXPECT_EQ(rebuilt.week_label[2], "WEEK 2");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  // The exact list shows that no temporary file stays behind; the lock's file remains although
  // nobody holds it. The names are in byte order, so the dot comes before the digits and the
  // digits before the capitals.
  EXPECT_EQ(names, (std::vector<std::string>{".tallypick.lock", "2026.da1", "2026.da2", "2026.league", "SCORES16.BSV"}));
}

}  // namespace
}  // namespace tp
