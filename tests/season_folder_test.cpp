// Where the program finds the shipped seasons, what it says when a season is
// missing, and how it claims the folder it is started in.
#include "app/season_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/fixtures.h"

namespace tp {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::write_file;

fs::path made_folder(const fs::path& path) {
  fs::create_directories(path);
  return path;
}

TEST(ShippedSeasons, FoundFromWhereTheProgramIs) {
  TempFolder root;
  // An installed program: prefix/bin/tallypick with prefix/share/tallypick/seasons/.
  const fs::path prefix = root.path() / "prefix";
  made_folder(prefix / "bin");
  const fs::path installed = made_folder(prefix / "share" / "tallypick" / "seasons");
  // A build tree: its cache names the project, whose data/ is used.
  const fs::path project = root.path() / "project";
  const fs::path project_seasons = made_folder(project / "data");
  const fs::path build = made_folder(root.path() / "elsewhere" / "build");
  write_file(build / "CMakeCache.txt", "# a cache\nCMAKE_HOME_DIRECTORY:INTERNAL=" + project.string() + "\nX:BOOL=ON\n");
  // A build tree whose project has no seasons, and a program on its own.
  const fs::path bare = made_folder(root.path() / "bare");
  write_file(bare / "CMakeCache.txt", "CMAKE_HOME_DIRECTORY:INTERNAL=" + (root.path() / "nowhere").string() + "\n");
  const fs::path alone = made_folder(root.path() / "alone");

  struct Case {
    fs::path program;
    std::optional<fs::path> seasons;
    bool build_tree;
  };
  for (const Case& c : {Case{prefix / "bin" / "tallypick", installed, false},
                        {build / "tallypick", project_seasons, true},
                        {bare / "tallypick", std::nullopt, false},
                        {alone / "tallypick", std::nullopt, false}}) {
    std::optional<ShippedSeasons> found = find_shipped_seasons(c.program);
    ASSERT_EQ(found.has_value(), c.seasons.has_value()) << c.program;
    if (!found) continue;
    EXPECT_EQ(found->folder, *c.seasons) << c.program;
    EXPECT_EQ(found->build_tree, c.build_tree) << c.program;
  }
}

TEST(ShippedSeasons, TheHintNamesTheFolderAndTheCommandThatMakesASeasonThere) {
  TempFolder root;
  const fs::path folder = made_folder(root.path() / "my season");
  const std::string shown = fs::canonical(folder).string();
  struct Case {
    std::optional<ShippedSeasons> shipped;
    std::string ending;
  };
  for (const Case& c : {
           Case{ShippedSeasons{"/usr/share/tallypick/seasons", false},
                "; make it a season folder with: cp /usr/share/tallypick/seasons/1992/* '" + shown + "'"},
           {ShippedSeasons{"/src/data", true},
            "; in the project, `make run` makes a season folder from the shipped 1992 season and starts it"},
           {std::nullopt, "; the shipped seasons were not found beside the program"},
       }) {
    EXPECT_EQ(missing_season_hint(folder, c.shipped),
              "the season is read from the current folder (" + shown + ")" + c.ending);
  }
}

TEST(SeasonFolder, AWritableFolderIsLockedForOneProgram) {
  SKIP_IN_THE_WEB_BUILD("emscripten's flock locks nothing: a page is one program alone");
  TempFolder folder;
  ClaimedFolder first = claim_season_folder(folder.path(), std::nullopt);
  EXPECT_EQ(first.use, FolderUse::Season);
  EXPECT_TRUE(fs::exists(folder.path() / ".tallypick.lock"));
  // The lock is held by an open file of this process: a second claim conflicts with it.
  ClaimedFolder second = claim_season_folder(folder.path(), std::nullopt);
  EXPECT_EQ(second.use, FolderUse::Refused);
  EXPECT_NE(second.problem.find("TallyPick is already running in the folder " + fs::canonical(folder.path()).string()),
            std::string::npos)
      << second.problem;
}

TEST(SeasonFolder, TheShippedSeasonsAreOnlyBrowsedWhoeverStartsThere) {
  TempFolder root;
  const fs::path seasons = made_folder(root.path() / "seasons");
  const fs::path year = made_folder(seasons / "1992");
  for (const fs::path& folder : {seasons, year}) {
    EXPECT_EQ(claim_season_folder(folder, ShippedSeasons{seasons, false}).use, FolderUse::Browse) << folder;
    EXPECT_FALSE(fs::exists(folder / ".tallypick.lock")) << folder;
  }
  // A folder that only shares the start of the name is a season folder like any other.
  const fs::path beside = made_folder(root.path() / "seasons-mine");
  EXPECT_EQ(claim_season_folder(beside, ShippedSeasons{seasons, false}).use, FolderUse::Season);
}

TEST(SeasonFolder, AFolderThatCannotBeWrittenIsBrowsedWithoutALock) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes any folder; the end-to-end test runs this as another user";
  TempFolder root;
  const fs::path folder = made_folder(root.path() / "read-only");
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(claim_season_folder(folder, std::nullopt).use, FolderUse::Browse);
  EXPECT_FALSE(fs::exists(folder / ".tallypick.lock"));
  fs::permissions(folder, fs::perms::owner_all);
}

}  // namespace
}  // namespace tp
