#pragma once
// A season's facts in CSV form, as data/seasons/YEAR/ holds them: teams.csv,
// weeks.csv, schedule.csv and results.csv. Columns are found by the names in each
// file's header line, so their order does not matter; columns the season files
// have no room for (a week's kind, a neutral site) are passed over.
#include <filesystem>
#include <string_view>
#include <string>
#include <vector>

#include "season/games.h"
#include "season/season.h"
#include "season/season_file.h"

namespace tp {

// A season as its facts describe it before its first week: its league, teams
// (names, ratings and factors), week labels and schedule; last week 0 and no points.
struct SeasonFacts {
  Season season;
  ScheduleTexts texts;
};
// Reads teams.csv, weeks.csv and schedule.csv of `folder`. Throws FatalError naming
// the file, the line and the column (and what is wrong there) when one is missing,
// lacks a column or holds something the season cannot take. The year is that of
// the first game. Every team's rating and factors must be in teams.csv.
SeasonFacts read_season_facts(const std::filesystem::path& folder);

// A team's strength before its first game of a season.
struct Strength {
  float rating = 20;  // a team nothing is known of starts in the middle
  float home_factor = 0;
  float visitor_factor = 0;
};
// What teams.csv may leave out: with `optional`, any of the columns rating,
// home_factor and visitor_factor; each team then takes carried_strength's.
struct StrengthSource {
  bool optional = false;
  const Season* last_season = nullptr;  // last season's, as its folder holds it; none: 20, 0, 0
};
SeasonFacts read_season_facts(const std::filesystem::path& folder, const StrengthSource& source);

// The strength a team named `name` carries over from last season: its final rating
// there and its net points per home and per away game of the regular weeks entered,
// rounded. A team not in last season (or without one) gets Strength{}.
Strength carried_strength(const Season* last_season, const std::string& name);

// The season's files in `folder` as the season tool writes them: the league file
// (for a shape other than 1992's), YEAR.da1 and YEAR.da2. Throws FatalError naming
// the file that cannot be written, or whose content would not read back.
void write_season_files(const SeasonFacts& facts, const std::filesystem::path& folder);

// The file of a season's real results, in its facts and in a season folder.
inline constexpr std::string_view kResultsFile = "results.csv";

// One real final score of results.csv.
struct Result {
  int week;
  int visitor;
  int host;
  float visitor_points;
  float host_points;
};
// The real final scores of results.csv in `folder`, each a game of `season`'s
// schedule. Throws FatalError naming the file when it cannot be read or a result
// is of no scheduled game.
std::vector<Result> read_results(const std::filesystem::path& folder, const Season& season);

// The result of a game of `week`, or nothing (of two for one game, the later).
const Result* result_of(const std::vector<Result>& results, int week, const Game& game);

}  // namespace tp
