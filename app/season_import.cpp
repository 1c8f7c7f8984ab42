/*
 * Turns one season of a public games file into a season folder, or brings a folder already holding
 * that season up to date. import_folder settles the year, the league and the target, then either
 * hands an existing folder to rebuild_schedule or fills a staged folder and puts it in place at
 * the end. Strengths come from the shipped season, from a given folder, or from playing the
 * seasons between one after another, each starting with what the one before left. Refusals are
 * thrown as SetupRefused.
 */
#include "app/season_import.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "app/season_staging.h"
#include "engine/real_weeks.h"
#include "season/facts.h"
#include "season/form_image.h"
#include "season/games.h"
#include "season/games_file.h"
#include "season/numbers.h"
#include "season/safe_save.h"
#include "season/season_file.h"

namespace tp {

namespace fs = std::filesystem;

namespace {

// The years of the shipped seasons, oldest first.
std::vector<int> shipped_years(const ShippedSeasons& shipped) {
  std::vector<int> years;
  // The year folders may lie directly in the shipped folder or in seasons/ below it, so both are
  // searched. With the error code, a folder that is not there gives an empty range instead of an
  // exception.
  for (const fs::path& folder : {shipped.folder, shipped.folder / "seasons"}) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
      const std::string name = entry.path().filename().string();
      const bool year_named = name.size() == 4 && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
      // Four digits keep std::stoi in range. A year counts when its .da1 file is found, the same
      // lookup that load_shipped later uses without testing it.
      if (year_named && shipped_file(shipped, name, name + ".da1")) years.push_back(std::stoi(name));
    }
  }
  std::sort(years.begin(), years.end());
  // A year found in both places would be listed twice, and unique needs the sorted order to remove
  // it. import_folder depends on that order too, for its binary search and for taking the last
  // year as the latest.
  years.erase(std::unique(years.begin(), years.end()), years.end());
  return years;
}

// A shipped season as it starts, with the texts of its schedule file.
struct ShippedSeason {
  Season season;
  ScheduleTexts texts;
};
ShippedSeason load_shipped(const ShippedSeasons& shipped, int year) {
  const std::string name = std::to_string(year);
  ShippedSeason loaded;
  // The lookup is dereferenced untested, so year has to be one that shipped_years returned.
  loaded.season = load_season(shipped_file(shipped, name, name + ".da1")->parent_path(), loaded.texts);
  return loaded;
}

// The first game of weeks `first` to `last` without a result, as a message, or nothing.
std::optional<std::string> unplayed_game(const Season& season, const std::vector<Result>& results, int first, int last) {
  // When first is beyond last the loop does not run and nothing is reported, as when no new week
  // is asked for.
  for (int week = first; week <= last; ++week) {
    for (const Game& game : games_of_week(season, week)) {
      if (result_of(results, week, game) == nullptr) {
        return "week " + std::to_string(week) + "'s game of " + season.team_name[game.visitor] + " at " +
               season.team_name[game.host] + " has no score";
      }
    }
  }
  return std::nullopt;
}

// The last week to enter: the one asked for, or the last played in full; refused
// when a game up to it has no score.
int week_to_enter(const ImportRequest& request, const ImportedSeason& imported, int entered) {
  const Season& season = imported.facts.season;
  // Without --through no new week is entered, and the folder keeps the weeks it has.
  if (!request.through && !request.through_latest) return entered;
  const int last = request.through_latest ? imported.last_complete_week : *request.through;
  // An explicit week 0 is refused, while "latest" may come to 0 when no week has been played in
  // full; that passes and enters nothing.
  if (last < 1 && request.through) {
    throw SetupRefused("--through " + std::to_string(last) + ": the " + season.league.year + " season has weeks 1 to " +
                       std::to_string(season.league.weeks()));
  }
  if (last > season.league.weeks()) {
    throw SetupRefused("--through " + std::to_string(last) + ": the " + season.league.year + " season has weeks 1 to " +
                       std::to_string(season.league.weeks()));
  }
  // Weeks already entered are not checked again: with 5 entered and 8 asked for, the games of
  // weeks 6 to 8 need scores.
  if (std::optional<std::string> unplayed = unplayed_game(season, imported.results, entered + 1, last)) {
    throw SetupRefused("--through " + std::to_string(last) + ": " + *unplayed + " in " + request.games_file.string() +
                       "; nothing was changed");
  }
  // The result never falls below what is entered: asking for week 3 with 5 entered gives 5.
  return std::max(last, entered);
}

// Weeks 6 to 8 give ", weeks 6 to 8 entered"; 1 to 0, which is how a new folder without weeks
// arrives here, gives nothing.
std::string entered_text(int from, int to) {
  if (to < from) return "";
  if (from == to) return ", week " + std::to_string(to) + " entered";
  return ", weeks " + std::to_string(from) + " to " + std::to_string(to) + " entered";
}

std::string notes_text(const ImportedSeason& imported) {
  std::string out;
  for (const std::string& note : imported.notes) out += note + "\n";
  return out;
}

// Season `year` of the file with the strengths each team carries from `last`.
ImportedSeason carried_into(const GamesFile& games, int year, const ShippedSeason& league, const Season& last) {
  ImportedSeason imported = imported_season(games, year, league.season, league.texts);
  Season& season = imported.facts.season;
  // Teams are numbered from 1. Strengths are asked for by team name and not by number, so the two
  // seasons need not list their teams in the same order.
  for (int t = 1; t <= season.league.teams; ++t) {
    const Strength strength = carried_strength(&last, season.team_name[t]);
    season.rating[t] = strength.rating;
    season.home_factor[t] = strength.home_factor;
    season.visitor_factor[t] = strength.visitor_factor;
  }
  return imported;
}

// A season played through the file's scores to its last week played in full, in a
// scratch folder of its own.
Season played_through(const ImportedSeason& imported, const fs::path& scratch, const fs::path& games_file) {
  // The season files are written before the weeks are entered, since enter_real_weeks is given the
  // folder to work with. The folder is removed at the end because the next season is played at the
  // same path.
  fs::create_directory(scratch);
  write_season_files(imported.facts, scratch);
  Season season = imported.facts.season;
  enter_real_weeks(season, scratch, imported.last_complete_week, imported.results, games_file);
  std::error_code error;
  fs::remove_all(scratch, error);
  return season;
}

}  // namespace

std::string import_folder(const std::optional<ShippedSeasons>& shipped, const ImportRequest& request) {
  if (!shipped) throw SetupRefused("the shipped seasons were not found beside the program");
  const std::vector<int> shipped_list = shipped_years(*shipped);
  if (shipped_list.empty()) throw SetupRefused("there are no shipped seasons in " + shipped->folder.string());
  const GamesFile games = read_games_file(request.games_file);
  // The file's seasons are taken as ascending: the last is the default year, and the binary search
  // below needs the order.
  const int year = request.season.value_or(games.seasons.back());
  auto in_file = [&](int y) { return std::binary_search(games.seasons.begin(), games.seasons.end(), y); };
  if (!in_file(year)) {
    throw SetupRefused(request.games_file.string() + " holds no game of the " + std::to_string(year) + " season (it holds " +
                       std::to_string(games.seasons.front()) + " to " + std::to_string(games.seasons.back()) + ")");
  }
  const bool is_shipped = std::binary_search(shipped_list.begin(), shipped_list.end(), year);
  const int latest_shipped = shipped_list.back();
  // A year that is not shipped borrows the league of the latest shipped season.
  const ShippedSeason league = load_shipped(*shipped, is_shipped ? year : latest_shipped);
  const std::string year_text = std::to_string(year);
  const fs::path target = plain_folder(request.folder.value_or(fs::path(year_text)));
  const std::string taken_from = "the " + year_text + " season of " + request.games_file.string();

  if (is_folder(target) && season_file_in(target)) {
    const ImportedSeason imported = imported_season(games, year, league.season, league.texts);
    const std::string games_name = request.games_file.filename().string();
    // The first function gets the season as const and is called just for the refusals
    // week_to_enter throws; its result is dropped. The second works the week out again, then
    // replaces the results and enters the weeks.
    return rebuild_schedule(shipped, imported.facts, target,
                            {games_name, games_name, games_name, "the season taken from " + request.games_file.string()},
                            [&](const Season& season) { week_to_enter(request, imported, season.last_week); },
                            [&](Season& season) {
                              // Kept before any week is entered, because the message needs the old
                              // last week: going from 5 to 8 reports weeks 6 to 8.
                              const int entered = season.last_week;
                              const int last = week_to_enter(request, imported, entered);
                              replace_file(target / kResultsFile, results_text(imported.results), posix_file_steps());
                              enter_real_weeks(season, target, last, imported.results, request.games_file);
                              return "replaced " + (target / kResultsFile).string() + entered_text(entered + 1, last) +
                                     "\n" + notes_text(imported);
                            });
  }

  std::optional<Season> from;
  if (request.from && !is_folder(*request.from)) {
    throw SetupRefused("--from " + request.from->string() + ": there is no such folder");
  }
  if (request.from) from = load_season(*request.from);
  std::vector<int> missing;
  if (!is_shipped && !from) {
    // Starts at the latest shipped year itself, since its games must be played through too. With
    // 2020 shipped last and 2023 asked for, the file has to hold 2020, 2021 and 2022. The missing
    // years are gathered first so that one message names them together.
    for (int y = latest_shipped; y < year; ++y) {
      if (!in_file(y)) missing.push_back(y);
    }
  }
  if (!missing.empty()) {
    std::string named;
    for (int y : missing) named += (named.empty() ? "" : ", ") + std::to_string(y);
    throw SetupRefused(request.games_file.string() + " lacks the season" + (missing.size() > 1 ? "s " : " ") + named +
                       " needed to carry the ratings from the shipped " + std::to_string(latest_shipped) + " season to " +
                       year_text + "; give last season's folder with --from");
  }
  // From here on files are written under staged.path(), and the target gets them through
  // put_in_place.
  StagedFolder staged(target);
  ImportedSeason imported = imported_season(games, year, league.season, league.texts);
  // A given folder comes first, so --from replaces the strengths even of a season that is shipped.
  // A shipped season without it keeps those it was imported with.
  if (from) {
    imported = carried_into(games, year, league, *from);
  } else if (!is_shipped) {
    const fs::path scratch = staged.path() / ".carried";
    const ShippedSeason oldest = load_shipped(*shipped, latest_shipped);
    // The latest shipped season starts with its own strengths, so nothing is carried into it. For
    // 2023 after a shipped 2020, it is played first, then 2021 and 2022 with carried strengths,
    // and the last of these feeds 2023.
    Season last = played_through(imported_season(games, latest_shipped, oldest.season, oldest.texts), scratch,
                                 request.games_file);
    for (int y = latest_shipped + 1; y < year; ++y) {
      last = played_through(carried_into(games, y, league, last), scratch, request.games_file);
    }
    imported = carried_into(games, year, league, last);
  }
  // A new folder has no weeks entered, hence the 0. Asked before the season's files are written,
  // so a week without scores is refused early.
  const int last = week_to_enter(request, imported, 0);
  write_season_files(imported.facts, staged.path());
  copy_into(shipped_form(shipped, form_image_file(imported.facts.season.league)), staged.path());
  replace_file(staged.path() / kResultsFile, results_text(imported.results), posix_file_steps());
  Season season = load_season(staged.path());  // what was written must load, through the program's own reader
  enter_real_weeks(season, staged.path(), last, imported.results, request.games_file);
  // Comes after loading and entering the weeks, so a failure in either leaves this step undone.
  staged.put_in_place();
  const League& shape = imported.facts.season.league;
  return "made " + staged.target().string() + ": " + taken_from + ", " + std::to_string(shape.teams) + " teams, " +
         std::to_string(shape.weeks()) + " weeks" + entered_text(1, last) + "\n" + notes_text(imported) +
         start_hint(staged.target());
}

}  // namespace tp
