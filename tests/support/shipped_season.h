#pragma once
// The seasons the project ships, laid out as a user's season folder holds them: the
// two season files, the league file when the league is not 1992's shape, and the
// score form the league needs. The key-stream fuzzer, the long-use test and the
// benchmarks start from them; header-only, since the fuzzer has no test support.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "season/form_image.h"
#include "season/league.h"
#include "season/season.h"
#include "season/season_file.h"

namespace tp::testing {

// Where a year's shipped files are: 1992's in data/ itself, every other year's in
// data/seasons/YEAR/ beside its facts.
inline std::filesystem::path shipped_season_folder(const std::filesystem::path& data, std::string_view year) {
  return year == kFirstSeasonYear ? data : data / "seasons" / std::string(year);
}

// The league of a shipped year: its league file, or 1992's shape without one.
inline League shipped_league(const std::filesystem::path& data, std::string_view year) {
  return league_in(shipped_season_folder(data, year), std::string(year));
}

// The shipped files a season folder of the year holds; the score form is the one
// its league needs. Throws FatalError when the league file cannot be read.
inline std::vector<std::filesystem::path> shipped_season_files(const std::filesystem::path& data,
                                                              std::string_view year) {
  const std::filesystem::path from = shipped_season_folder(data, year);
  std::vector<std::filesystem::path> files = {da1_path(from, year), da2_path(from, year)};
  std::error_code error;
  if (std::filesystem::exists(from / league_file_name(year), error)) files.push_back(from / league_file_name(year));
  files.push_back(data / form_image_file(shipped_league(data, year)));
  return files;
}

// The shipped files of the year copied into a folder, over what it held of them.
inline void copy_shipped_season(const std::filesystem::path& data, std::string_view year,
                                const std::filesystem::path& folder) {
  for (const std::filesystem::path& file : shipped_season_files(data, year)) {
    std::filesystem::copy_file(file, folder / file.filename(), std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace tp::testing
