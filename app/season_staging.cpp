/*
 * Finds and copies shipped files, stages a new season folder beside its target, and replaces the
 * schedule of a folder in use. A StagedFolder checks its target and makes a hidden folder; the
 * caller fills path() and then calls put_in_place, and the destructor clears away what is left.
 * rebuild_schedule works on the folder itself instead: it takes the lock, loads the season,
 * compares it with the built one and only then replaces the one file. Refusals are thrown as
 * SetupRefused.
 */
#include "app/season_staging.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "season/fatal_error.h"
#include "season/numbers.h"
#include "season/safe_save.h"
#include "season/season_file.h"

namespace tp {

namespace fs = std::filesystem;

namespace {

// The error_code form gives false for a path that is missing or cannot be looked at, where the
// other form may throw.
bool is_file(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// What keeps a rebuilt schedule from going into a folder's season, or nothing.
std::optional<std::string> rebuild_conflict(const Season& held, const Season& built, const RebuildSource& source) {
  // The numbers of weeks are compared first, because the loops below use the held season's counts
  // to index both seasons.
  const League& a = held.league;
  const League& b = built.league;
  if (a.regular_weeks != b.regular_weeks || a.playoff_weeks != b.playoff_weeks) {
    return "the weeks differ: the folder's season has " + std::to_string(a.regular_weeks) + " regular and " +
           std::to_string(a.playoff_weeks) + " playoff weeks, " + source.weeks + " " + std::to_string(b.regular_weeks) +
           " and " + std::to_string(b.playoff_weeks);
  }
  // The label of a week not entered yet may be corrected.
  const int entered = std::min(held.last_week, a.weeks());
  for (int w = 1; w <= entered; ++w) {
    if (held.week_label[w] != built.week_label[w]) {
      return "the weeks differ: week " + std::to_string(w) + " is \"" + held.week_label[w] + "\" in the folder, \"" +
             built.week_label[w] + "\" in " + source.weeks;
    }
  }
  if (a != b) return "the league differs from the folder's (its teams or divisions)";
  for (int t = 1; t <= a.teams; ++t) {
    if (held.team_name[t] != built.team_name[t]) {
      return "team " + std::to_string(t) + " is " + held.team_name[t] + " in the folder, " + built.team_name[t] + " in " +
             source.teams;
    }
  }
  // Entries are compared with their sign, which tells host from visitor, so swapping the host of
  // an entered game counts as a change too.
  for (int w = 1; w <= entered; ++w) {
    for (int t = 1; t <= a.teams; ++t) {
      if (held.schedule[t][w] != built.schedule[t][w]) {
        return source.schedule + " changes week " + std::to_string(w) + ", already entered: the game of team " +
               std::to_string(t) + " (" + held.team_name[t] + ")";
      }
    }
  }
  return std::nullopt;
}

}  // namespace

bool is_folder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// "seasons/1993/" becomes "seasons/1993". With the slash left on, parent_path() would give the
// folder itself, and the staging folder would be sought inside its own target.
fs::path plain_folder(const fs::path& folder) {
  fs::path normal = folder.lexically_normal();
  if (normal.filename().empty() && normal.has_parent_path()) normal = normal.parent_path();
  return normal;
}

std::optional<std::string> season_file_in(const fs::path& folder) {
  const std::vector<fs::path> files = season_files_in(folder);
  if (files.empty()) return std::nullopt;
  return files.front().string();
}

// The first match wins. With data as the shipped folder, 1992.da1 is looked for in data/1992, then
// data/seasons/1992, then data; callers compare the parent path with the shipped folder to tell
// the last case apart.
std::optional<fs::path> shipped_file(const ShippedSeasons& shipped, const std::string& year, const std::string& name) {
  for (const fs::path& folder : {shipped.folder / year, shipped.folder / "seasons" / year, shipped.folder}) {
    if (is_file(folder / name)) return folder / name;
  }
  return std::nullopt;
}

fs::path shipped_form(const std::optional<ShippedSeasons>& shipped, std::string_view name) {
  if (!shipped) throw SetupRefused("the score form " + std::string(name) + " was not found: no shipped seasons beside the program");
  if (is_file(shipped->folder / name)) return shipped->folder / name;
  std::vector<fs::path> years;
  std::error_code error;
  // Directory order is unspecified, so the entries are sorted to make the same copy win each time.
  // A folder that cannot be opened gives no entries and ends in the refusal below.
  for (const auto& entry : fs::directory_iterator(shipped->folder, error)) years.push_back(entry.path());
  std::sort(years.begin(), years.end());
  for (const fs::path& year : years) {
    if (is_file(year / name)) return year / name;
  }
  throw SetupRefused("the score form " + std::string(name) + " is not in the shipped seasons (" +
                     shipped->folder.string() + ")");
}

// copy_file is given no overwrite option, so a file of that name already in the folder is an error
// and is not replaced.
void copy_into(const fs::path& file, const fs::path& folder) {
  std::error_code error;
  fs::copy_file(file, folder / file.filename(), error);
  if (error) throw FatalError(FatalError::Kind::SystemError, folder / file.filename(), "cannot be written: " + error.message());
}

// A constructor that throws gets no destructor call, so the checks on the target all come before
// mkdtemp makes something that would need removing.
StagedFolder::StagedFolder(const fs::path& target) : target_(plain_folder(target)) {
  if (fs::exists(target_) && !is_folder(target_)) throw SetupRefused(target_.string() + " is not a folder");
  if (is_folder(target_)) {
    if (std::optional<std::string> file = season_file_in(target_)) {
      throw SetupRefused(target_.string() + " already holds a season (" + *file + "); nothing was changed");
    }
    if (access(target_.c_str(), W_OK) != 0) {
      throw SetupRefused("cannot write in " + target_.string() + ": " + std::strerror(errno));
    }
  }
  // A bare name such as "1993" has no parent path and is made in the current folder. Staging
  // beside the target matters because rename cannot cross file systems.
  const fs::path parent = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
  if (!is_folder(parent)) throw SetupRefused("cannot make " + target_.string() + ": there is no folder " + parent.string());
  // mkdtemp overwrites the six X characters in this string, which is then the name of the folder
  // made.
  std::string pattern = (parent / ".tallypick-new-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw SetupRefused("cannot make a folder in " + parent.string() + ": " + std::strerror(errno));
  }
  // From here the destructor has a folder to remove. The mask can be read only by setting it, so
  // it is set to 0 and put back at once; a mask of 022 gives mode 0755.
  staging_ = pattern;
  // mkdtemp makes the folder for its owner alone; a season folder is made as any other.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::chmod(staging_.c_str(), 0777 & ~mask);
}

// Also removes the emptied staging folder after files were moved one by one. Errors are dropped,
// since a destructor must not throw.
StagedFolder::~StagedFolder() {
  std::error_code error;
  if (!staging_.empty()) fs::remove_all(staging_, error);
}

void StagedFolder::put_in_place() {
  if (!fs::exists(target_)) {
    if (::rename(staging_.c_str(), target_.c_str()) != 0) {
      throw SetupRefused("cannot make " + target_.string() + ": " + std::strerror(errno));
    }
    // The folder now lives under the target's name; an empty path tells the destructor that
    // nothing is left to remove.
    staging_.clear();
    return;
  }
  std::vector<fs::path> moved;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(staging_)) {
    const fs::path to = target_ / entry.path().filename();
    // rename would silently replace a file of the same name, so its presence is tested first.
    if (fs::exists(to) || ::rename(entry.path().c_str(), to.c_str()) != 0) {
      const std::string why = fs::exists(to) ? "it is already there" : std::strerror(errno);
      // Only files moved by this call are taken out again; those not yet moved go with the staging
      // folder.
      for (const fs::path& file : moved) fs::remove(file, error);
      throw SetupRefused("cannot put " + to.string() + " in place: " + why + "; nothing was changed");
    }
    moved.push_back(to);
  }
}


// tp_import_games cuts this exact text off the end of a message, so callers should keep it last.
std::string start_hint(const fs::path& folder) {
  return "start it with: cd " + quoted(folder.string()) + " && tallypick\n";
}

std::string rebuild_schedule(const std::optional<ShippedSeasons>& shipped, const SeasonFacts& built,
                             const fs::path& folder, const RebuildSource& source,
                             const std::function<void(const Season&)>& check,
                             const std::function<std::string(Season&)>& then) {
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
  // Held until the function returns, so it covers check, the write and then. The season is loaded
  // after it is taken, so that what is compared is what gets replaced.
  const FolderLock lock = lock_season_folder(folder, problem);
  if (!lock.held()) throw SetupRefused(problem + "; nothing was changed");
  Season season = load_season(folder);
  if (std::optional<std::string> conflict = rebuild_conflict(season, built.season, source)) {
    throw SetupRefused("cannot rebuild the schedule of " + folder.string() + ": " + *conflict + "; nothing was changed");
  }
  // The whole table can be taken over, since rebuild_conflict found the games of the entered weeks
  // equal. Labels follow from the first open week: with 5 of 21 weeks entered, 6 to 21.
  season.schedule = built.season.schedule;
  for (int w = season.last_week + 1; w <= season.league.weeks(); ++w) season.week_label[w] = built.season.week_label[w];
  if (check) check(season);
  const fs::path da2 = da2_path(folder, year);
  replace_file(da2, da2_text(season, built.texts, da2.string()), posix_file_steps());
  // The count is put into the message before then runs, because then may change the season.
  const int entered = season.last_week;
  const std::string kept = "rewrote the schedule " + da2.string() + "; the " + std::to_string(entered) +
                           (entered == 1 ? " week" : " weeks") + " entered and the ratings are kept\n";
  return kept + (then ? then(season) : "");
}

}  // namespace tp
