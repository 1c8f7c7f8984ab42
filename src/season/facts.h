#pragma once
// A season's facts in CSV form, as data/seasons/YEAR/ holds them: teams.csv,
// weeks.csv, schedule.csv and results.csv. Columns are found by the names in each
// file's header line, so their order does not matter; columns the season files
// have no room for (a week's kind, a neutral site) are passed over.
#include <filesystem>
#include <vector>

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
// the file (and what is wrong in it) when one is missing, lacks a column or holds
// something the season cannot take. The year is that of the first game.
SeasonFacts read_season_facts(const std::filesystem::path& folder);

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

}  // namespace tp
