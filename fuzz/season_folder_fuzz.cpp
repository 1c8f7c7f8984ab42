// A season folder as start-up and the page's check of an uploaded file load it: the
// year from the names of its season files (season_year), its league (league_in) and
// both season files (load_season).
//
// The first byte names the files: bits 0 and 1 pick the year Y of kYears for the .da1
// file; bit 2 names the .da2 file after the next year of kYears instead of Y (a folder
// of two seasons); bit 3 names the league file after that next year too, and bit 4
// leaves it out; bit 5 adds files named almost as season files, which are no season's.
// The rest of the input is the league file, Y.da1 and Y.da2, each ended by the line
// "%%" (fuzz_files.h); a file past the last separator is not written.
//
// The folder's year, league and season are what its files say read one by one; a
// folder that fails, fails with FatalError naming the folder or a file of it; and a
// season that loads writes out so that it reads back the same.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_files.h"
#include "season/fatal_error.h"
#include "season/league.h"
#include "season/season_file.h"

namespace {

namespace fs = std::filesystem;
using tp::fuzz::check;
using tp::fuzz::scratch;

constexpr std::array<std::string_view, 4> kYears = {"1992", "2002", "1982", "1993"};

bool same_season(const tp::Season& a, const tp::Season& b) {
  return a.league == b.league && a.last_week == b.last_week && a.rating == b.rating && a.home_factor == b.home_factor && a.visitor_factor == b.visitor_factor &&
         a.team_name == b.team_name && a.schedule == b.schedule && a.points == b.points && a.week_label == b.week_label;
}

bool of_folder(const tp::FatalError& error, const fs::path& folder) {
  return error.file() == folder || error.file().parent_path() == folder;
}

// The season the files hold, read one by one as the folder's names say; nothing when one fails.
std::optional<tp::Season> season_of_files(const fs::path& folder, const std::string& year,
                                          const std::optional<std::string_view>& league_text,
                                          const std::optional<std::string_view>& da1,
                                          const std::optional<std::string_view>& da2) {
  tp::Season season;
  try {
    const fs::path league_file = folder / tp::league_file_name(year);
    season.league = league_text ? tp::read_league(*league_text, league_file.string()) : tp::league_of_1992(year);
    if (season.league.year != year || !da1 || !da2) return std::nullopt;
    tp::read_da1(season, *da1, tp::da1_path(folder, year).string());
    tp::read_da2(season, *da2, tp::da2_path(folder, year).string());
  } catch (const tp::FatalError&) {
    return std::nullopt;
  }
  return season;
}

// A loaded season's files as the program writes them, read back.
void check_written(const tp::Season& season) {
  tp::Season back;
  try {
    back.league = tp::read_league(tp::league_text(season.league), "league");
    tp::read_da1(back, tp::da1_text(season, "da1"), "da1");
    tp::read_da2(back, tp::da2_text(season, tp::ScheduleTexts{}, "da2"), "da2");
  } catch (const tp::FatalError&) {
    check(false, "a season that loads is written so that it reads back");
  }
  check(back.league == season.league, "the league reads back");
  check(back.last_week == season.last_week && back.team_name == season.team_name && back.week_label == season.week_label &&
            back.schedule == season.schedule,
        "the season reads back");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  scratch();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned names = data[0];
  const std::string year(kYears[names & 3]);
  const std::string next_year(kYears[((names & 3) + 1) % kYears.size()]);
  const std::string da2_year = (names & 4) != 0 ? next_year : year;
  const std::string league_year = (names & 8) != 0 ? next_year : year;
  const bool league_written = (names & 16) == 0;

  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::optional<std::string_view>> files = tp::fuzz::split_files(input, 3);
  if (!league_written) files[0].reset();
  const fs::path folder = scratch().fresh("season");
  if (files[0]) tp::fuzz::write_bytes(folder / tp::league_file_name(league_year), *files[0]);
  if (files[1]) tp::fuzz::write_bytes(tp::da1_path(folder, year), *files[1]);
  if (files[2]) tp::fuzz::write_bytes(tp::da2_path(folder, da2_year), *files[2]);
  if ((names & 32) != 0) {
    for (const char* other : {"992.da1", "19920.da2", "1992.da3", "1992.da1.bak", "YEAR.da1"}) {
      tp::fuzz::write_bytes(folder / other, "0\r\n");
    }
  }

  // The year: that of the season files, 1992 without any, refused for two.
  std::set<std::string> years;
  if (files[1]) years.insert(year);
  if (files[2]) years.insert(da2_year);
  std::string found_year;
  try {
    found_year = tp::season_year(folder);
  } catch (const tp::FatalError& error) {
    check(years.size() == 2 && error.file() == folder, "only a folder of two seasons has no year");
  }
  if (years.size() == 2) {
    check(found_year.empty(), "a folder of two seasons is refused");
    try {
      tp::load_season(folder);
      check(false, "a folder of two seasons does not load");
    } catch (const tp::FatalError& error) {
      check(error.file() == folder, "a folder of two seasons is named");
    }
    return 0;
  }
  check(found_year == (years.empty() ? std::string(tp::kFirstSeasonYear) : *years.begin()), "the year is that of the season files");

  // The league: its file, read as it is, or 1992's shape without one.
  const std::optional<std::string_view> league_text = league_year == found_year ? files[0] : std::nullopt;
  std::optional<tp::League> league;
  try {
    league = tp::league_in(folder, found_year);
  } catch (const tp::FatalError& error) {
    check(league_text.has_value() && of_folder(error, folder), "only a league file refuses a league, naming it");
  }
  if (!league_text) check(league == tp::league_of_1992(found_year), "a folder without a league file is of 1992's shape");

  // The season: what its files hold, read one by one.
  const std::optional<tp::Season> expected =
      season_of_files(folder, found_year, league_text, year == found_year ? files[1] : std::nullopt,
                      da2_year == found_year ? files[2] : std::nullopt);
  if (league && expected) check(*league == expected->league, "the league is its file's");
  tp::Season loaded;
  try {
    loaded = tp::load_season(folder);
  } catch (const tp::FatalError& error) {
    check(!expected.has_value(), "a season whose files read loads");
    check(of_folder(error, folder), "a season that does not load names its file");
    return 0;
  }
  check(expected.has_value(), "a season loads only when its files read");
  check(same_season(loaded, *expected), "the season loaded is what its files hold");
  check_written(loaded);
  return 0;
}
