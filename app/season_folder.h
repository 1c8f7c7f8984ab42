#pragma once
// Where the program finds its seasons: the shipped ones, found from where the
// program itself is, and the season folder it is started in, claimed for the run.
#include <filesystem>
#include <optional>
#include <string>

namespace tp {

// The folder of the shipped seasons: installed, a folder per year inside; in a
// build tree, the project's data/.
struct ShippedSeasons {
  std::filesystem::path folder;
  bool build_tree;  // a program in its build tree, using the project's data/
};

// Found from the program's own path, so nothing of the machine it was built on is
// compiled in: an installed program uses ../share/tallypick/seasons/ beside its
// bin/; a program in a CMake build tree uses data/ of the project the build tree
// was made from. Nothing when neither is there.
std::optional<ShippedSeasons> find_shipped_seasons(const std::filesystem::path& program);
// The path of the running program (/proc/self/exe), or nothing.
std::optional<std::filesystem::path> running_program();

// What a missing season file adds to its message: the folder looked in, and the
// command that makes a season folder there from the shipped copy.
std::string missing_season_hint(const std::filesystem::path& folder, const std::optional<ShippedSeasons>& shipped);

// A path quoted for the shell: as it is when it holds nothing the shell would read.
std::string quoted(const std::string& text);

// How the program may use the folder it was started in.
enum class FolderUse {
  Season,   // read and written, locked for this program alone until it ends
  Browse,   // cannot be written (or is the shipped seasons' folder): shown only, nothing written
  Refused,  // locked by another copy of the program, or the lock cannot be made
};
struct ClaimedFolder {
  FolderUse use;
  std::string problem;  // why it was refused
};
// Whether the program may write in the folder: it can, and it is not the shipped seasons'.
bool season_folder_writable(const std::filesystem::path& folder, const std::optional<ShippedSeasons>& shipped);

// The lock of a season folder (its file .tallypick.lock), held until the object goes.
class FolderLock {
 public:
  explicit FolderLock(int fd) : fd_(fd) {}
  FolderLock(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();
  bool held() const { return fd_ >= 0; }
  // Held until the process ends.
  void keep() { fd_ = -1; }

 private:
  int fd_;
};
// Takes the folder's lock; one not held has `problem` set: another copy of the
// program holds it, or it cannot be made.
FolderLock lock_season_folder(const std::filesystem::path& folder, std::string& problem);

// Claims `folder` for the run. The lock, once taken, is held until the process ends;
// its file stays in the folder.
ClaimedFolder claim_season_folder(const std::filesystem::path& folder, const std::optional<ShippedSeasons>& shipped);

}  // namespace tp
