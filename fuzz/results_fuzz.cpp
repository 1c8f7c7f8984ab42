// A season's real results (results.csv) over any text, against shipped seasons of
// several shapes of league: the first byte picks the season of kSeasons, the rest is
// the file. Every result read is a game of the season's schedule with points the
// file may hold; the one found for a game is the file's last for it; and the score
// form fills a week's boxes from them, or says which game it cannot.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/real_weeks.h"
#include "fuzz_files.h"
#include "season/facts.h"
#include "season/fatal_error.h"
#include "season/games.h"
#include "season/season_file.h"

namespace {

namespace fs = std::filesystem;
using tp::fuzz::check;
using tp::fuzz::scratch;

// 1992's in data/ itself, the others in data/seasons/YEAR/: 28, 32, 31 and 30 teams, 9 and 18 regular weeks.
constexpr std::array<std::string_view, 6> kSeasons = {"1992", "2002", "1982", "1993", "2000", "1995"};

const std::array<tp::Season, kSeasons.size()>& seasons() {
  static const std::array<tp::Season, kSeasons.size()> loaded = [] {
    const fs::path data = fs::path(TALLYPICK_SOURCE_DIR) / "data";
    std::array<tp::Season, kSeasons.size()> out;
    for (size_t i = 0; i < kSeasons.size(); ++i) {
      out[i] = tp::load_season(kSeasons[i] == "1992" ? data : data / "seasons" / kSeasons[i]);
    }
    return out;
  }();
  return loaded;
}

bool whole_between(float value, int low, int high) {
  return value == static_cast<float>(static_cast<int>(value)) && value >= static_cast<float>(low) &&
         value <= static_cast<float>(high);
}

void check_results(const tp::Season& season, const std::vector<tp::Result>& results) {
  const tp::League& league = season.league;
  for (size_t i = 0; i < results.size(); ++i) {
    const tp::Result& result = results[i];
    check(result.week >= 1 && result.week <= league.weeks(), "a result is of a week of the season");
    check(result.visitor >= 1 && result.visitor <= league.teams, "a result's visitor is a team");
    check(result.host >= 1 && result.host <= league.teams, "a result's host is a team");
    const tp::Game game{result.visitor, result.host};
    check(tp::game_of(season, result.host, result.week) == game, "a result is of a game the host holds");
    check(tp::game_of(season, result.visitor, result.week) == game, "a result is of a game the visitor holds");
    check(whole_between(result.visitor_points, 0, 999) && whole_between(result.host_points, 0, 999),
          "a result's points are whole numbers 0 to 999");
    const tp::Result* found = tp::result_of(results, result.week, game);
    check(found != nullptr && found >= &result, "a game's result is its last in the file");
    check(found->week == result.week && found->visitor == result.visitor && found->host == result.host,
          "a game's result is of that game");
  }
}

// Alt-R's boxes, week by week: each game listed takes the points of its result.
void check_typed(const tp::Season& shipped, const std::vector<tp::Result>& results, const fs::path& file) {
  for (int week = 1; week <= shipped.league.weeks(); ++week) {
    const tp::Season& season = shipped;
    const std::vector<tp::Game> listed = tp::games_of_week(season, week);
    tp::ScoreTable boxes;
    try {
      boxes = tp::typed_results(season, week, listed, results, file);
    } catch (const tp::FatalError& error) {
      check(error.file() == file, "a week the form cannot fill names the results file");
      continue;
    }
    for (size_t row = 1; row <= listed.size(); ++row) {
      const tp::Result* result = tp::result_of(results, week, listed[row - 1]);
      check(result != nullptr, "every game of a filled week has a result");
      check(boxes[row][1] == result->visitor_points && boxes[row][2] == result->host_points,
            "a game's boxes hold its result");
      check(boxes[row][1] <= 99 && boxes[row][2] <= 99, "a box holds two digits");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  scratch();
  seasons();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const tp::Season& season = seasons()[data[0] % kSeasons.size()];
  const fs::path folder = scratch().fresh("results");
  const fs::path file = folder / tp::kResultsFile;
  tp::fuzz::write_bytes(file, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  std::vector<tp::Result> results;
  try {
    results = tp::read_results(folder, season);
  } catch (const tp::FatalError& error) {
    check(error.file() == file, "a refused results file is named");
    return 0;
  }
  check_results(season, results);
  check_typed(season, results, file);
  return 0;
}
