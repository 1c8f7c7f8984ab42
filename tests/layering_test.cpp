// The layers of the program include only the layers below them. The build links
// each layer only to the ones below, but every source sees one include root, so a
// header of a higher layer would still be found: this check reads the includes.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace tp {
namespace {

namespace fs = std::filesystem;

// Lowest first. The terminal and the web page are devices of the console layer that
// only the command or the page's program itself starts, so nothing between them may
// reach them, and neither reaches the other.
struct Layer {
  std::string_view folder;
  int rank;  // a layer includes only lower ranks and itself; the two devices share one
};
constexpr std::array<Layer, 9> kLayers = {{{"console", 0},
                                           {"season", 1},
                                           {"engine", 2},
                                           {"shell", 3},
                                           {"views", 4},
                                           {"entry", 5},
                                           {"console/terminal", 6},
                                           {"console/web", 6},
                                           {"app", 7}}};

// The layer of a path below src/ or of app/ ("views/week_list.cpp" is in views), or
// nothing for a path outside the layers.
std::optional<size_t> layer_of(std::string_view path) {
  std::optional<size_t> found;
  for (size_t i = 0; i < kLayers.size(); ++i) {
    std::string prefix = std::string(kLayers[i].folder) + "/";
    if (path.starts_with(prefix) && (!found || kLayers[i].folder.size() > kLayers[*found].folder.size())) found = i;
  }
  return found;
}

struct Include {
  std::string file;  // relative to src/ (or "app/...")
  int line;
  std::string header;
};

// The quoted includes of every source file of the layers.
std::vector<Include> includes_of_the_layers(const fs::path& root) {
  static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Include> found;
  for (const fs::path& base : {root / "src", root}) {
    for (const auto& entry : fs::recursive_directory_iterator(base)) {
      if (!entry.is_regular_file()) continue;
      std::string relative = fs::relative(entry.path(), base).generic_string();
      if (base == root && !relative.starts_with("app/")) continue;
      std::string extension = entry.path().extension().string();
      if (extension != ".h" && extension != ".cpp") continue;
      std::ifstream in(entry.path());
      std::string text;
      for (int line = 1; std::getline(in, text); ++line) {
        std::smatch match;
        if (std::regex_search(text, match, quoted)) found.push_back({relative, line, match[1]});
      }
    }
  }
  return found;
}

TEST(Layers, NoIncludeReachesALayerAboveItsOwn) {
  std::vector<Include> includes = includes_of_the_layers(TALLYPICK_SOURCE_DIR);
  ASSERT_GT(includes.size(), 50u) << "the sources were not found";
  for (const Include& include : includes) {
    std::optional<size_t> own = layer_of(include.file);
    std::optional<size_t> reached = layer_of(include.header);
    ASSERT_TRUE(own) << include.file << " lies in no layer";
    ASSERT_TRUE(reached) << include.file << ":" << include.line << " includes \"" << include.header
                         << "\", which lies in no layer";
    EXPECT_TRUE(kLayers[*reached].rank < kLayers[*own].rank || *reached == *own)
        << include.file << ":" << include.line << " (" << kLayers[*own].folder << ") includes \"" << include.header
        << "\" from the higher layer " << kLayers[*reached].folder;
  }
}

TEST(Layers, EveryPathHasTheLayerOfItsFolder) {
  struct Case {
    std::string_view path;
    std::optional<size_t> layer;
  };
  for (const Case& c : {Case{"console/screen.h", 0}, {"console/terminal/frame_writer.h", 6}, {"season/season.h", 1},
                        {"entry/score_form.h", 5}, {"console/web/web_backend.h", 7}, {"app/run_program.h", 8}, {"consoles/x.h", std::nullopt},
                        {"screen.h", std::nullopt}}) {
    EXPECT_EQ(layer_of(c.path), c.layer) << c.path;
  }
}

}  // namespace
}  // namespace tp
