#include "season/season_file.h"

#include "console/backend.h"

namespace tp {
std::filesystem::path da1_path(const std::filesystem::path& folder) { return folder / (std::string(SEASON) + ".da1"); }
std::filesystem::path da2_path(const std::filesystem::path& folder) { return folder / (std::string(SEASON) + ".da2"); }
Season load_season(const std::filesystem::path& folder) {
  throw FatalError(da1_path(folder).string() + ": File not found");
}
void save_season(const Season&, const std::filesystem::path&) {}
}  // namespace tp
