// Builds a season's files YEAR.da1 and YEAR.da2 (and YEAR.league for a league not
// of 1992's shape) from the season's facts in CSV form (teams.csv, weeks.csv,
// schedule.csv, read as season/facts.h says): no results yet, so last week 0 and
// no points; results.csv is not read, as a shipped season starts before its first week.
//
//   make_season <folder with the CSV files> <folder for the season files>
#include <cstdio>
#include <filesystem>

#include "season/facts.h"
#include "season/season_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <folder with teams.csv, weeks.csv, schedule.csv> <output folder>\n", argv[0]);
    return 2;
  }
  try {
    std::filesystem::path facts = argv[1];
    std::filesystem::path out = argv[2];
    tp::write_season_files(tp::read_season_facts(facts), out);
    // What was written must load: the same reader as the program's.
    tp::load_season(out);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
