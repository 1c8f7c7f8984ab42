/*
 * Finds the shipped seasons from the path of the running program and claims the folder the user
 * plays in. The path from running_program goes to find_shipped_seasons, whose result shapes the
 * missing-season hint and keeps the shipped folder from being written. claim_season_folder tests
 * for writing first and takes the lock just for a writable folder. Questions to the file system
 * use error codes, so a path that cannot be read gives a plain answer instead of an exception.
 */
#include "app/season_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string_view>

namespace tp {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLockFile = ".tallypick.lock";
constexpr std::string_view kSourceDirEntry = "CMAKE_HOME_DIRECTORY:INTERNAL=";

bool is_folder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// The source folder a CMake build folder was made from, read from its cache.
std::optional<fs::path> source_of_build_tree(const fs::path& build) {
  // A cache that cannot be opened makes the first getline fail, so a folder without one gives
  // nothing, like a cache without the entry.
  std::ifstream cache(build / "CMakeCache.txt");
  std::string line;
  while (std::getline(cache, line)) {
    if (line.starts_with(kSourceDirEntry)) return fs::path(line.substr(kSourceDirEntry.size()));
  }
  return std::nullopt;
}

// A path as the user would name it, with the folder's own form where it exists.
std::string shown(const fs::path& path) {
  std::error_code error;
  fs::path canonical = fs::weakly_canonical(path, error);
  return (error ? path : canonical).string();
}

bool inside(const fs::path& path, const fs::path& folder) {
  std::error_code error;
  fs::path a = fs::weakly_canonical(path, error);
  if (error) return false;
  fs::path b = fs::weakly_canonical(folder, error);
  if (error) return false;
  // Compares whole path components, so /a/bc is not inside /a/b although the text begins alike.
  // Reaching the end of b means that every part of the folder matched; a folder therefore counts
  // as inside itself.
  auto [end_b, end_a] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
  return end_b == b.end();
}

}  // namespace

std::string quoted(const std::string& text) {
  if (!text.empty() && text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+") ==
                           std::string::npos) {
    return text;
  }
  std::string out = "'";
  // A single quote cannot stand within single quotes, so it closes the text, adds an escaped quote
  // and opens the text again: it's becomes 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::optional<fs::path> running_program() {
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  return program;
}

std::optional<ShippedSeasons> find_shipped_seasons(const fs::path& program) {
  const fs::path bin = program.parent_path();
  // /usr/bin/tallypick leads to /usr/share/tallypick/seasons. This place is tried first, the build
  // tree after it.
  const fs::path installed = bin.parent_path() / "share" / "tallypick" / "seasons";
  if (is_folder(installed)) return ShippedSeasons{installed.lexically_normal(), false};
  if (std::optional<fs::path> source = source_of_build_tree(bin)) {
    const fs::path data = *source / "data";
    if (is_folder(data)) return ShippedSeasons{data, true};
  }
  return std::nullopt;
}

std::string missing_season_hint(const fs::path& folder, const std::optional<ShippedSeasons>& shipped) {
  std::string hint = "the season is read from the current folder (" + shown(folder) + ")";
  if (!shipped) return hint + "; the shipped seasons were not found beside the program";
  if (shipped->build_tree) {
    return hint + "; in the project, `make run` makes a season folder from the shipped 1992 season and starts it";
  }
  return hint + "; make it a season folder with: cp " + quoted((shipped->folder / "1992").string()) + "/* " +
         quoted(shown(folder));
}

// The emptied object holds -1, so the descriptor is closed by one destructor and not by two.
FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);
}

FolderLock lock_season_folder(const fs::path& folder, std::string& problem) {
  const fs::path lock = folder / kLockFile;
  int fd = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    problem = "cannot create the lock file " + std::string(kLockFile) + " in " + shown(folder) + ": " + std::strerror(errno);
    return FolderLock(-1);
  }
  // The lock hangs on the open descriptor, not on the file being there, so a file left by an
  // earlier run blocks nobody. LOCK_NB makes a second copy fail at once instead of waiting.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    problem = errno == EWOULDBLOCK ? "TallyPick is already running in the folder " + shown(folder) +
                                         "; leave that one first (one program per season folder)"
                                   : "cannot lock " + std::string(kLockFile) + " in " + shown(folder) + ": " +
                                         std::strerror(errno);
    close(fd);
    return FolderLock(-1);
  }
  return FolderLock(fd);
}

bool season_folder_writable(const fs::path& folder, const std::optional<ShippedSeasons>& shipped) {
  // The shipped seasons never change, even for a user who could write them.
  if (shipped && inside(folder, shipped->folder)) return false;
  return access(folder.c_str(), W_OK) == 0;
}

ClaimedFolder claim_season_folder(const fs::path& folder, const std::optional<ShippedSeasons>& shipped) {
  // Browsing takes no lock, so several copies may show the same folder at once.
  if (!season_folder_writable(folder, shipped)) return {FolderUse::Browse, ""};
  std::string problem;
  FolderLock lock = lock_season_folder(folder, problem);
  if (!lock.held()) return {FolderUse::Refused, problem};
  // Without this the local object would close the descriptor on return and give the lock up.
  lock.keep();  // the descriptor stays open until the process ends
  return {FolderUse::Season, ""};
}

}  // namespace tp
