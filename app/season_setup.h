#pragma once
// Season folders made from the command line, without a terminal: a working copy of
// a shipped season (--new, with its first weeks entered from the real results by
// --through), and a season built from its facts in CSV form (--build).
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/season_folder.h"

namespace tp {

// Why a folder could not be made; nothing of it is left on disk. (FatalError, naming
// a file, is thrown as well.)
struct SetupRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The shipped season of `year` copied into `folder` (a new folder, or one without a
// season in it): its two season files, its league file if it has one, the score
// form its league needs and its real results (results.csv) where they are shipped.
// With `through`, weeks 1 to that week are entered from those results, each stored
// and closed as the score form stores and closes it. Returns what to tell the user.
std::string make_new_folder(const std::optional<ShippedSeasons>& shipped, const std::string& year,
                            const std::filesystem::path& folder, std::optional<int> through);

// A season built from teams.csv, weeks.csv and schedule.csv of `facts` into
// `folder` (nothing: a folder named after its year in the current one), with the
// score form it needs. Ratings and factors left out of teams.csv come from last
// season's folder `from`, else 20, 0 and 0. A folder already holding that season
// has only its schedule file rewritten, its entered weeks and ratings kept; refused
// when its league, teams or weeks differ or a game of an entered week would change.
std::string build_folder(const std::optional<ShippedSeasons>& shipped, const std::filesystem::path& facts,
                         const std::optional<std::filesystem::path>& folder,
                         const std::optional<std::filesystem::path>& from);

// A season taken from the public games file into `folder` (nothing: ./YEAR): the
// season `season` of the file (nothing: its latest), in the league of the shipped
// season of that year or else the latest shipped one, with the score form it needs
// and its scores as results.csv. Ratings and factors are the shipped season's for a
// season the program ships; for a later one they come from last season's folder
// `from`, or else are carried from the latest shipped season through every season
// between, each played through the file's scores. `through` enters weeks 1 to
// that week, `through_latest` every week up to the last one played in full. A
// folder already holding that season has its schedule rebuilt as build_folder
// rebuilds it, its results.csv replaced and the weeks played since entered.
struct ImportRequest {
  std::filesystem::path games_file;
  std::optional<std::filesystem::path> folder;
  std::optional<int> season;
  std::optional<int> through;
  bool through_latest = false;
  std::optional<std::filesystem::path> from;
};
std::string import_folder(const std::optional<ShippedSeasons>& shipped, const ImportRequest& request);

}  // namespace tp
