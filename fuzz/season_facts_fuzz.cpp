// The season's facts in CSV form, as --build reads and writes them. The first byte
// says where the teams' strength may come from: bit 0 lets teams.csv leave out its
// rating and factor columns, bit 1 carries them over from last season (1992's, with
// every week entered from its real results). The rest of the input is teams.csv,
// weeks.csv and schedule.csv, each ended by the line "%%" (fuzz_files.h).
//
// A set of facts that reads is one the season can take: within the tables, no points
// yet, every game held by both its teams, a year of four digits. As the build does,
// it is written as a season folder and loaded back, and is the same season: only the
// disk may refuse that, naming a file of that folder.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_files.h"
#include "season/facts.h"
#include "season/fatal_error.h"
#include "season/games.h"
#include "season/numbers.h"
#include "season/season_file.h"

namespace {

namespace fs = std::filesystem;
using tp::fuzz::check;
using tp::fuzz::scratch;

// Last season as the next one's build would find its folder: 1992's with its real results entered.
const tp::Season& last_season() {
  static const tp::Season season = [] {
    const fs::path data = fs::path(TALLYPICK_SOURCE_DIR) / "data";
    tp::Season loaded = tp::load_season(data);
    for (const tp::Result& result : tp::read_results(data / "seasons" / "1992", loaded)) {
      loaded.points[result.visitor][result.week] = result.visitor_points;
      loaded.points[result.host][result.week] = result.host_points;
    }
    loaded.last_week = static_cast<float>(loaded.league.weeks());
    return loaded;
  }();
  return season;
}

bool in_folder(const fs::path& file, const fs::path& folder) { return file.parent_path() == folder; }

void check_facts(const tp::SeasonFacts& facts) {
  const tp::Season& season = facts.season;
  const tp::League& league = season.league;
  // The year names the season files: nothing but four digits may.
  check(league.year.size() == 4 && std::all_of(league.year.begin(), league.year.end(), [](char c) {
          return c >= '0' && c <= '9';
        }), "the year is four digits");
  check(league.teams >= 2 && league.teams <= tp::kMostTeams, "the teams are within the tables");
  check(league.regular_weeks >= 1 && league.regular_weeks <= tp::kMostRegularWeeks, "the regular weeks are within the tables");
  check(league.playoff_weeks >= 0 && league.playoff_weeks <= tp::kMostPlayoffWeeks, "the playoff weeks are within the tables");
  check(season.last_week == 0, "no week is entered");
  for (int t = 0; t <= tp::kMostTeams; ++t) {
    const bool team = t >= 1 && t <= league.teams;
    check(team || season.team_name[t].empty(), "only the league's teams have names");
    check(season.team_name[t].size() <= 10, "a team name fits the screens");
    for (int w = 0; w <= tp::kMostWeeks; ++w) {
      check(season.points[t][w] == 0, "no team has points");
      const float entry = season.schedule[t][w];
      if (!team || w < 1 || w > league.weeks()) {
        check(entry == 0, "only the league's teams play, in its weeks");
        continue;
      }
      if (entry == 0) continue;
      const std::optional<tp::Game> game = tp::game_of(season, t, w);
      check(game.has_value(), "a game is against another team of the league");
      check(tp::game_of(season, game->opponent_of(t), w) == game, "both teams of a game hold it");
    }
  }
}

float as_written(float value) { return static_cast<float>(tp::round_half_away(value)); }

void check_loaded(const tp::SeasonFacts& facts, const tp::Season& loaded) {
  const tp::Season& built = facts.season;
  const tp::League& league = built.league;
  check(loaded.league == league, "the league loads back");
  check(loaded.last_week == 0, "the season loads back with no week entered");
  for (int t = 1; t <= league.teams; ++t) {
    check(loaded.team_name[t] == built.team_name[t], "a team name loads back");
    check(loaded.rating[t] == as_written(built.rating[t]), "a rating loads back");
    check(loaded.home_factor[t] == as_written(built.home_factor[t]), "a home factor loads back");
    check(loaded.visitor_factor[t] == as_written(built.visitor_factor[t]), "a visitor factor loads back");
  }
  for (int w = 1; w <= league.weeks(); ++w) check(loaded.week_label[w] == built.week_label[w], "a week label loads back");
  check(loaded.schedule == built.schedule, "the schedule loads back");
  check(loaded.points == built.points, "the season loads back with no points");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  scratch();
  last_season();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const tp::StrengthSource source{(data[0] & 1) != 0, (data[0] & 2) != 0 ? &last_season() : nullptr};
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<std::optional<std::string_view>> files = tp::fuzz::split_files(input, 3);
  const fs::path csv = scratch().fresh("csv");
  const char* const names[] = {"teams.csv", "weeks.csv", "schedule.csv"};
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i]) tp::fuzz::write_bytes(csv / names[i], *files[i]);
  }

  tp::SeasonFacts facts;
  try {
    facts = tp::read_season_facts(csv, source);
  } catch (const tp::FatalError& error) {
    check(in_folder(error.file(), csv), "refused facts name their file");
    return 0;
  }
  check_facts(facts);

  // What the reader takes, the season files hold: it is written and loads back
  // (only the disk may refuse, naming its file).
  const fs::path folder = scratch().fresh("season");
  tp::Season loaded;
  try {
    tp::write_season_files(facts, folder);
    loaded = tp::load_season(folder);
  } catch (const tp::FatalError& error) {
    check(error.kind() != tp::FatalError::Kind::BadContent, "facts that read can be written and loaded");
    check(in_folder(error.file(), folder), "a season that cannot be written names its file");
    return 0;
  }
  check_loaded(facts, loaded);
  return 0;
}
