// The Debian package carries the project's version: debian/changelog and CMake's
// project() agree.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "support/fixtures.h"

namespace tp {
namespace {

std::string first_match(const std::string& text, const std::regex& pattern) {
  std::smatch match;
  return std::regex_search(text, match, pattern) ? match[1].str() : "";
}

TEST(Package, ChangelogAndProjectHaveOneVersion) {
  const std::filesystem::path source = TALLYPICK_SOURCE_DIR;
  const std::string project = first_match(testing::file_bytes(source / "CMakeLists.txt"),
                                          std::regex(R"(project\(tallypick VERSION ([0-9.]+))"));
  const std::string changelog = first_match(testing::file_bytes(source / "debian" / "changelog"),
                                            std::regex(R"(^tallypick \(([^)]+)\))"));
  ASSERT_FALSE(project.empty()) << "no version in project()";
  ASSERT_FALSE(changelog.empty()) << "no version in debian/changelog";
  EXPECT_EQ(changelog, project);
  EXPECT_EQ(project, TALLYPICK_PROJECT_VERSION);  // the version this build was made with
}

}  // namespace
}  // namespace tp
