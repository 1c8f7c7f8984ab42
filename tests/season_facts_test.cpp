// The facts of every season the project ships, data/seasons/YEAR/: the league's
// shape in each year, the numbering of its teams, its weeks, games and results.
#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "support/csv.h"
#include "support/fixtures.h"

namespace tp {
namespace {

using testing::Csv;
using testing::read_csv;
using testing::season_facts;

// Checks the CSV facts of the seasons from 1970 to 2020 against a table of league shapes written
// by hand, and the files of each season against one another. Facts reads one year's four files,
// shape_of() finds the row of the table for that year, and the tests walk through the years
// comparing the two. whole_field() turns bad text into a number that no range check accepts, so
// the tests need no separate step for malformed fields. Nothing here builds a season; only the CSV
// files are read.
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2020;
// Enough for the largest league in the table: 32 teams make at most 16 games.
constexpr int kMostGamesInAWeek = 16;

// The league year by year, as history has it (not read from the files).
struct Shape {
  int first_year;
  int last_year;
  int teams;
  int regular_weeks;
  int playoff_weeks;
  std::vector<std::string> divisions;  // of each conference, in numbering order
  std::vector<int> division_teams;     // NFC's divisions, then AFC's
};

const std::vector<std::string> kThreeDivisions = {"EAST", "CENTRAL", "WEST"};
const std::vector<std::string> kFourDivisions = {"EAST", "NORTH", "SOUTH", "WEST"};
// NFC first, then AFC, each as EAST, CENTRAL, WEST: 14 + 14 = 28 teams.
const std::vector<int> kTeamsOf1992 = {5, 5, 4, 5, 4, 5};

// The rows must follow one another without a gap or overlap, which the first test checks. The
// numbers of each last list add up to the team count, as in 5 + 5 + 5 + 5 + 6 + 5 = 31 from 1999.
const Shape kShapes[] = {
    {1970, 1975, 26, 14, 3, kThreeDivisions, {5, 4, 4, 5, 4, 4}},
    {1976, 1976, 28, 14, 3, kThreeDivisions, {5, 4, 5, 5, 4, 5}},  // SEATTLE in the NFC WEST, TAMPA BAY in the AFC's
    {1977, 1977, 28, 14, 3, kThreeDivisions, kTeamsOf1992},        // and the other way round from 1977
    {1978, 1981, 28, 16, 4, kThreeDivisions, kTeamsOf1992},
    {1982, 1982, 28, 9, 4, kThreeDivisions, kTeamsOf1992},  // the strike cancelled seven weeks
    {1983, 1986, 28, 16, 4, kThreeDivisions, kTeamsOf1992},
    {1987, 1987, 28, 15, 4, kThreeDivisions, kTeamsOf1992},  // the strike cancelled one week
    {1988, 1989, 28, 16, 4, kThreeDivisions, kTeamsOf1992},
    {1990, 1992, 28, 17, 4, kThreeDivisions, kTeamsOf1992},
    {1993, 1993, 28, 18, 4, kThreeDivisions, kTeamsOf1992},
    {1994, 1994, 28, 17, 4, kThreeDivisions, kTeamsOf1992},
    {1995, 1998, 30, 17, 4, kThreeDivisions, {5, 5, 5, 5, 5, 5}},
    {1999, 2001, 31, 17, 4, kThreeDivisions, {5, 5, 5, 5, 6, 5}},
    {2002, 2020, 32, 17, 4, kFourDivisions, {4, 4, 4, 4, 4, 4, 4, 4}},
};

// The playoff rounds of a season of four playoff weeks; with three, the first has
// not been played yet (no wild-card round before 1978).
const std::vector<std::string> kPlayoffKinds = {"wild-card playoffs", "divisional playoffs",
                                                "conference championships", "championship game (neutral site)"};

// Conferences and divisions in the order teams are numbered.
const std::vector<std::string> kConferences = {"NFC", "AFC"};
// One order serves both layouts: EAST, CENTRAL, WEST and EAST, NORTH, SOUTH, WEST each appear in
// it in their own order, so positions can be compared in any year.
const std::vector<std::string> kDivisionOrder = {"EAST", "CENTRAL", "NORTH", "SOUTH", "WEST"};

// Takes the first row whose range holds the year, both ends included; a year in no row is a
// mistake in the table or the loop and throws.
const Shape& shape_of(int year) {
  for (const Shape& shape : kShapes) {
    if (year >= shape.first_year && year <= shape.last_year) return shape;
  }
  throw std::out_of_range("no shape for " + std::to_string(year));
}

// Gives -1 for a name not in the list, which the callers check for, so that an unknown conference
// or division is reported.
int position(const std::vector<std::string>& order, const std::string& name) {
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// One season's four files.
struct Facts {
  explicit Facts(int year)
      : folder(season_facts(year)),
        teams(read_csv(folder / "teams.csv")),
        weeks(read_csv(folder / "weeks.csv")),
        schedule(read_csv(folder / "schedule.csv")),
        results(read_csv(folder / "results.csv")) {}
  // Has to stay declared before the Csv members: members are initialised in the order they are
  // declared, and the reads use this path.
  std::filesystem::path folder;
  Csv teams, weeks, schedule, results;
};

// A row's field in the named column as a whole number; INT_MIN for any other text,
// so that no range check passes it.
int whole_field(const Csv& csv, size_t row, std::string_view column) {
  std::string text = csv.field(row, column);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12" gives 12, while "12a", " 12", "+12" and an empty field
  // give INT_MIN. A minus sign is read, so "-3" gives -3 and is left to the range checks.
  return !text.empty() && error == std::errc() && end == text.data() + text.size() ? value : INT_MIN;
}

TEST(SeasonFacts, TheYears1970To2020AreShippedAndEachHasOneShape) {
  // The year the next row has to start with: after the row 1970 to 1975 it is 1976. A gap, an
  // overlap or a row out of order breaks the chain.
  int next = kFirstYear;
  for (const Shape& shape : kShapes) {
    EXPECT_EQ(shape.first_year, next);
    EXPECT_LE(shape.first_year, shape.last_year);
    next = shape.last_year + 1;
  }
  EXPECT_EQ(next, kLastYear + 1);

  std::set<std::string> shipped;
  for (const auto& entry : std::filesystem::directory_iterator(testing::source_data() / "seasons")) {
    shipped.insert(entry.path().filename().string());
  }
  std::set<std::string> years;
  for (int year = kFirstYear; year <= kLastYear; ++year) years.insert(std::to_string(year));
  // Comparing sets works both ways: a missing year fails, and so does any other entry in the
  // seasons folder.
  EXPECT_EQ(shipped, years);
}

TEST(SeasonFacts, EveryFileIsThereWithItsColumnsAndWholeLines) {
  struct Needed {
    const char* file;
    // A pointer to a member, so that one table of files and columns can be applied to the Facts of
    // each year.
    Csv Facts::*csv;
    std::vector<std::string> columns;
  };
  const Needed needed[] = {
      {"teams.csv", &Facts::teams,
       {"team", "name", "full_name", "abbreviation", "conference", "division", "rating", "home_factor",
        "visitor_factor"}},
      {"weeks.csv", &Facts::weeks, {"week", "label", "kind"}},
      {"schedule.csv", &Facts::schedule, {"week", "date", "visitor", "host", "neutral"}},
      {"results.csv", &Facts::results, {"week", "visitor", "host", "visitor_pts", "host_pts"}},
  };
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    Facts facts(year);
    for (const Needed& file : needed) {
      SCOPED_TRACE(std::to_string(year) + "/" + file.file);
      // The dot binds first: file.csv names the member, and .* then picks it out of this year's
      // facts.
      const Csv& csv = facts.*file.csv;
      EXPECT_TRUE(std::filesystem::is_regular_file(facts.folder / file.file));
      EXPECT_FALSE(csv.rows.empty());
      for (const std::string& column : file.columns) EXPECT_GE(csv.column(column), 0) << column;
      for (size_t row = 0; row < csv.rows.size(); ++row) {
        EXPECT_EQ(csv.rows[row].size(), csv.header.size()) << "line " << row + 2;
      }
    }
  }
}

// Numbered 1..N: NFC before AFC, then by division, then by name.
TEST(SeasonFacts, TeamsAreNumberedByConferenceDivisionAndName) {
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    SCOPED_TRACE(year);
    const Shape& shape = shape_of(year);
    Facts facts(year);
    const Csv& teams = facts.teams;
    ASSERT_EQ(static_cast<int>(teams.rows.size()), shape.teams);
    std::map<std::string, std::vector<std::string>> divisions;  // by conference, as numbered
    std::vector<int> division_teams;
    // Lower than any real key, so the first team passes the comparison too.
    std::tuple<int, int, std::string> previous{-1, -1, ""};
    for (size_t row = 0; row < teams.rows.size(); ++row) {
      std::string name = teams.field(row, "name");
      SCOPED_TRACE(name);
      EXPECT_EQ(whole_field(teams, row, "team"), static_cast<int>(row) + 1);
      EXPECT_FALSE(name.empty());
      EXPECT_LE(name.size(), 10u);
      std::string conference = teams.field(row, "conference");
      std::string division = teams.field(row, "division");
      // Tuples compare part by part: the conference decides first, then the division, then the
      // name.
      std::tuple<int, int, std::string> key{position(kConferences, conference), position(kDivisionOrder, division),
                                            name};
      EXPECT_GE(std::get<0>(key), 0) << conference;
      EXPECT_GE(std::get<1>(key), 0) << division;
      // Strictly less, so a name listed twice in one division fails as well as a wrong order.
      EXPECT_LT(previous, key);
      previous = key;
      std::vector<std::string>& seen = divisions[conference];
      // A new count starts when the division changes or the conference has none yet. The second
      // part matters between the NFC's last team and the AFC's first. For 1992 the counts end as
      // 5, 5, 4, 5, 4, 5, one list across both conferences as in the table.
      if (seen.empty() || seen.back() != division) {
        seen.push_back(division);
        division_teams.push_back(0);
      }
      ++division_teams.back();
    }
    EXPECT_EQ(divisions["NFC"], shape.divisions);
    EXPECT_EQ(divisions["AFC"], shape.divisions);
    EXPECT_EQ(division_teams, shape.division_teams);
  }
}

TEST(SeasonFacts, RegularWeeksThenThePlayoffRounds) {
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    SCOPED_TRACE(year);
    const Shape& shape = shape_of(year);
    Facts facts(year);
    const Csv& weeks = facts.weeks;
    ASSERT_EQ(static_cast<int>(weeks.rows.size()), shape.regular_weeks + shape.playoff_weeks);
    // Skips the rounds a season did not have: 4 - 3 = 1 leaves out the wild-card round, and 4 - 4
    // = 0 leaves out nothing.
    const size_t first_round = kPlayoffKinds.size() - static_cast<size_t>(shape.playoff_weeks);
    for (size_t row = 0; row < weeks.rows.size(); ++row) {
      int week = static_cast<int>(row) + 1;
      SCOPED_TRACE(week);
      EXPECT_EQ(whole_field(weeks, row, "week"), week);
      EXPECT_FALSE(weeks.field(row, "label").empty());
      std::string kind = weeks.field(row, "kind");
      if (week <= shape.regular_weeks) {
        EXPECT_EQ(kind, "regular season");
      } else {
        // In 1970, with 14 regular weeks, week 15 takes entry 1 + 0, the divisional playoffs, and
        // week 17 entry 1 + 2 = 3, the championship game.
        EXPECT_EQ(kind, kPlayoffKinds[first_round + static_cast<size_t>(week - shape.regular_weeks - 1)]);
      }
    }
  }
}

TEST(SeasonFacts, NoTeamPlaysTwiceInAWeekAndTheLastWeekIsOneNeutralGame) {
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    SCOPED_TRACE(year);
    const Shape& shape = shape_of(year);
    const int last_week = shape.regular_weeks + shape.playoff_weeks;
    Facts facts(year);
    const Csv& schedule = facts.schedule;
    std::map<int, std::set<int>> playing;  // by week
    std::map<int, int> games;              // by week
    // Neutral games are counted only in the last week; earlier weeks may have some without
    // failing.
    int neutral_in_last_week = 0;
    for (size_t row = 0; row < schedule.rows.size(); ++row) {
      SCOPED_TRACE("line " + std::to_string(row + 2));
      int week = whole_field(schedule, row, "week");
      int visitor = whole_field(schedule, row, "visitor");
      int host = whole_field(schedule, row, "host");
      std::string neutral = schedule.field(row, "neutral");
      EXPECT_TRUE(week >= 1 && week <= last_week) << week;
      EXPECT_TRUE(visitor >= 1 && visitor <= shape.teams) << visitor;
      EXPECT_TRUE(host >= 1 && host <= shape.teams) << host;
      EXPECT_TRUE(neutral == "0" || neutral == "1") << neutral;
      EXPECT_TRUE(playing[week].insert(visitor).second) << "team " << visitor << " twice in week " << week;
      // Both teams go into the same set for the week, so a line naming one team as visitor and
      // host fails here too.
      EXPECT_TRUE(playing[week].insert(host).second) << "team " << host << " twice in week " << week;
      ++games[week];
      if (week == last_week && neutral == "1") ++neutral_in_last_week;
    }
    for (auto [week, count] : games) EXPECT_LE(count, kMostGamesInAWeek) << "week " << week;
    // A last week without any game reads as 0 from the map and fails.
    EXPECT_EQ(games[last_week], 1);
    EXPECT_EQ(neutral_in_last_week, 1);
  }
}

// Whatever came before them, the last three rounds are the divisional playoffs'
// four games, the conference championships' two and the championship game.
TEST(SeasonFacts, TheLastThreeRoundsHoldFourTwoAndOneGames) {
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    SCOPED_TRACE(year);
    const Shape& shape = shape_of(year);
    const int last_week = shape.regular_weeks + shape.playoff_weeks;
    Facts facts(year);
    std::map<int, int> games;  // by week
    // Weeks are counted from the end of the season, so the same three checks fit seasons with
    // three and with four playoff weeks.
    for (size_t row = 0; row < facts.schedule.rows.size(); ++row) ++games[whole_field(facts.schedule, row, "week")];
    EXPECT_EQ(games[last_week - 2], 4);
    EXPECT_EQ(games[last_week - 1], 2);
    EXPECT_EQ(games[last_week], 1);
  }
}

TEST(SeasonFacts, EveryResultIsOfAScheduledGameAndEveryGameHasOne) {
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    SCOPED_TRACE(year);
    Facts facts(year);
    using Game = std::tuple<int, int, int>;  // week, visitor, host
    // Every scheduled game starts at 0 here, so one that never gets a result can still be found at
    // the end.
    std::map<Game, int> results;             // how many each game has
    for (size_t row = 0; row < facts.schedule.rows.size(); ++row) {
      results[{whole_field(facts.schedule, row, "week"), whole_field(facts.schedule, row, "visitor"),
               whole_field(facts.schedule, row, "host")}] = 0;
    }
    for (size_t row = 0; row < facts.results.rows.size(); ++row) {
      SCOPED_TRACE("line " + std::to_string(row + 2));
      Game game{whole_field(facts.results, row, "week"), whole_field(facts.results, row, "visitor"),
                whole_field(facts.results, row, "host")};
      // Looked up with find and not with [], which would add the unknown game to the map and hide
      // that it is not scheduled.
      auto scheduled = results.find(game);
      // An ASSERT, since the next step uses the entry that was found; it ends the whole test,
      // later years included.
      ASSERT_NE(scheduled, results.end()) << "week " << std::get<0>(game) << ": " << std::get<1>(game) << " at "
                                          << std::get<2>(game) << " is not in the schedule";
      ++scheduled->second;
      // A missing or malformed score reads as INT_MIN, so this check refuses it together with
      // negative points.
      EXPECT_GE(whole_field(facts.results, row, "visitor_pts"), 0);
      EXPECT_GE(whole_field(facts.results, row, "host_pts"), 0);
    }
    for (auto [game, count] : results) {
      // Exactly one: 0 means a scheduled game without a result, 2 a result listed twice.
      EXPECT_EQ(count, 1) << "week " << std::get<0>(game) << ": " << std::get<1>(game) << " at "
                          << std::get<2>(game);
    }
  }
}

}  // namespace
}  // namespace tp
