#pragma once
// The two season files: 1992.da1 (what changes) and 1992.da2 (what is fixed).
#include <filesystem>
#include <string>

#include "season/season.h"

namespace tp {

std::filesystem::path da1_path(const std::filesystem::path& folder);
std::filesystem::path da2_path(const std::filesystem::path& folder);

// Reads both files of the folder into a season. Throws FatalError naming the file
// (and the item) when a file is missing, ends early or holds something unreadable.
Season load_season(const std::filesystem::path& folder);
// Rewrites the .da1 file. Throws FatalError naming the file when it cannot be
// written; the previous file is then left as it was.
void save_season(const Season& season, const std::filesystem::path& folder);

}  // namespace tp
