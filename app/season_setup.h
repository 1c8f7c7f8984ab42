#pragma once
// Season folders made from the command line, without a terminal: a working copy of
// a shipped season (--new, with its first weeks entered from the real results by
// --through), and a season built from its facts in CSV form (--build).
#include <filesystem>
#include <optional>
#include <string>

#include "app/season_folder.h"
#include "app/season_staging.h"

namespace tp {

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

}  // namespace tp
