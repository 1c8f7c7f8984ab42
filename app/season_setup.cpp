#include "app/season_setup.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "console/fatal_error.h"
#include "entry/real_results.h"
#include "entry/score_form.h"
#include "season/facts.h"
#include "season/games_file.h"
#include "season/numbers.h"
#include "season/league.h"
#include "season/safe_save.h"
#include "season/season_file.h"

namespace tp {

namespace fs = std::filesystem;

namespace {


bool is_file(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool is_folder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// A folder named without a trailing slash, so that its parent is the folder it is in.
fs::path plain_folder(const fs::path& folder) {
  fs::path normal = folder.lexically_normal();
  if (normal.filename().empty() && normal.has_parent_path()) normal = normal.parent_path();
  return normal;
}

// The first YEAR.da1 or YEAR.da2 in a folder, or nothing.
std::optional<std::string> season_file_in(const fs::path& folder) {
  const std::vector<fs::path> files = season_files_in(folder);
  if (files.empty()) return std::nullopt;
  return files.front().string();
}

// Where a shipped file of a year is: installed, in the year's folder; in the
// project's data/, in seasons/YEAR/ or (1992's files and the forms) in data/ itself.
std::optional<fs::path> shipped_file(const ShippedSeasons& shipped, const std::string& year, const std::string& name) {
  for (const fs::path& folder : {shipped.folder / year, shipped.folder / "seasons" / year, shipped.folder}) {
    if (is_file(folder / name)) return folder / name;
  }
  return std::nullopt;
}

// A score form image: in data/ of the project, or in any installed year's folder.
fs::path shipped_form(const std::optional<ShippedSeasons>& shipped, std::string_view name) {
  if (!shipped) throw SetupRefused("the score form " + std::string(name) + " was not found: no shipped seasons beside the program");
  if (is_file(shipped->folder / name)) return shipped->folder / name;
  std::vector<fs::path> years;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(shipped->folder, error)) years.push_back(entry.path());
  std::sort(years.begin(), years.end());
  for (const fs::path& year : years) {
    if (is_file(year / name)) return year / name;
  }
  throw SetupRefused("the score form " + std::string(name) + " is not in the shipped seasons (" +
                     shipped->folder.string() + ")");
}

void copy_into(const fs::path& file, const fs::path& folder) {
  std::error_code error;
  fs::copy_file(file, folder / file.filename(), error);
  if (error) throw FatalError(FatalError::Kind::SystemError, folder / file.filename(), "cannot be written: " + error.message());
}

// Shipped files copied into a staged folder, remembered so that an error in a copy
// names the shipped file it came from.
class ShippedCopies {
 public:
  explicit ShippedCopies(const fs::path& staged) : staged_(staged) {}

  void add(const fs::path& file) {
    copy_into(file, staged_);
    sources_.push_back(file);
  }

  template <typename Step>
  auto named_as_shipped(Step step) {
    try {
      return step();
    } catch (const FatalError& error) {
      // Only what a file holds is the shipped file's fault; a failed write is the staged folder's.
      if (error.kind() != FatalError::Kind::BadContent) throw;
      for (const fs::path& source : sources_) {
        if (error.file() == staged_ / source.filename()) throw FatalError(error.kind(), source, error.problem());
      }
      throw;
    }
  }

 private:
  fs::path staged_;
  std::vector<fs::path> sources_;
};

// A new season folder made in a hidden folder beside its target and put in place
// only once complete; whatever is not put in place is removed.
class StagedFolder {
 public:
  explicit StagedFolder(const fs::path& target) : target_(plain_folder(target)) {
    if (fs::exists(target_) && !is_folder(target_)) throw SetupRefused(target_.string() + " is not a folder");
    if (is_folder(target_)) {
      if (std::optional<std::string> file = season_file_in(target_)) {
        throw SetupRefused(target_.string() + " already holds a season (" + *file + "); nothing was changed");
      }
      if (access(target_.c_str(), W_OK) != 0) {
        throw SetupRefused("cannot write in " + target_.string() + ": " + std::strerror(errno));
      }
    }
    const fs::path parent = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    if (!is_folder(parent)) throw SetupRefused("cannot make " + target_.string() + ": there is no folder " + parent.string());
    std::string pattern = (parent / ".tallypick-new-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw SetupRefused("cannot make a folder in " + parent.string() + ": " + std::strerror(errno));
    }
    staging_ = pattern;
    // mkdtemp makes the folder for its owner alone; a season folder is made as any other.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(staging_.c_str(), 0777 & ~mask);
  }
  StagedFolder(const StagedFolder&) = delete;
  StagedFolder& operator=(const StagedFolder&) = delete;
  ~StagedFolder() {
    std::error_code error;
    if (!staging_.empty()) fs::remove_all(staging_, error);
  }

  const fs::path& path() const { return staging_; }
  const fs::path& target() const { return target_; }

  // A new target is the staged folder renamed; an existing one (without a season)
  // takes its files one by one, and loses them again if one cannot be moved.
  void put_in_place() {
    if (!fs::exists(target_)) {
      if (::rename(staging_.c_str(), target_.c_str()) != 0) {
        throw SetupRefused("cannot make " + target_.string() + ": " + std::strerror(errno));
      }
      staging_.clear();
      return;
    }
    std::vector<fs::path> moved;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(staging_)) {
      const fs::path to = target_ / entry.path().filename();
      if (fs::exists(to) || ::rename(entry.path().c_str(), to.c_str()) != 0) {
        const std::string why = fs::exists(to) ? "it is already there" : std::strerror(errno);
        for (const fs::path& file : moved) fs::remove(file, error);
        throw SetupRefused("cannot put " + to.string() + " in place: " + why + "; nothing was changed");
      }
      moved.push_back(to);
    }
  }

 private:
  fs::path target_;
  fs::path staging_;
};

std::string start_hint(const fs::path& folder) {
  return "start it with: cd " + quoted(folder.string()) + " && tallypick\n";
}

// Where a rebuilt season comes from, for the messages: the files of its weeks, teams
// and schedule, and its first game.
struct RebuildSource {
  std::string weeks;
  std::string teams;
  std::string schedule;
  std::string first_game;
};

// What keeps a rebuilt schedule from going into a folder's season, or nothing.
std::optional<std::string> rebuild_conflict(const Season& held, const Season& built, const RebuildSource& source) {
  const League& a = held.league;
  const League& b = built.league;
  if (a.regular_weeks != b.regular_weeks || a.playoff_weeks != b.playoff_weeks) {
    return "the weeks differ: the folder's season has " + std::to_string(a.regular_weeks) + " regular and " +
           std::to_string(a.playoff_weeks) + " playoff weeks, " + source.weeks + " " + std::to_string(b.regular_weeks) +
           " and " + std::to_string(b.playoff_weeks);
  }
  // The label of a week not entered yet may be corrected.
  const int entered = std::min(static_cast<int>(held.LASTWEEK), a.weeks());
  for (int w = 1; w <= entered; ++w) {
    if (held.WEEKLABEL[w] != built.WEEKLABEL[w]) {
      return "the weeks differ: week " + std::to_string(w) + " is \"" + held.WEEKLABEL[w] + "\" in the folder, \"" +
             built.WEEKLABEL[w] + "\" in " + source.weeks;
    }
  }
  if (a != b) return "the league differs from the folder's (its teams or divisions)";
  for (int t = 1; t <= a.teams; ++t) {
    if (held.TEAMNAME[t] != built.TEAMNAME[t]) {
      return "team " + std::to_string(t) + " is " + held.TEAMNAME[t] + " in the folder, " + built.TEAMNAME[t] + " in " +
             source.teams;
    }
  }
  for (int w = 1; w <= entered; ++w) {
    for (int t = 1; t <= a.teams; ++t) {
      if (held.SCHED[t][w] != built.SCHED[t][w]) {
        return source.schedule + " changes week " + std::to_string(w) + ", already entered: the game of team " +
               std::to_string(t) + " (" + held.TEAMNAME[t] + ")";
      }
    }
  }
  return std::nullopt;
}

// A new schedule for a season folder with weeks entered: only YEAR.da2 is
// rewritten, in one step, under the folder's lock; the labels of weeks not entered
// are taken too. `source` names where it comes from. Under the lock,
// `check` may refuse the season rebuilt before anything is written, and `then` goes
// on with it once the schedule is written, saying what it did.
std::string rebuild_schedule(const std::optional<ShippedSeasons>& shipped, const SeasonFacts& built,
                             const fs::path& folder, const RebuildSource& source,
                             const std::function<void(const Season&)>& check = {},
                             const std::function<std::string(Season&)>& then = {}) {
  const std::string& year = built.season.league.year;
  const std::string held_year = season_year(folder);
  if (held_year != year) {
    throw SetupRefused(folder.string() + " holds the " + held_year + " season, but " + source.first_game + " is of " + year +
                       "; nothing was changed");
  }
  // As the program claims its folder, but only while the schedule is replaced.
  if (!season_folder_writable(folder, shipped)) {
    throw SetupRefused(folder.string() + " cannot be written; nothing was changed");
  }
  std::string problem;
  const FolderLock lock = lock_season_folder(folder, problem);
  if (!lock.held()) throw SetupRefused(problem + "; nothing was changed");
  Season season = load_season(folder);
  if (std::optional<std::string> conflict = rebuild_conflict(season, built.season, source)) {
    throw SetupRefused("cannot rebuild the schedule of " + folder.string() + ": " + *conflict + "; nothing was changed");
  }
  season.SCHED = built.season.SCHED;
  for (int w = whole(season.LASTWEEK) + 1; w <= season.league.weeks(); ++w) season.WEEKLABEL[w] = built.season.WEEKLABEL[w];
  if (check) check(season);
  const fs::path da2 = da2_path(folder, year);
  replace_file(da2, da2_text(season, built.texts, da2.string()), posix_file_steps());
  const int entered = whole(season.LASTWEEK);
  const std::string kept = "rewrote the schedule " + da2.string() + "; the " + std::to_string(entered) +
                           (entered == 1 ? " week" : " weeks") + " entered and the ratings are kept\n";
  return kept + (then ? then(season) : "");
}

}  // namespace

std::string make_new_folder(const std::optional<ShippedSeasons>& shipped, const std::string& year,
                            const fs::path& folder, std::optional<int> through) {
  if (!shipped) throw SetupRefused("the shipped seasons were not found beside the program");
  const std::optional<fs::path> da1 = shipped_file(*shipped, year, year + ".da1");
  const std::optional<fs::path> da2 = shipped_file(*shipped, year, year + ".da2");
  if (!da1 || !da2) throw SetupRefused("there is no shipped season " + year + " in " + shipped->folder.string());
  StagedFolder staged(folder);
  // The staged folder is gone when the command ends: a damaged file is named where it is shipped.
  ShippedCopies copies(staged.path());
  copies.add(*da1);
  copies.add(*da2);
  if (std::optional<fs::path> league = shipped_file(*shipped, year, league_file_name(year))) copies.add(*league);
  Season season = copies.named_as_shipped([&] { return load_season(staged.path()); });
  copies.add(shipped_form(shipped, form_image_file(season.league)));
  // A results.csv in data/ itself would be of no year.
  const std::optional<fs::path> results = shipped_file(*shipped, year, std::string(kResultsFile));
  if (results && results->parent_path() != shipped->folder) copies.add(*results);
  std::string done = "made " + staged.target().string() + " from the shipped " + year + " season";
  if (through) {
    const int weeks = season.league.weeks();
    if (*through < 1 || *through > weeks) {
      throw SetupRefused("--through " + std::to_string(*through) + ": the " + year + " season has weeks 1 to " +
                         std::to_string(weeks));
    }
    if (!results || results->parent_path() == shipped->folder) {
      throw SetupRefused("--through: no real results of " + year + " are shipped");
    }
    copies.named_as_shipped([&] {
      enter_real_weeks(season, staged.path(), *through, read_results(results->parent_path(), season), *results);
      return 0;
    });
    done += *through == 1 ? ", week 1 entered" : ", weeks 1 to " + std::to_string(*through) + " entered";
  }
  staged.put_in_place();
  return done + "\n" + start_hint(staged.target());
}

std::string build_folder(const std::optional<ShippedSeasons>& shipped, const fs::path& facts,
                         const std::optional<fs::path>& folder, const std::optional<fs::path>& from) {
  std::optional<Season> last;
  if (from && !is_folder(*from)) throw SetupRefused("--from " + from->string() + ": there is no such folder");
  if (from) last = load_season(*from);
  const SeasonFacts built = read_season_facts(facts, StrengthSource{true, last ? &*last : nullptr});
  const std::string& year = built.season.league.year;
  const fs::path target = plain_folder(folder.value_or(fs::path(year)));
  if (is_folder(target) && season_file_in(target)) return rebuild_schedule(shipped, built, target,
                            {"weeks.csv", "teams.csv", "schedule.csv", "the first game of " + (facts / "schedule.csv").string()});
  const fs::path form = shipped_form(shipped, form_image_file(built.season.league));
  StagedFolder staged(target);
  write_season_files(built, staged.path());
  copy_into(form, staged.path());
  load_season(staged.path());  // what was written must load, through the program's own reader
  staged.put_in_place();
  return "made " + staged.target().string() + ": the " + year + " season, " + std::to_string(built.season.league.teams) +
         " teams, " + std::to_string(built.season.league.weeks()) + " weeks\n" + start_hint(staged.target());
}

namespace {

// The years of the shipped seasons, oldest first.
std::vector<int> shipped_years(const ShippedSeasons& shipped) {
  std::vector<int> years;
  for (const fs::path& folder : {shipped.folder, shipped.folder / "seasons"}) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
      const std::string name = entry.path().filename().string();
      const bool year_named = name.size() == 4 && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (year_named && shipped_file(shipped, name, name + ".da1")) years.push_back(std::stoi(name));
    }
  }
  std::sort(years.begin(), years.end());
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
  loaded.season = load_season(shipped_file(shipped, name, name + ".da1")->parent_path(), loaded.texts);
  return loaded;
}

// The first game of weeks `first` to `last` without a result, as a message, or nothing.
std::optional<std::string> unplayed_game(const Season& season, const std::vector<Result>& results, int first, int last) {
  for (int week = first; week <= last; ++week) {
    for (const Game& game : games_of_week(season, week)) {
      if (result_of(results, week, game) == nullptr) {
        return "week " + std::to_string(week) + "'s game of " + season.TEAMNAME[game.visitor] + " at " +
               season.TEAMNAME[game.host] + " has no score";
      }
    }
  }
  return std::nullopt;
}

// The last week to enter: the one asked for, or the last played in full; refused
// when a game up to it has no score.
int week_to_enter(const ImportRequest& request, const ImportedSeason& imported, int entered) {
  const Season& season = imported.facts.season;
  if (!request.through && !request.through_latest) return entered;
  const int last = request.through_latest ? imported.last_complete_week : *request.through;
  if (last < 1 && request.through) {
    throw SetupRefused("--through " + std::to_string(last) + ": the " + season.league.year + " season has weeks 1 to " +
                       std::to_string(season.league.weeks()));
  }
  if (last > season.league.weeks()) {
    throw SetupRefused("--through " + std::to_string(last) + ": the " + season.league.year + " season has weeks 1 to " +
                       std::to_string(season.league.weeks()));
  }
  if (std::optional<std::string> unplayed = unplayed_game(season, imported.results, entered + 1, last)) {
    throw SetupRefused("--through " + std::to_string(last) + ": " + *unplayed + " in " + request.games_file.string() +
                       "; nothing was changed");
  }
  return std::max(last, entered);
}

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
  for (int t = 1; t <= season.league.teams; ++t) {
    const Strength strength = carried_strength(&last, season.TEAMNAME[t]);
    season.RATING[t] = strength.rating;
    season.HF[t] = strength.home_factor;
    season.VF[t] = strength.visitor_factor;
  }
  return imported;
}

// A season played through the file's scores to its last week played in full, in a
// scratch folder of its own.
Season played_through(const ImportedSeason& imported, const fs::path& scratch, const fs::path& games_file) {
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
  const int year = request.season.value_or(games.seasons.back());
  auto in_file = [&](int y) { return std::binary_search(games.seasons.begin(), games.seasons.end(), y); };
  if (!in_file(year)) {
    throw SetupRefused(request.games_file.string() + " holds no game of the " + std::to_string(year) + " season (it holds " +
                       std::to_string(games.seasons.front()) + " to " + std::to_string(games.seasons.back()) + ")");
  }
  const bool is_shipped = std::binary_search(shipped_list.begin(), shipped_list.end(), year);
  const int latest_shipped = shipped_list.back();
  const ShippedSeason league = load_shipped(*shipped, is_shipped ? year : latest_shipped);
  const std::string year_text = std::to_string(year);
  const fs::path target = plain_folder(request.folder.value_or(fs::path(year_text)));
  const std::string taken_from = "the " + year_text + " season of " + request.games_file.string();

  if (is_folder(target) && season_file_in(target)) {
    const ImportedSeason imported = imported_season(games, year, league.season, league.texts);
    const std::string games_name = request.games_file.filename().string();
    return rebuild_schedule(shipped, imported.facts, target,
                            {games_name, games_name, games_name, "the season taken from " + request.games_file.string()},
                            [&](const Season& season) { week_to_enter(request, imported, whole(season.LASTWEEK)); },
                            [&](Season& season) {
                              const int entered = whole(season.LASTWEEK);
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
  StagedFolder staged(target);
  ImportedSeason imported = imported_season(games, year, league.season, league.texts);
  if (from) {
    imported = carried_into(games, year, league, *from);
  } else if (!is_shipped) {
    const fs::path scratch = staged.path() / ".carried";
    const ShippedSeason oldest = load_shipped(*shipped, latest_shipped);
    Season last = played_through(imported_season(games, latest_shipped, oldest.season, oldest.texts), scratch,
                                 request.games_file);
    for (int y = latest_shipped + 1; y < year; ++y) {
      last = played_through(carried_into(games, y, league, last), scratch, request.games_file);
    }
    imported = carried_into(games, year, league, last);
  }
  const int last = week_to_enter(request, imported, 0);
  write_season_files(imported.facts, staged.path());
  copy_into(shipped_form(shipped, form_image_file(imported.facts.season.league)), staged.path());
  replace_file(staged.path() / kResultsFile, results_text(imported.results), posix_file_steps());
  Season season = load_season(staged.path());  // what was written must load, through the program's own reader
  enter_real_weeks(season, staged.path(), last, imported.results, request.games_file);
  staged.put_in_place();
  const League& shape = imported.facts.season.league;
  return "made " + staged.target().string() + ": " + taken_from + ", " + std::to_string(shape.teams) + " teams, " +
         std::to_string(shape.weeks()) + " weeks" + entered_text(1, last) + "\n" + notes_text(imported) +
         start_hint(staged.target());
}

}  // namespace tp
