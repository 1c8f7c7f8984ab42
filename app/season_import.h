#pragma once
// A season folder from the public games file (--import), made and kept up to date.
#include <filesystem>
#include <optional>
#include <string>

#include "app/season_folder.h"
#include "app/season_staging.h"

namespace tp {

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
