// The public games file over any text, taken as --import takes a season of it: the
// first byte picks the shipped league it goes into (2020's of 32 teams, or 2000's
// of 31), the rest is the file. A season that reads is one the season files hold:
// within the tables, every game held by both its teams, results only of scheduled
// games, a label for every week, the week played in full last one whose every game
// has a result. Written as a season folder it loads back the same. Refusals are
// FatalError naming the games file.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_files.h"
#include "season/facts.h"
#include "season/fatal_error.h"
#include "season/games.h"
#include "season/games_file.h"
#include "season/season_file.h"

namespace {

namespace fs = std::filesystem;
using tp::fuzz::check;
using tp::fuzz::scratch;

struct Shipped {
  tp::Season season;
  tp::ScheduleTexts texts;
};
constexpr std::array<std::string_view, 2> kLeagues = {"2020", "2000"};

const std::array<Shipped, kLeagues.size()>& shipped() {
  static const std::array<Shipped, kLeagues.size()> loaded = [] {
    std::array<Shipped, kLeagues.size()> out;
    for (size_t i = 0; i < kLeagues.size(); ++i) {
      out[i].season = tp::load_season(fs::path(TALLYPICK_SOURCE_DIR) / "data" / "seasons" / kLeagues[i], out[i].texts);
    }
    return out;
  }();
  return loaded;
}

void check_imported(const tp::ImportedSeason& imported) {
  const tp::Season& season = imported.facts.season;
  const tp::League& league = season.league;
  check(league.regular_weeks >= 1 && league.regular_weeks <= tp::kMostRegularWeeks, "the regular weeks fit the tables");
  check(league.playoff_weeks == 4, "four playoff weeks");
  for (int t = 1; t <= league.teams; ++t) {
    for (int w = 1; w <= league.weeks(); ++w) {
      if (season.schedule[t][w] == 0) continue;
      const std::optional<tp::Game> game = tp::game_of(season, t, w);
      check(game.has_value() && tp::game_of(season, game->opponent_of(t), w) == game, "both teams hold a game");
    }
  }
  for (int w = 1; w <= league.weeks(); ++w) check(!season.week_label[w].empty(), "every week has a label");
  for (const tp::Result& result : imported.results) {
    check(tp::game_of(season, result.host, result.week) == tp::Game{result.visitor, result.host},
          "a result is of a scheduled game");
  }
  check(imported.last_complete_week >= 0 && imported.last_complete_week <= league.weeks(), "a week played in full");
  for (int w = 1; w <= imported.last_complete_week; ++w) {
    for (const tp::Game& game : tp::games_of_week(season, w)) {
      check(tp::result_of(imported.results, w, game) != nullptr, "every game of a week played in full has a result");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Shipped& league = shipped()[data[0] % kLeagues.size()];
  const fs::path file = scratch().path() / "games.csv";
  tp::fuzz::write_bytes(file, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  tp::GamesFile games;
  try {
    games = tp::read_games_file(file);
  } catch (const tp::FatalError& error) {
    check(error.file() == file, "a refused file is named");
    return 0;
  }
  // The latest season, as --import takes it, and the earliest.
  for (int year : {games.seasons.back(), games.seasons.front()}) {
    tp::ImportedSeason imported;
    try {
      imported = tp::imported_season(games, year, league.season, league.texts);
    } catch (const tp::FatalError& error) {
      check(error.file() == file, "a refused season names the file");
      continue;
    }
    check_imported(imported);
    const fs::path folder = scratch().fresh("season");
    tp::write_season_files(imported.facts, folder);
    const tp::Season loaded = tp::load_season(folder);
    check(loaded.schedule == imported.facts.season.schedule, "the schedule loads back");
    check(loaded.week_label == imported.facts.season.week_label, "the labels load back");
    check(loaded.league == imported.facts.season.league, "the league loads back");
  }
  return 0;
}
