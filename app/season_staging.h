#pragma once
// The pieces the commands that make season folders share: the shipped files they
// copy, the hidden folder a new season folder is made in, and the rebuild of a
// season folder's schedule.
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/season_folder.h"
#include "season/facts.h"

namespace tp {

// Why a folder could not be made; nothing of it is left on disk. (FatalError, naming
// a file, is thrown as well.)
struct SetupRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

bool is_folder(const std::filesystem::path& path);
// A folder named without a trailing slash, so that its parent is the folder it is in.
std::filesystem::path plain_folder(const std::filesystem::path& folder);
// The first YEAR.da1 or YEAR.da2 in a folder, or nothing.
std::optional<std::string> season_file_in(const std::filesystem::path& folder);

// Where a shipped file of a year is: installed, in the year's folder; in the
// project's data/, in seasons/YEAR/ or (1992's files and the forms) in data/ itself.
std::optional<std::filesystem::path> shipped_file(const ShippedSeasons& shipped, const std::string& year,
                                                  const std::string& name);
// A score form image: in data/ of the project, or in any installed year's folder.
std::filesystem::path shipped_form(const std::optional<ShippedSeasons>& shipped, std::string_view name);
// A copy of `file` in `folder`, under its own name.
void copy_into(const std::filesystem::path& file, const std::filesystem::path& folder);

// A new season folder made in a hidden folder beside its target and put in place
// only once complete; whatever is not put in place is removed.
class StagedFolder {
 public:
  explicit StagedFolder(const std::filesystem::path& target);
  StagedFolder(const StagedFolder&) = delete;
  StagedFolder& operator=(const StagedFolder&) = delete;
  ~StagedFolder();

  const std::filesystem::path& path() const { return staging_; }
  const std::filesystem::path& target() const { return target_; }

  // A new target is the staged folder renamed; an existing one (without a season)
  // takes its files one by one, and loses them again if one cannot be moved.
  void put_in_place();

 private:
  std::filesystem::path target_;
  std::filesystem::path staging_;
};

// How to start the program on a folder made.
std::string start_hint(const std::filesystem::path& folder);

// Where a rebuilt season comes from, for the messages: the files of its weeks, teams
// and schedule, and its first game.
struct RebuildSource {
  std::string weeks;
  std::string teams;
  std::string schedule;
  std::string first_game;
};
// A new schedule for a season folder with weeks entered: only YEAR.da2 is
// rewritten, in one step, under the folder's lock; the labels of weeks not entered
// are taken too. Refused, changing nothing, when the folder holds another season,
// its weeks, league or team names differ or a game or label of an entered week
// would change. Under the lock, `check` may refuse the season rebuilt before
// anything is written, and `then` goes on with it once the schedule is written,
// saying what it did.
std::string rebuild_schedule(const std::optional<ShippedSeasons>& shipped, const SeasonFacts& built,
                             const std::filesystem::path& folder, const RebuildSource& source,
                             const std::function<void(const Season&)>& check = {},
                             const std::function<std::string(Season&)>& then = {});

}  // namespace tp
