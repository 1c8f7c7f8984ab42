// Builds a season's files YEAR.da1 and YEAR.da2 (and YEAR.league for a league not
// of 1992's shape) from the season's facts in CSV form (teams.csv, weeks.csv,
// schedule.csv, read as season/facts.h says): no results yet, so last week 0 and
// no points; results.csv is not read, as a shipped season starts before its first week.
//
//   make_season <folder with the CSV files> <folder for the season files>
#include <cstdio>
#include <filesystem>
#include <string>

#include "season/facts.h"
#include "season/league.h"
#include "season/safe_save.h"
#include "season/season_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <folder with teams.csv, weeks.csv, schedule.csv> <output folder>\n", argv[0]);
    return 2;
  }
  try {
    std::filesystem::path facts = argv[1];
    std::filesystem::path out = argv[2];
    const tp::SeasonFacts built = tp::read_season_facts(facts);
    const tp::Season& season = built.season;
    const tp::ScheduleTexts& texts = built.texts;
    const std::string& year = season.league.year;
    // The shape of 1992 needs no league file: a folder without one has it.
    if (season.league != tp::league_of_1992(year)) {
      std::filesystem::path league = out / tp::league_file_name(year);
      tp::read_league(tp::league_text(season.league), league.string());  // refused here if it could not be read back
      tp::replace_file(league, tp::league_text(season.league), tp::posix_file_steps());
    }
    std::filesystem::path da1 = tp::da1_path(out, year);
    std::filesystem::path da2 = tp::da2_path(out, year);
    tp::replace_file(da1, tp::da1_text(season, da1.string()), tp::posix_file_steps());
    tp::replace_file(da2, tp::da2_text(season, texts, da2.string()), tp::posix_file_steps());
    // What was written must load: the same reader as the program's.
    tp::load_season(out);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
