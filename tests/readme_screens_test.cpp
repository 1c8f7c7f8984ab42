// The README shows screens as the program draws them; readme_screens keeps them so.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/fixtures.h"

namespace fs = std::filesystem;

namespace {

fs::path tool() { return fs::path(TALLYPICK_BINARY_DIR) / "readme_screens"; }
fs::path readme() { return fs::path(TALLYPICK_SOURCE_DIR) / "README.md"; }

// The tool's exit status with these arguments (the season from the shipped data/).
int run_tool(const std::string& arguments) {
  // The shell that std::system starts splits its command at blanks, so the single quotes keep each
  // path one argument.
  std::string command = "'" + tool().string() + "' " + arguments + " --data '" +
                        tp::testing::shipped_data().string() + "'";
  int status = std::system(command.c_str());
  // std::system gives a wait status, so an exit code of 1 has to be unpacked with WEXITSTATUS. An
  // end by a signal becomes -1, which is neither the 0 nor the 1 that the tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using tp::testing::file_bytes;
using tp::testing::write_file;

// The lines of every ```text block between the screen markers.
std::vector<std::vector<std::string>> screen_blocks(const std::string& text) {
  std::vector<std::vector<std::string>> blocks;
  size_t begin = text.find("<!-- screens:begin -->");
  size_t end = text.find("<!-- screens:end -->");
  // With a marker missing there are no blocks, so the count of nine below fails and substr is
  // never given npos.
  if (begin == std::string::npos || end == std::string::npos) return blocks;
  std::istringstream lines(text.substr(begin, end - begin));
  std::string line;
  bool inside = false;
  while (std::getline(lines, line)) {
    if (!inside && line == "```text") {
      inside = true;
      // The opening fence starts the block, so even an empty one is counted; the fence lines
      // themselves are not kept.
      blocks.emplace_back();
    } else if (inside && line == "```") {
      inside = false;
    } else if (inside) {
      blocks.back().push_back(line);
    }
  }
  return blocks;
}

size_t characters(const std::string& utf8) {
  size_t count = 0;
  // In UTF-8 every byte of a character after its first is 10xxxxxx. Counting the others counts
  // characters: the three bytes e2 96 92 add one.
  for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
  return count;
}

class ReadmeScreens : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(fs::exists(tool())) << tool() << " is built with the program"; }
};

TEST_F(ReadmeScreens, MatchWhatTheProgramShows) {
  EXPECT_EQ(run_tool("--check '" + readme().string() + "'"), 0)
      << "run build/readme_screens --update README.md and commit the result";
}

TEST_F(ReadmeScreens, AreNineFullScreensOfEightyColumns) {
  // Four of the 1992 season, five of a league of 32 teams.
  auto blocks = screen_blocks(file_bytes(readme()));
  ASSERT_EQ(blocks.size(), 9u);
  for (const auto& block : blocks) {
    EXPECT_EQ(block.size(), 25u);
    for (const std::string& line : block) {
      // Rows end without trailing blanks, so one may be shorter than the screen's 80 columns but
      // not longer.
      EXPECT_LE(characters(line), 80u) << line;
      EXPECT_TRUE(line.empty() || line.back() != ' ') << "trailing blanks: '" << line << "'";
    }
  }
}

TEST_F(ReadmeScreens, CheckCatchesAChangedScreenAndUpdateRepairsIt) {
  tp::testing::TempFolder folder;
  const fs::path copy = folder.path() / "README.md";
  const std::string original = file_bytes(readme());
  std::string changed = original;
  // The search starts at the marker, so that the same words in the prose above the screens are not
  // the ones changed.
  size_t at = changed.find("BY COMPUTER RATING", changed.find("<!-- screens:begin -->"));
  ASSERT_NE(at, std::string::npos);
  // 18 is the length of "BY COMPUTER RATING"; the text put in its place is one character longer.
  changed.replace(at, 18, "BY COMPUTER RANKING");
  write_file(copy, changed);

  EXPECT_EQ(run_tool("--check '" + copy.string() + "'"), 1);
  EXPECT_EQ(run_tool("--update '" + copy.string() + "'"), 0);
  EXPECT_EQ(file_bytes(copy), original) << "only the screens section is rewritten";
  EXPECT_EQ(run_tool("--check '" + copy.string() + "'"), 0);
}

TEST_F(ReadmeScreens, RefuseAReadmeWithoutTheMarkers) {
  tp::testing::TempFolder folder;
  const fs::path copy = folder.path() / "README.md";
  write_file(copy, "# TallyPick\n\nNo screens here.\n");
  EXPECT_EQ(run_tool("--check '" + copy.string() + "'"), 1);
  EXPECT_EQ(run_tool("--update '" + copy.string() + "'"), 1);
  // A refused update must leave the file byte for byte as it was.
  EXPECT_EQ(file_bytes(copy), "# TallyPick\n\nNo screens here.\n");
}

}  // namespace
