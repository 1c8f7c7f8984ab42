/*
 * Tests the making of a season folder from the shipped seasons and the reading of its real
 * results. The heaviest test reaches one end by two routes, typing weeks into the whole program
 * and entering them with make_new_folder, and compares the folders byte for byte. The others give
 * make_new_folder or the results readers bad input, then check both the message and what is left
 * on disk. Work happens in temporary folders, so a case starts from nothing and the shipped files
 * are only read.
 */
#include "app/season_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/run_program.h"
#include "season/fatal_error.h"
#include "console/keys.h"
#include "console/scripted_backend.h"
#include "engine/real_weeks.h"
#include "season/facts.h"
#include "season/games.h"
#include "season/season_file.h"
#include "support/fixtures.h"
#include "support/shipped_seasons.h"
#include "support/form_shapes.h"

namespace tp {
namespace {

namespace fs = std::filesystem;
using testing::file_bytes;
using testing::project_data;
using testing::TempFolder;
using testing::write_file;

// Every file of a folder by name, with its bytes.
std::map<std::string, std::string> folder_files(const fs::path& folder) {
  // The map sorts by name, so two folders compare equal whatever order the directory lists them
  // in, and a list of names taken from it comes out sorted.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = file_bytes(entry.path());
  }
  return files;
}

// The keys that type a week's real results into the form, its games in the form's order.
std::vector<Key> keys_typing_week(const Season& season, int week, const std::vector<Result>& results) {
  // The outer loop over the games fixes the order, since the results may stand in another order in
  // their file. Each game gives the visitor's points, then the host's: 7 to 23 adds 7, 23. A game
  // without a result adds nothing, which would move every later score up into its place, so the
  // results must cover the whole week.
  std::vector<int> points;
  for (const Game& game : games_of_week(season, week)) {
    for (const Result& result : results) {
      if (result.week == week && result.visitor == game.visitor && result.host == game.host) {
        points.push_back(static_cast<int>(result.visitor_points));
        points.push_back(static_cast<int>(result.host_points));
      }
    }
  }
  return testing::keys_typing(points);
}

// Weeks 1 to `weeks` typed on the score form of the whole program, week by week.
void type_weeks_in(const fs::path& folder, int weeks) {
  // The folder must already hold a season and its results.csv. Both are read before the program
  // starts, so the keys rest on the schedule as it stood with no week typed.
  const Season season = load_season(folder);
  const std::vector<Result> results = read_results(folder, season);
  ScriptedBackend keys;
  keys.type("x");
  for (int week = 1; week <= weeks; ++week) {
    // Each week is a round of its own, Alt-E, its points, then Alt-S, and the weeks go in from 1
    // upwards.
    keys.extended(scan::kAltE);
    for (const Key& key : keys_typing_week(season, week, results)) keys.key(key);
    keys.extended(scan::kAltS);
  }
  Program program(keys, folder);
  // The script holds no key meant to leave the program, so running out of keys, thrown as
  // ScriptEnded, is the expected end. A normal return means some key was taken as a command to
  // quit, and any other exception fails the test.
  try {
    run_program(program);
    ADD_FAILURE() << "the program ended before its keys";
  } catch (const ScriptEnded&) {
  }
  // ScriptEnded alone does not show that the keys landed where they should; the last week does.
  EXPECT_EQ(program.season.last_week, static_cast<float>(weeks));
}

// --through enters the weeks as typing them on the form does, byte for byte, for
// leagues of every form: 26 teams (1970 through its three playoff weeks), 28 (1992,
// and the strike season 1982 through its playoffs) and 32 (2010 and 2020, on the
// 16-row form).
TEST(NewSeasonFolder, ThroughIsWhatTypingTheWeeksInMakes) {
  struct Case {
    const char* year;
    int weeks;
  };
  const Case cases[] = {{"1992", 21}, {"1982", 13}, {"2010", 6}, {"2020", 3}, {"1978", 2}, {"1970", 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    TempFolder typed;
    TempFolder entered;
    // Both folders carry the same name under separate parents. This one is made with no weeks
    // entered, because typing needs its season files and results in place first.
    make_new_folder(project_data(), c.year, typed.path() / c.year, std::nullopt);
    type_weeks_in(typed.path() / c.year, c.weeks);
    make_new_folder(project_data(), c.year, entered.path() / c.year, c.weeks);
    // Names are compared along with bytes, so a file that only one of the two ways leaves behind
    // fails the test too.
    const std::map<std::string, std::string> by_keys = folder_files(typed.path() / c.year);
    const std::map<std::string, std::string> by_through = folder_files(entered.path() / c.year);
    EXPECT_EQ(by_keys, by_through);
    EXPECT_EQ(load_season(entered.path() / c.year).last_week, static_cast<float>(c.weeks));
  }
}

TEST(NewSeasonFolder, HoldsTheSeasonItsLeagueFileItsFormAndItsResults) {
  struct Case {
    const char* year;
    std::vector<std::string> files;
  };
  // The names are listed in byte order, digits before capitals before small letters, to match the
  // sorted map. Of these seasons 1992 alone has no .league file, and 2020 alone gets SCORES16.BSV.
  const Case cases[] = {
      {"1992", {"1992.da1", "1992.da2", "SCORES.BSV", "results.csv"}},
      {"1982", {"1982.da1", "1982.da2", "1982.league", "SCORES.BSV", "results.csv"}},
      {"1970", {"1970.da1", "1970.da2", "1970.league", "SCORES.BSV", "results.csv"}},
      {"2020", {"2020.da1", "2020.da2", "2020.league", "SCORES16.BSV", "results.csv"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    TempFolder folder;
    const std::string said = make_new_folder(project_data(), c.year, folder.path() / "here", std::nullopt);
    EXPECT_NE(said.find("cd " + (folder.path() / "here").string() + " && tallypick"), std::string::npos) << said;
    std::vector<std::string> names;
    for (const auto& [name, bytes] : folder_files(folder.path() / "here")) names.push_back(name);
    EXPECT_EQ(names, c.files);
    const fs::path facts = testing::season_facts(std::stoi(c.year));
    // The 1992 season files are held against the source data, while its results.csv, like that of
    // the other years, is held against the facts.
    const fs::path season_files = std::string(c.year) == "1992" ? testing::source_data() : facts;
    EXPECT_EQ(file_bytes(folder.path() / "here" / (std::string(c.year) + ".da1")),
              file_bytes(season_files / (std::string(c.year) + ".da1")));
    EXPECT_EQ(file_bytes(folder.path() / "here" / "results.csv"), file_bytes(facts / "results.csv"));
  }
}

// Every refusal names what is wrong and leaves the folder it was given as it was,
// with nothing beside it.
TEST(NewSeasonFolder, RefusesLeavingNothingBehind) {
  struct Case {
    const char* what;
    const char* year;
    std::optional<int> through;
    const char* already;  // a file the folder holds before, or nullptr for no folder
    const char* message;
  };
  // The week cases sit just outside the range: 0 is one below the first week, and 14 one past the
  // 13 of 1982. The last case shows that a file of any season blocks the folder, even a lone .da2
  // of a year not asked for.
  const Case cases[] = {
      {"an unknown year", "1969", std::nullopt, nullptr, "there is no shipped season 1969"},
      {"week 0", "1992", 0, nullptr, "--through 0: the 1992 season has weeks 1 to 21"},
      {"a week past the season", "1982", 14, nullptr, "--through 14: the 1982 season has weeks 1 to 13"},
      {"a season already there", "1992", std::nullopt, "1992.da1", "already holds a season (1992.da1)"},
      {"another season's file", "2010", 3, "1985.da2", "already holds a season (1985.da2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder parent;
    const fs::path target = parent.path() / "season";
    if (c.already != nullptr) {
      fs::create_directory(target);
      write_file(target / c.already, "kept");
    }
    try {
      make_new_folder(project_data(), c.year, target, c.through);
      ADD_FAILURE() << "made";
    } catch (const SetupRefused& refused) {
      EXPECT_NE(std::string(refused.what()).find(c.message), std::string::npos) << refused.what();
    }
    // Listing the parent catches a half-made folder left next to the target. Where no folder was
    // given, the list must be empty, so the target itself may not have appeared either.
    std::vector<std::string> beside;
    for (const auto& entry : fs::directory_iterator(parent.path())) beside.push_back(entry.path().filename().string());
    EXPECT_EQ(beside, c.already ? std::vector<std::string>{"season"} : std::vector<std::string>{});
    if (c.already != nullptr) {
      EXPECT_EQ(folder_files(target), (std::map<std::string, std::string>{{c.already, "kept"}}));
    }
  }
}

// A damaged shipped file is named where it is shipped: the folder it was copied
// into is gone when the command ends.
TEST(NewSeasonFolder, ADamagedShippedFileIsNamedWhereItIsShipped) {
  struct Case {
    const char* year;
    const char* damaged;
    std::string bytes;
    const char* problem;
  };
  // In the first case item 1 reads well as 0, so the fault falls on item 2. The empty file fails
  // at its very first item, and 40 teams is over the limit of 32.
  const Case cases[] = {
      {"1992", "1992.da1", "0\r\nx\r\n", "item 2 (the rating of team 1) is not a number: \"x\""},
      {"1992", "1992.da2", "", "Input past end of file reading item 1 (the label of week 1)"},
      {"2010", "2010.league", "season 2010\nteams 40\n", "line 2: the number of teams must be 2 to 32, not 40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damaged);
    TempFolder shipped;
    const fs::path year = shipped.path() / c.year;
    fs::create_directory(year);
    const fs::path from = std::string(c.year) == "1992" ? testing::source_data() : testing::season_facts(2010);
    // 1992 has no .league file, hence the check before copying. No results.csv or form is put
    // here, so the exact message below also shows that the damage is met before either is missed.
    for (const std::string& name : {std::string(c.year) + ".da1", std::string(c.year) + ".da2", std::string(c.year) + ".league"}) {
      if (fs::exists(from / name)) fs::copy_file(from / name, year / name);
    }
    // This must follow the copying: it overwrites one good copy, leaving the season's other files
    // sound.
    write_file(year / c.damaged, c.bytes);
    TempFolder parent;
    try {
      make_new_folder(ShippedSeasons{shipped.path(), false}, c.year, parent.path() / "season", std::nullopt);
      ADD_FAILURE() << "made";
    } catch (const FatalError& error) {
      // The whole message is compared, so a path into the target or a working folder fails here.
      EXPECT_EQ(std::string(error.what()), (year / c.damaged).string() + ": " + c.problem);
    }
    EXPECT_TRUE(fs::is_empty(parent.path()));
  }
}

// Empty here means holding no season: a file of the user's own does not block the folder and is
// kept.
TEST(NewSeasonFolder, AnEmptyFolderTakesTheSeason) {
  TempFolder parent;
  fs::create_directory(parent.path() / "season");
  write_file(parent.path() / "season" / "notes.txt", "mine");
  // The trailing slash is deliberate: it must still mean the folder itself.
  make_new_folder(project_data(), "1992", parent.path() / "season/", 2);
  // Four files of the 1992 season and notes.txt make five.
  EXPECT_EQ(folder_files(parent.path() / "season").size(), 5u);
  EXPECT_EQ(file_bytes(parent.path() / "season" / "notes.txt"), "mine");
  EXPECT_EQ(load_season(parent.path() / "season").last_week, 2);
  int beside = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(parent.path())) ++beside;
  EXPECT_EQ(beside, 1);
}

// A damaged or hostile results.csv is named with its line and column, in a message
// short and safe to print; one that is no regular file, or too large, is not read.
TEST(RealResults, AHostileFileIsNamedSafely) {
  const Season season = load_season(testing::source_data());
  const std::string header = "week,visitor,host,visitor_pts,host_pts\n";
  struct Case {
    const char* what;
    std::string bytes;
    std::string problem;
  };
  // The escape byte must come out as a question mark, and the megabyte of digits must be cut to 40
  // and an ellipsis. Team 4 does play in week 1, but at team 10, so only the pairing with 11 is
  // wrong. The last file passes the 4194304-byte limit by just the length of its header.
  const Case cases[] = {
      {"an escape in a score", header + "1,4,10,\x1B[2J,23\n",
       "line 2, column visitor_pts: \"?[2J\" is not a whole number 0 to 999"},
      {"a line of a megabyte", header + "1,4,10,7," + std::string(1 << 20, '3') + "\n",
       "line 2, column host_pts: \"" + std::string(40, '3') + "…\" is not a whole number 0 to 999"},
      {"a game not scheduled", header + "1,4,11,7,23\r", "line 2: week 1 has no game of team 4 at team 11"},
      {"larger than results can be", header + std::string(4 * 1024 * 1024, '\n'),
       "too large: " + std::to_string(header.size() + 4 * 1024 * 1024) + " bytes, at most 4194304"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    write_file(folder.path() / "results.csv", c.bytes);
    try {
      read_results(folder.path(), season);
      ADD_FAILURE() << "read";
    } catch (const FatalError& error) {
      EXPECT_EQ(std::string(error.what()), (folder.path() / "results.csv").string() + ": " + c.problem);
    }
  }
  // Saved by a spreadsheet: a byte-order mark, CR line ends.
  TempFolder folder;
  // With CR as the only line end, a reader splitting on LF alone would see one long header and no
  // result.
  write_file(folder.path() / "results.csv", "\xEF\xBB\xBF" "week,visitor,host,visitor_pts,host_pts\r1,4,10,7,23\r");
  EXPECT_EQ(read_results(folder.path(), season).size(), 1u);
}

// A week's real results, typed in: a missing result and a score the form's two
// digits cannot hold are named.
TEST(RealResults, AGameWithoutAResultOrWithTooManyPointsIsNamed) {
  Season season = load_season(testing::source_data());
  const std::vector<Result> all = read_results(testing::season_facts(1992), season);
  const fs::path file = "results.csv";
  std::vector<Result> week_1;
  for (const Result& result : all) {
    if (result.week == 1) week_1.push_back(result);
  }
  const std::vector<Game> games = games_of_week(season, 1);
  // The copy is there to show that typed_results works out the scores without changing the season
  // it is given.
  const Season before = season;
  const ScoreTable typed_scores = typed_results(season, 1, games, week_1, file);
  EXPECT_TRUE(season == before);
  struct Case {
    const char* what;
    float points;
    bool drop;
    const char* message;
  };
  // 100 is the smallest score that needs a third digit. The points of the first case are not used,
  // as its result is dropped instead.
  const Case cases[] = {
      {"no result", 0, true, "results.csv: no result of week 1's game of "},
      {"100 points", 100, false, "has a score over 99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Result> changed = week_1;
    if (c.drop) {
      // Either change is made to the last result of week 1, so the games before it are sound and
      // the check has to reach the end.
      changed.pop_back();
    } else {
      changed.back().host_points = c.points;
    }
    try {
      typed_results(season, 1, games, changed, file);
      ADD_FAILURE() << "typed";
    } catch (const FatalError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
  // The sum is tested because one side alone may rightly have scored 0.
  EXPECT_GT(typed_scores[1][1] + typed_scores[1][2], 0);
}

}  // namespace
}  // namespace tp
